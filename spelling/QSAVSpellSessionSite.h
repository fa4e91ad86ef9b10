// What the spell-check session asks of the editing window and of its text fields, and how it finds the active window.
#pragma once

#include "QSAVFindReplace.h"
#include "QSGenericRange.h"

#include <cstdint>
#include <functional>
#include <string>

class QSAVTextField;
class QSSpellCheckDocData;
class QSTextInterface;

// A text field as the session walks it. Offsets are the field's own, which
// count the prefix its element shows before the text. The window hands out
// one object per field and keeps it while the field lives, so the session
// can compare the objects it is given.
class QSAVSpellSessionField {
public:
    virtual ~QSAVSpellSessionField() = default;

    // The field a result names; the dialog never uses it.
    virtual QSAVTextField* GetTextField() = 0;
    // The next text field in display order (fields without text are passed over), or none.
    virtual QSAVSpellSessionField* GetNextField() = 0;
    // The field's selection, as its selectable resolves the selection.
    virtual QSGenericRange<int> GetSelection() = 0;
    // The offset of the end of the field's text.
    virtual std::int32_t GetTextEnd() = 0;
    // The length of the prefix text of the field's element; 0 for fields that show none.
    virtual std::int32_t GetPrefixLength() = 0;
    // Calls use with a borrowed text object holding the field's text and
    // selection, loaded with the prefix and suffix switched off; the object is
    // given back on every path.
    virtual void UseTextObject(const std::function<void(QSTextInterface& text)>& use) = 0;
    // Selects the range in the field's own selection context.
    virtual void SelectRange(const QSGenericRange<int>& range) = 0;
    // The field takes the keyboard focus and is scrolled into view.
    virtual void TakeFocus() = 0;
};

// The editing window of the active view, with its body selection context.
class QSAVSpellSessionWindow {
public:
    virtual ~QSAVSpellSessionWindow() = default;

    // The fields of the first and of the last selected range of the body
    // selection, when they are text fields; else none.
    virtual QSAVSpellSessionField* GetFirstSelectedField() = 0;
    virtual QSAVSpellSessionField* GetLastSelectedField() = 0;
    // The first text field of the script, or none.
    virtual QSAVSpellSessionField* GetFirstTextField() = 0;
    // The body selection becomes the one range in the field.
    virtual void SelectRange(QSAVSpellSessionField& field, const QSGenericRange<int>& range) = 0;
    virtual void ClearFocus() = 0;
    // The document's ranges of words not to report; none when it has none.
    virtual QSSpellCheckDocData* GetSpellCheckDocData() = 0;
    // Find and replace over the body selection context (no messages of their own).
    virtual bool ReplaceOccurrence(const std::string& replacement, const std::string& find,
                                   const QSAVFindOptions& options) = 0;
    virtual std::int32_t ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                               const QSAVFindOptions& options) = 0;
};

// Implemented by the main frame: the editing window of the active view.
class QSAVActiveWindowLocator {
public:
    virtual ~QSAVActiveWindowLocator() = default;

    // None while no script view is active.
    virtual QSAVSpellSessionWindow* GetActiveWindow() = 0;
};
