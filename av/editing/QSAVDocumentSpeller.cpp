// The idle spell checker of a document's window: marks the misspelt words of the fields the writer can see.
#include "QSAVDocumentSpeller.h"

#include "QSAVDocumentSpellerSite.h"
#include "QSAVField.h"
#include "QSAVFieldMessage.h"
#include "QSAVSpellCheck.h"
#include "QSAVSpellableText.h"
#include "QSFontDesc.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QSSpellCheckService.h"
#include "QSStringUtils.h"
#include "QSTextInterface.h"

namespace {

constexpr std::int32_t kUnmarked = 0;

// Sets the mark over the range unless all of it has it already; true when it set it.
bool Mark(QSTextInterface& text, const QSGenericRange<int>& range, std::int32_t style)
{
    const QSRangeSpec spec(range);
    const QSFontDesc current = text.GetFontDesc(spec);
    if (current.IsAdornmentStyleValid() && current.GetAdornmentStyle() == style)
        return false;
    text.SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(style), spec, false);
    return true;
}

bool Touches(const QSGenericRange<int>& word, const QSGenericRange<int>& selection)
{
    return !(word.end < selection.start || word.start > selection.end);
}

} // namespace

QSAVDocumentSpeller::QSAVDocumentSpeller(QSAVDocumentSpellerSite& site) : mSite(site)
{
    QSNotificationCenter::GetCenter().AddObserver(this, kAVFieldWillGoAwayName, nullptr);
}

QSAVDocumentSpeller::~QSAVDocumentSpeller()
{
    QSNotificationCenter::GetCenter().RemoveObserver(this, kAVFieldWillGoAwayName);
}

void QSAVDocumentSpeller::Notify(QSNotification& notification)
{
    const auto* message = dynamic_cast<const QSAVFieldMessage*>(notification.message);
    if (message && message->GetName() == kAVFieldWillGoAwayName && message->GetField() == mCursor)
        mCursor = nullptr;
}

void QSAVDocumentSpeller::OnIdle()
{
    if (mSite.IsTrackingMouse())
        return;
    if (!QSSpellCheckService::Instance().IsAutomaticSpellCheckingOn()) {
        if (QSAVField* field = NextVisibleField(); field && ClearMarks(*field))
            Changed(*field);
        return;
    }
    // The field being typed in first, so its words are marked as soon as the caret leaves them.
    if (QSAVField* focused = mSite.GetFocusedBodyField(); focused && CheckField(*focused, true))
        Changed(*focused);
    if (QSAVField* field = NextVisibleField(); field && CheckField(*field, field == mSite.GetFocusedBodyField()))
        Changed(*field);
}

QSAVField* QSAVDocumentSpeller::NextVisibleField()
{
    if (!mCursor || !mCursor->GetNextField()) {
        mCursor = mSite.GetFirstField();
        return mCursor;
    }
    const QSRect visible = mSite.GetVisibleContentRect();
    for (mCursor = mCursor->GetNextField(); mCursor; mCursor = mCursor->GetNextField()) {
        if (Intersects(mCursor->GetDocumentBounds(), visible))
            return mCursor;
    }
    return nullptr;
}

bool QSAVDocumentSpeller::CheckField(QSAVField& field, bool focused)
{
    auto* spellable = dynamic_cast<QSAVSpellableText*>(&field);
    if (!spellable)
        return false;
    std::optional<QSGenericRange<int>> selection;
    if (focused)
        selection = mSite.GetFocusedSelection();
    bool changed = false;
    spellable->UseTextObject([&](QSTextInterface& text) { changed = CheckText(text, selection); });
    return changed;
}

// Word by word; the gaps between words lose any mark, so a mark never spans
// the blanks between two words. Marks set on the focused field's words are
// drawn by its text object and ask no new layout.
bool QSAVDocumentSpeller::CheckText(QSTextInterface& text, const std::optional<QSGenericRange<int>>& selection)
{
    const std::int32_t length = text.GetLength();
    const std::string shown = text.GetText(QSRangeSpec(0, length), true, false);
    QSAVSpellCheck check(mSite.GetSpellingData());
    check.SetTextObject(&text);
    bool changed = false;
    QSGenericRange<int> word = FindWordBounds(shown, 0, false, true);
    while (word.start < word.end) {
        if (!selection || !Touches(word, *selection)) {
            const QSSpellProblem problem = check.FindNextProblem(QSRangeSpec(word));
            const std::int32_t style = problem.status == QSSpellProblem::kNone ? kUnmarked : kAVMisspeltAdornment;
            const bool marked = Mark(text, word, style);
            changed = changed || (marked && !selection);
        }
        const QSGenericRange<int> next = FindWordBounds(shown, word.end + 1, false, true);
        if (next == word || next.start >= length || next.start >= next.end)
            break;
        if (next.start > word.end && Mark(text, QSGenericRange<int>(word.end, next.start), kUnmarked))
            changed = true;
        word = next;
    }
    return changed;
}

bool QSAVDocumentSpeller::ClearMarks(QSAVField& field)
{
    auto* spellable = dynamic_cast<QSAVSpellableText*>(&field);
    if (!spellable)
        return false;
    bool changed = false;
    spellable->UseTextObject([&](QSTextInterface& text) {
        changed = Mark(text, QSGenericRange<int>(0, text.GetLength()), kUnmarked);
    });
    return changed;
}

void QSAVDocumentSpeller::Changed(QSAVField& field)
{
    field.InvalidateLayout(true);
    field.InvalidateAll(0);
}
