// What the idle speller asks of a text field: a text object holding the field's text, for the length of one check.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <functional>
#include <string>

class QSTextInterface;

// The adornment style that marks a misspelt word: set by the idle speller,
// underlined by the spelling drawer.
inline constexpr std::int32_t kAVMisspeltAdornment = -1;

// Sets or takes away the mark over the range of the text, as idle spelling
// does: a change of the text's runs for the window to draw, no edit of the
// script (no undo step, the document's modified state untouched). True when
// any of the range changed.
bool SetSpellingMark(QSTextInterface& text, const QSGenericRange<int>& range, bool misspelt);

// Implemented by the text fields. Fields without it are not checked.
class QSAVSpellableText {
public:
    virtual ~QSAVSpellableText() = default;

    // Calls use with a text object holding the field's whole text: the focus's
    // own while the field has the focus, else one borrowed from the pool for
    // the call, whose changed marks are stored back into the field's item.
    virtual void UseTextObject(const std::function<void(QSTextInterface& text)>& use) = 0;
    // After a use changed the marks: the field shows them at once. The
    // focus's text object is not stored back by a use, so its marks would
    // reach the screen only with the writer's next key.
    virtual void ShowChangedMarks() = 0;
    // The text whose sentence the field's first words go on with (empty where
    // they start one): a piece's first words are judged in the sentence it
    // continues.
    virtual std::string GetTextBefore() const { return {}; }
};
