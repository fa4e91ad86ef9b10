// The idle spell checker of a document's window: marks the misspelt words of the fields the writer can see.
#include "QSAVDocumentSpeller.h"

#include "QSAVDocumentSpellerSite.h"
#include "QSAVField.h"
#include "QSAVFieldMessage.h"
#include "QSAVPage.h"
#include "QSAVSpellCheck.h"
#include "QSAVSpellableText.h"
#include "QSFontDesc.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QSSpellCheckService.h"
#include "QSSpellWordScanner.h"
#include "QSTextInterface.h"

namespace {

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
        mCursor = mSite.GetFirstVisibleField();
        return mCursor;
    }
    // A round goes from the first page in view to the first field on a page below it, not through the
    // script's every field: each key starts a few idle passes.
    const QSRect visible = mSite.GetVisibleContentRect();
    // A round left behind by a jump (a paste or Ctrl+End that scrolled far) starts again from the first page
    // in view rather than walking every field between.
    const auto isAboveView = [&visible](const QSAVField* field) {
        const QSAVPage* page = field ? field->GetPage() : nullptr;
        return page && page->GetFrame().GetBottom() < visible.top;
    };
    if (isAboveView(mCursor)) {
        if (QSAVField* first = mSite.GetFirstVisibleField(); first && first != mCursor && !isAboveView(first)) {
            mCursor = first;
            return mCursor;
        }
    }
    for (mCursor = mCursor->GetNextField(); mCursor; mCursor = mCursor->GetNextField()) {
        if (Intersects(mCursor->GetDocumentBounds(), visible))
            return mCursor;
        if (const QSAVPage* page = mCursor->GetPage(); page && page->GetFrame().top > visible.GetBottom()) {
            mCursor = nullptr;
            break;
        }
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
    bool layoutChanged = false;
    bool marksChanged = false;
    const QSSpellWordContext leading = GetSpellWordContextAfter(spellable->GetTextBefore());
    spellable->UseTextObject(
        [&](QSTextInterface& text) { layoutChanged = CheckText(text, leading, selection, marksChanged); });
    if (focused && marksChanged)
        spellable->ShowChangedMarks();
    return layoutChanged;
}

// Word by word, one context running across the text, so that a word is
// judged in its sentence, a piece's first words in the one the paragraph's
// earlier text left open. What lies outside the words loses any mark: a mark
// never spans the blanks or punctuation beside a word. Marks set on the
// focused field's words ask no new layout; marksChanged tells whether any
// mark changed at all.
bool QSAVDocumentSpeller::CheckText(QSTextInterface& text, const QSSpellWordContext& leading,
                                    const std::optional<QSGenericRange<int>>& selection, bool& marksChanged)
{
    const std::int32_t length = text.GetLength();
    QSAVSpellCheck check(mSite.GetSpellingData());
    check.SetTextObject(&text);
    check.SetLeadingContext(leading);
    bool changed = false;
    std::int32_t outsideFrom = 0;
    check.CheckWords(QSRangeSpec(0, length), [&](const QSSpellProblem& word) {
        const QSGenericRange<int> range(word.start, word.end);
        if (range.start > outsideFrom && SetSpellingMark(text, QSGenericRange<int>(outsideFrom, range.start), false))
            changed = true;
        outsideFrom = range.end;
        if (!selection || !Touches(range, *selection)) {
            const bool marked = SetSpellingMark(text, range, word.status != QSSpellProblem::kNone);
            marksChanged = marksChanged || marked;
            changed = changed || (marked && !selection);
        }
        return true;
    });
    if (length > outsideFrom && SetSpellingMark(text, QSGenericRange<int>(outsideFrom, length), false))
        changed = true;
    marksChanged = marksChanged || changed;
    return changed;
}

bool QSAVDocumentSpeller::ClearMarks(QSAVField& field)
{
    auto* spellable = dynamic_cast<QSAVSpellableText*>(&field);
    if (!spellable)
        return false;
    bool changed = false;
    spellable->UseTextObject([&](QSTextInterface& text) {
        changed = SetSpellingMark(text, QSGenericRange<int>(0, text.GetLength()), false);
    });
    return changed;
}

void QSAVDocumentSpeller::Changed(QSAVField& field)
{
    field.InvalidateLayout(true);
    field.InvalidateAll(0);
}
