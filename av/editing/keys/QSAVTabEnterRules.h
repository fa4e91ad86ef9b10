// What Tab and Enter do in a script paragraph: the element they move to or create, decided from plain facts about the field, and the status-bar hint for it.
#pragma once

#include "QSAVElement.h"
#include "QSAVElementList.h"

#include <array>
#include <cstdint>
#include <string>

// The facts about the focused field that the rules read; the key handler
// gathers them from the field chain, the tests write them down.
struct QSAVTabEnterSituation {
    std::int32_t fieldID = -1;
    // The field's paragraph starts a scene.
    bool sceneStart = false;
    // The selection does not sit as a caret at the end of the field's own text.
    bool caretInsideText = false;
    // Empty when there is no such paragraph.
    std::string previousElement;
    std::string nextElement;
    std::int32_t nextFieldID = -1;
    // Whether the body elements Video, Character, Parenthetical and Dialogue
    // are shown, by FieldID 0 to 3.
    std::array<bool, 4> shown{};

    bool IsShown(std::int32_t id) const { return id >= 0 && id < 4 && shown[static_cast<std::size_t>(id)]; }
};

// An element with an empty identifier is no element: the key does nothing
// and the hint is empty. Create makes a new paragraph; otherwise the caret
// moves to an existing one.
struct QSAVTabEnterChoice {
    QSAVElement element;
    bool create = false;

    bool IsNone() const { return element.GetElementID().empty(); }
};

// controlFlag: Control was held when the key arrived; controlNow: Control is
// held at the moment of asking (only Dialogue fields look at it).
QSAVTabEnterChoice ChooseEnterElement(const QSAVTabEnterSituation& situation, const QSAVElementList& elements,
                                      bool controlFlag, bool controlNow);
QSAVTabEnterChoice ChooseTabElement(const QSAVTabEnterSituation& situation, const QSAVElementList& elements,
                                    bool shift);
// The next shown element after the FieldID in the cycle Video, Character,
// Dialogue, Video (Parenthetical goes on to Video). Each element is looked at
// once at most: with none of them shown the answer is no element.
QSAVTabEnterChoice NextCycleElement(std::int32_t fieldID, const QSAVTabEnterSituation& situation,
                                    const QSAVElementList& elements);
// The status-bar text: the display name of an element to create, the prefix
// and the display name of one to move to, empty for no element.
std::string DescribeTabEnterChoice(const QSAVTabEnterChoice& choice, const std::string& movePrefix);
