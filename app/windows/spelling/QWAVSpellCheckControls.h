// What the Spelling dialog's controls show for a result: labels, enabled buttons and button texts.
#pragma once

#include "ContextHelp.h"

#include <cstdint>
#include <string>

// The state of the dialog's controls after a result, decided without widgets.
struct QWAVSpellCheckControls {
    std::string label;
    bool skipAll = false;
    bool learn = false;
    bool replace = false;
    bool replaceAll = false;
    bool combo = false;
    // The suggestions are fetched for the word and listed.
    bool suggestions = false;
    // A search that ends with no problem leaves the session.
    bool sessionActive = false;
    std::string skipText;

    // A status outside 0..3 counts as no problem: nothing can act on it.
    static QWAVSpellCheckControls For(std::int32_t status, bool sessionActive, bool userDictionaryAvailable);
    // After a search: "&Delete" for a repeated word (the empty replacement
    // deletes it), else "&Replace".
    static std::string ReplaceTextFor(std::int32_t status);
    // The dialog's help table; Skip's topic follows whether it skips or resumes.
    static mfc::HelpTable HelpTable(bool sessionActive);
};
