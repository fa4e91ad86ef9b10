// The paste strategies of a drop and the table that chooses one.
#include "QSAVFieldPaste.h"

#include "QSAVConstants.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVScrapElements.h"
#include "QSAVScrapText.h"
#include "QSAVSelectable.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSRangeSpec.h"

namespace {

// Null for a null target as well as for a field of another class, so callers need no separate null
// test.
QSAVSingleTextField* AsBodyField(QSAVField* field) { return dynamic_cast<QSAVSingleTextField*>(field); }

// The caret is an empty range at the text length: 12 characters give 12 to 12. The field must not
// be null.
void PlaceCaretAtTextEnd(QSAVField* field)
{
    const std::int32_t length = field->GetTextLength();
    if (QSAVSelectionContext* context = field->GetSelectionContext())
        context->SelectRangeInField(field, QSRangeSpec(length, length));
    else
        field->SetSelectedRange(field->ResolveRange(QSRangeSpec(length, length)));
}

} // namespace

QSAVPasteOutcome QSAVFieldPaste::Paste(QSAVScrapText& scrap)
{
    // Preparing may split the target or pick another field, so the scrap goes to the field
    // returned here, not to GetTarget().
    QSAVField* field = PrepareTarget();
    if (!field)
        return {};
    return field->PasteScrap(scrap, true);
}

QSAVField* QSAVWholeFieldPaste::PrepareTarget()
{
    QSAVSingleTextField* body = AsBodyField(GetTarget());
    // At either edge there is no text to divide, so the target is used with its caret unmoved.
    if (!body || body->IsCaretAtTextStart() || body->IsCaretAtTextEnd())
        return GetTarget();
    QSAVField* split = body->SplitForPaste();
    // Without a new paragraph the target itself takes the scrap, and AfterSplit is not called.
    if (!split || split == body)
        return GetTarget();
    AfterSplit(split);
    return split;
}

QSAVField* QSAVNonVideoToVideoPaste::PrepareTarget()
{
    QSAVField* target = GetTarget();
    const QSGenericRange<int> selected = target->ResolveRange(QSSelectionRangeSpec());
    // The paragraph's start and end, not a piece's edge at a page break.
    const bool atStart = selected.start >= selected.end && target->IsFirstPiece() &&
                         selected.start <= target->GetRangeOf(kAVRangeTextStart).start;
    // A selection that reaches the text end counts here, while the start test accepts only a bare
    // caret.
    const bool atEnd = !target->GetNextPiece() && selected.end >= target->GetRangeOf(kAVRangeTextEnd).end;
    if (!atStart && !atEnd)
        return QSAVWholeFieldPaste::PrepareTarget();
    QSAVField* last = FindLastBeforeNextVideo(target);
    if (!last)
        last = target;
    // The field found may be far from the drop point, so its own caret has to be set before the
    // paste.
    PlaceCaretAtTextEnd(last);
    return last;
}

void QSAVNonVideoToVideoPaste::AfterSplit(QSAVField* field) { PlaceCaretAtTextEnd(field); }

bool ScrapNeedsWholeParagraphs(const QSAVScrapText& scrap, const std::string& targetElement)
{
    // Two items need paragraphs even when both are of the target's element.
    if (scrap.GetDataMgr().GetItemCount() >= 2)
        return true;
    const std::string first = scrap.GetFirstElement();
    return IsBodyElementId(first) && first != targetElement;
}

std::unique_ptr<QSAVFieldPaste> CreateFieldPaste(QSAVField* target, QSAVScrapText& scrap)
{
    const std::string targetElement = target ? target->GetElementId() : std::string();
    const std::string first = scrap.GetFirstElement();
    std::unique_ptr<QSAVFieldPaste> paste;
    // A null target ends up here too, as does a scrap of several items on a field that is no body
    // field.
    if (!ScrapNeedsWholeParagraphs(scrap, targetElement) || !AsBodyField(target) || !IsBodyElementId(first))
        paste = std::make_unique<QSAVTextPaste>(target, &scrap);
    else if (targetElement != kAVElementVideo || first == kAVElementVideo)
        paste = std::make_unique<QSAVGenericWholeFieldPaste>(target, &scrap);
    else
        paste = std::make_unique<QSAVNonVideoToVideoPaste>(target, &scrap);
    // Replaces the mode the scrap came with; the drop command may set it to true again afterwards.
    scrap.SetPasteMode(paste->IsWholeField());
    return paste;
}
