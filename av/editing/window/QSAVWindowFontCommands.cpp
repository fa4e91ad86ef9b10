// The editing window's character formatting: the current font of the selection, the style toggles and the change of case.
#include "QSAVWindow.h"

#include "QSAVDocumentContainer.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextObjectLease.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSCommand.h"
#include "QSFontChoice.h"
#include "QSRangeSpec.h"
#include "QSTextCalculate.h"
#include "QSWaitCursor.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Each selected range of a text field, with a pooled text object loaded with that field.
void ForEachSelectedText(QSAVTextFieldSelectionContext& context,
                         const std::function<void(QSAVTextField&, QSTextCalculate&, const QSRangeSpec&)>& use)
{
    for (const QSAVSelectionRange& range : context.GetSelection()) {
        auto* field = dynamic_cast<QSAVTextField*>(context.FindField(range.selectableID));
        if (!field)
            continue;
        QSAVTextObjectLease lease;
        field->LoadIntoTextObject(lease.Get());
        use(*field, lease.Get(), QSRangeSpec(range.range));
    }
}

// An attribute stays valid only while valid in both and equal.
template <class Get>
bool Agrees(const QSFontDesc& a, const QSFontDesc& b, bool validA, bool validB, Get get)
{
    return validA && validB && get(a) == get(b);
}

void MergeInto(QSFontDesc& merged, const QSFontDesc& other)
{
    merged.SetFontValid(Agrees(merged, other, merged.IsFontValid(), other.IsFontValid(),
                               [](const QSFontDesc& d) { return d.GetName(); }));
    merged.SetSizeValid(Agrees(merged, other, merged.IsSizeValid(), other.IsSizeValid(),
                               [](const QSFontDesc& d) { return d.GetSize(); }));
    merged.SetTextColorValid(Agrees(merged, other, merged.IsTextColorValid(), other.IsTextColorValid(),
                                    [](const QSFontDesc& d) { return d.GetTextColor(); }));
    merged.SetBackgroundColorValid(Agrees(merged, other, merged.IsBackgroundColorValid(),
                                          other.IsBackgroundColorValid(),
                                          [](const QSFontDesc& d) { return d.GetBackgroundColor(); }));
    merged.SetCustomStyleValid(Agrees(merged, other, merged.IsCustomStyleValid(), other.IsCustomStyleValid(),
                                      [](const QSFontDesc& d) { return d.GetCustomStyle(); }));
    merged.SetAdornmentStyleValid(Agrees(merged, other, merged.IsAdornmentStyleValid(),
                                         other.IsAdornmentStyleValid(),
                                         [](const QSFontDesc& d) { return d.GetAdornmentStyle(); }));
    const std::uint32_t disagree = merged.GetStyle() ^ other.GetStyle();
    merged.SetValidStyles(merged.GetValidStyles() & other.GetValidStyles() & ~disagree);
}

// The font of the range as the text engine answers it for the field's text.
QSFontDesc FontOfRange(QSAVTextField& field, const QSAVSelectionRange& range)
{
    QSAVTextObjectLease lease;
    field.LoadIntoTextObject(lease.Get());
    return lease.Get().GetFontDesc(QSRangeSpec(range.range));
}

// The fonts of fields shown in one font throughout, by that font. Such a field answers its font over any
// range that holds text, so the text engine is asked once for each font instead of once for each field:
// the command updates ask after every key, and a whole script selected is tens of thousands of fields,
// most of them without a style run of their own.
class PlainFieldFonts {
public:
    QSFontDesc FontOf(QSAVTextField& field, const QSAVSelectionRange& range)
    {
        const QSAVStyleRunVector runs = field.GetDisplayStyleRuns();
        const bool holdsText = range.range.start < range.range.end && range.range.start >= 0 &&
                               runs.size() == 1 && range.range.end <= runs.front().GetEnd();
        if (!holdsText)
            return FontOfRange(field, range);
        const QSFontDesc shown = runs.front().GetFontDesc();
        for (const auto& [font, answer] : mKnown) {
            if (font.IsEqual(shown))
                return answer;
        }
        mKnown.emplace_back(shown, FontOfRange(field, range));
        return mKnown.back().second;
    }

private:
    std::vector<std::pair<QSFontDesc, QSFontDesc>> mKnown;
};

} // namespace

const QSFontDesc& QSAVWindow::RefreshCurrentFont()
{
    if (mFontValid)
        return mCurrentFont;
    if (QSAVTextFieldSelectionContext* context = FocusedContext()) {
        QSWaitCursor wait;
        PlainFieldFonts plain;
        bool first = true;
        for (const QSAVSelectionRange& range : context->GetSelectionList()) {
            auto* field = dynamic_cast<QSAVTextField*>(context->FindField(range.selectableID));
            if (!field)
                continue;
            const QSFontDesc desc = plain.FontOf(*field, range);
            if (std::exchange(first, false))
                mCurrentFont = desc;
            else
                MergeInto(mCurrentFont, desc);
        }
    }
    mFontValid = true;
    return mCurrentFont;
}

namespace {

bool ShowsStyles(const QSFontDesc& font, std::uint32_t bits)
{
    return (font.GetValidStyles() & bits) == bits && (font.GetStyle() & bits) == bits;
}

} // namespace

// The first range without the styles decides, so over a whole script of mixed styles the answer comes from
// its first paragraphs: the check marks of Bold, Italic and Underline ask after every key and command.
bool QSAVWindow::SelectionShowsStyles(std::uint32_t bits)
{
    if (mFontValid)
        return ShowsStyles(mCurrentFont, bits);
    for (const auto& [asked, shown] : mStylesShown) {
        if (asked == bits)
            return shown;
    }
    bool shown = false;
    if (QSAVTextFieldSelectionContext* context = FocusedContext()) {
        PlainFieldFonts plain;
        for (const QSAVSelectionRange& range : context->GetSelectionList()) {
            auto* field = dynamic_cast<QSAVTextField*>(context->FindField(range.selectableID));
            if (!field)
                continue;
            shown = ShowsStyles(plain.FontOf(*field, range), bits);
            if (!shown)
                break;
        }
    }
    mStylesShown.emplace_back(bits, shown);
    return shown;
}

void QSAVWindow::ToggleStyle(std::uint32_t bits)
{
    if (!mFocusMgr.GetFocusObject())
        return;
    const bool allSet = SelectionShowsStyles(bits);
    ApplyFontToSelection(allSet ? QSFontDesc::MakeWithStylesOff(bits) : QSFontDesc::MakeWithStylesOn(bits));
    InvalidateFont();
}

void QSAVWindow::ChooseFont()
{
    if (!mFocusMgr.GetFocusObject())
        return;
    InvalidateFont();
    const QSFontChoice choice = ChooseFontDesc(RefreshCurrentFont());
    if (choice.chosen)
        ApplyFontToSelection(choice.GetFontDesc());
    InvalidateFont();
}

// Every non-empty selected range takes the description; a caret's field
// keeps its text and gets the description through its focus when typing.
void QSAVWindow::ApplyFontToSelection(const QSFontDesc& desc)
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return;
    QSAVUndoGroupScope group(*this, kAVUndoFont);
    mFocusMgr.ClearFocus();
    {
        // The selection comes back as it was, on whichever pieces show it
        // once the repagination has made the later ones anew.
        QSAVSelectionPreserver keep(*context);
        QSAVField* firstChanged = nullptr;
        ForEachSelectedText(*context, [&](QSAVTextField& field, QSTextCalculate& text, const QSRangeSpec& range) {
            text.SetFontDesc(desc, range, false);
            field.StoreFromTextObject(text);
            field.InvalidateLayout(true);
            if (!firstChanged)
                firstChanged = &field;
        });
        if (firstChanged)
            firstChanged->RepaginateFrom(kAVRepaginateAfterEdit);
    }
    ActivateSelectionContext(*context, false);
}

void QSAVWindow::UpdateStyleCommand(std::uint32_t bits, const QSCommandUIObject& command)
{
    if (!mFocusMgr.GetFocusObject())
        return;
    command.SetCheck(SelectionShowsStyles(bits));
}

// Each paragraph's range of the held selection changes as one range of its
// text, whatever pieces show it: a sentence or a word goes on over a page
// break, where each piece's start was once taken for a sentence's and a word's.
void QSAVWindow::ChangeCase(std::int32_t mode)
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return;
    QSWaitCursor wait;
    {
        QSAVUndoGroupScope group(*this, kAVUndoChangeCase);
        mFocusMgr.ClearFocus();
        QSAVField* first = nullptr;
        for (const QSAVParagraphRange& range : context->GetParagraphSelection().ranges) {
            auto* field = dynamic_cast<QSAVTextField*>(range.GetStart().FindField(context->GetDocumentContainer()));
            if (!field)
                continue;
            field->ChangeParagraphCase(mode, range.GetItemRange());
            if (!first)
                first = field->GetFirstPiece();
        }
        // Changing case makes no piece anew: the first paragraph's first piece is still there.
        if (first)
            first->RepaginateFrom(kAVRepaginateAfterEdit);
        ActivateSelectionContext(*context, true);
    }
    InvalidateRect(GetBounds(), false);
    InvalidateFont();
}
