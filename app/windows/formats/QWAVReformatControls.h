// The Reformat dialog's decisions: its label and what each element button reformats as.
#pragma once

#include <string>

class QWAVReformatControls {
public:
    enum ControlId {
        kPrevious = 1068,
        kNext = 1069,
        kScene = 1328,
        kShot = 1070,
        kCharacter = 1001,
        kDialogue = 1002,
        kParenthetical = 1003,
        kDelete = 1060,
        kLabel = 1065,
    };

    struct ElementButton {
        int id;
        const char* text;
        const char* elementID;
        bool sceneStart;
    };
    // Scene and Shot both make Video paragraphs; only Scene starts a scene with it.
    static constexpr ElementButton kElementButtons[] = {
        {kScene, "&Scene", "V", true},
        {kShot, "S&hot", "V", false},
        {kCharacter, "&Character", "C", false},
        {kDialogue, "&Dialogue", "D", false},
        {kParenthetical, "&Parenthetical", "P", false},
    };

    // "Reformat %s as" with the selection's element name in place of %s,
    // followed by " (Scene)" when the focused paragraph starts a scene.
    static std::string Label(const std::string& elementName, bool sceneStart);
};
