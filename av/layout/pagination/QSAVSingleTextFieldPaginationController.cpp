// Places a body field on the pages: fitting it below what comes before it, splitting it across pages, or moving it with its group.
#include "QSAVSingleTextFieldPaginationController.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVLengths.h"
#include "QSAVPage.h"
#include "QSAVPageBody.h"
#include "QSAVPaginatedField.h"
#include "QSAVPaginatedScriptInterface.h"
#include "QSAVTextMeasurer.h"

#include <algorithm>
#include <optional>

namespace {

std::int32_t Relation(const QSAVFieldRulesMgr& rules, const QSAVPaginatedField& a, const QSAVPaginatedField& b)
{
    return rules.GetRelation(a.GetFieldId(), b.GetFieldId());
}

std::int32_t TextLength(const QSAVPaginatedField& field) { return field.GetHandle().GetTextLength(); }

// Off the pages: out of any column, on no page.
void Unplace(QSAVPaginatedField& field)
{
    if (QSAVContainer* parent = field.GetParent())
        parent->RemoveChild(&field);
    field.SetPage(nullptr);
}

QSAVPageBody* BodyOf(QSAVPage* page) { return page ? page->GetPageBody() : nullptr; }

bool Place(QSAVPage* page, QSAVPaginatedField& field, std::int32_t y)
{
    QSAVPageBody* body = BodyOf(page);
    return body && body->PlaceField(field, y);
}

bool HasColumnFor(QSAVPage* page, QSAVPaginatedField& field)
{
    const QSAVPageBody* body = BodyOf(page);
    return body && body->HasColumnFor(field);
}

// The start of the line that holds the offset: the largest break at a height
// within the given one that does not pass the offset. Breaks grow with the
// height, so halving the heights finds it. None when the text is only a start
// that does not answer.
std::optional<std::int32_t> StartOfLineHolding(QSAVTextMeasurer& measurer, const QSAVMeasuredText& text,
                                               std::int32_t width, std::int32_t height, std::int32_t offset)
{
    std::int32_t low = 0;
    std::int32_t high = height;
    while (high - low > 1) {
        const std::int32_t middle = low + (high - low) / 2;
        const std::optional<std::int32_t> at = measurer.GetBreakOffset(text, width, middle);
        if (!at)
            return std::nullopt;
        (*at <= offset ? low : high) = middle;
    }
    return measurer.GetBreakOffset(text, width, low);
}

// Where the text breaks at the height. When every line that holds the
// item's text fits but the text does not (only the empty line after a final
// line break, or a suffix wrapped alone, lies below), the last line of text
// goes on with that line: a cut at the text's end would leave nothing to go on.
std::optional<std::int32_t> BreakKeepingTextLines(QSAVTextMeasurer& measurer, const QSAVMeasuredText& text,
                                                  std::int32_t width, std::int32_t height, std::int32_t textEnd)
{
    const std::optional<std::int32_t> at = measurer.GetBreakOffset(text, width, height);
    if (!at || *at < textEnd || textEnd <= text.decorationBefore)
        return at;
    return StartOfLineHolding(measurer, text, width, height, textEnd - 1);
}

QSAVBodyTextFieldRules& DefaultBodyRules()
{
    static QSAVBodyTextFieldRules rules;
    return rules;
}

} // namespace

QSAVSingleTextFieldPaginationController& QSAVSingleTextFieldPaginationController::Get()
{
    static QSAVSingleTextFieldPaginationController controller;
    return controller;
}

bool IsContinuationOfParentInOtherColumn(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules)
{
    const QSAVPaginatedField* previous = field.GetPreviousField();
    return previous && Relation(rules, field, *previous) == kAVAncestor && !previous->IsFirstPiece() &&
           previous->GetColumnIndex() != field.GetColumnIndex();
}

QSAVPaginatedField* FindPlacingPredecessor(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules)
{
    QSAVPaginatedField* previous = field.GetPreviousField();
    if (!previous)
        return nullptr;
    if (IsContinuationOfParentInOtherColumn(field, rules))
        return previous->GetFirstPiece();
    QSAVPaginatedField* candidate = previous;
    for (QSAVPaginatedField* other = previous; other; other = other->GetPreviousField()) {
        const QSAVPage* page = other->GetPage();
        if (page) {
            const QSAVPage* candidatePage = candidate->GetPage();
            if (!candidatePage || candidatePage->GetPageNumber() < page->GetPageNumber() ||
                (candidatePage->GetPageNumber() == page->GetPageNumber() &&
                 candidate->GetFrame().GetBottom() < other->GetFrame().GetBottom()))
                candidate = other;
        }
        if (other->GetColumnIndex() == field.GetColumnIndex())
            break;
    }
    return candidate;
}

QSAVPage* GetTargetPage(QSAVPaginatedField& field, QSAVPage* defaultPage, const QSAVFieldRulesMgr& rules)
{
    const QSAVPaginatedField* predecessor = FindPlacingPredecessor(field, rules);
    if (predecessor && predecessor->GetPage())
        return predecessor->GetPage();
    // Fields before this one that pagination could not place do not hold it off the pages.
    const QSAVPaginatedField* previous = field.GetPreviousField();
    QSAVPage* page = previous ? previous->GetPage() : nullptr;
    return page ? page : defaultPage;
}

std::int32_t GetTopForField(QSAVPaginatedField& field, QSAVPage& page, const QSAVFieldRulesMgr& rules)
{
    const QSAVPaginatedField* predecessor = FindPlacingPredecessor(field, rules);
    if (!predecessor || !predecessor->GetPage())
        return 0;
    const QSRect frame = predecessor->GetFrame();
    const QSAVPageBody* body = page.GetPageBody();
    if (Relation(rules, field, *predecessor) == kAVAncestor && body &&
        !body->IsColumnWithinColumn(predecessor->GetColumnIndex(), field.GetColumnIndex()))
        return frame.top;
    return frame.GetBottom();
}

void ExtendPieceToTextEnd(QSAVPaginatedField& field)
{
    if (!field.IsPartial())
        return;
    const QSGenericRange<int> range = field.GetHandle().GetRange();
    field.SetRange(QSGenericRange<int>(range.start, TextLength(field)));
    field.InvalidateLayout(true);
}

QSAVPaginatedField* FindKeepWithGroupStart(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules)
{
    QSAVPaginatedField* head = &field;
    for (QSAVPaginatedField* previous = head->GetPreviousField();
         previous && Relation(rules, *head, *previous) == kAVAncestor && !previous->IsPartial();
         previous = head->GetPreviousField())
        head = previous;
    return head;
}

// A page break before the paragraph: it starts the next page, with the
// fields it keeps with, unless they already start the page it would go on.
bool BreaksPageBefore(QSAVPaginatedField& field, const QSAVPage& page, const QSAVFieldRulesMgr& rules)
{
    if (!field.IsFirstPiece() || !EffectiveParagraphDesc(field).GetNewPage())
        return false;
    const QSAVPaginatedField* before = FindKeepWithGroupStart(field, rules)->GetPreviousField();
    return before && before->GetPage() == &page;
}

// A piece that goes on from the piece before it starts on a later page: the
// cut gave the piece before it all the room of its page. Its first line,
// measured at the top of a piece, may be shorter than it is inside the
// paragraph (no line spacing above it), and would slip in below.
bool FollowsItsPieceOnPage(QSAVPaginatedField& field, const QSAVPage& page)
{
    if (field.IsFirstPiece())
        return false;
    const QSAVPaginatedField* before = field.GetPreviousPiece();
    return before && before == field.GetPreviousField() && before->GetPage() == &page;
}

QSAVPaginatedField* FindKeepWithGroupHead(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules)
{
    QSAVPaginatedField* head = FindKeepWithGroupStart(field, rules);
    for (QSAVPaginatedField* member = &field; member != head; member = member->GetPreviousField())
        member->InvalidateLayout(false);
    // A group that already starts its page does not move as a whole: it would
    // not fit on the next page either. The script's first group starts the
    // first page, whose column is the shortest (the detailed header takes
    // its top); it moves unless it moved to a later page already.
    const QSAVPaginatedField* before = head->GetPreviousField();
    const QSAVPage* page = head->GetPage();
    if (before ? before->GetPage() != page : page && page->GetPageNumber() > 0)
        return &field;
    if (head != &field)
        ExtendPieceToTextEnd(*head);
    return head;
}

QSAVPaginatedField* QSAVSingleTextFieldPaginationController::Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* container)
{
    if (!field || !container || !container->GetFieldRulesMgr())
        return nullptr;
    const QSAVFieldRulesMgr& rules = *container->GetFieldRulesMgr();
    QSAVPage* page = GetTargetPage(*field, container->GetFirstPage(), rules);
    if (!page)
        return nullptr;
    const std::int32_t y = GetTopForField(*field, *page, rules);
    if (field->IsPartial() && field->IsFirstPiece())
        RemoveContinuationPieces(*field);
    if (!HasColumnFor(page, *field)) {
        Unplace(*field);
        return field->GetNextField();
    }
    if (BreaksPageBefore(*field, *page, rules) || FollowsItsPieceOnPage(*field, *page)) {
        if (QSAVPage* next = container->GetNextPage(page))
            return MoveToNextPage(*field, *next, *container);
    }
    if (Place(page, *field, y))
        return field->GetNextField();
    const QSGenericRange<int> before = field->GetHandle().GetRange();
    CutAtAvailableHeight(*field, y, *page);
    if (Place(page, *field, y))
        return ContinueOnNextPage(*field, *container, *page);
    if (!(field->GetHandle().GetRange() == before))
        field->SetRange(before);
    // Not even a line of it fits at the top of a column that is as tall as
    // any later page's: its first line stays here, cut by the column's bottom.
    if (y == 0 && page->GetPageNumber() > 0)
        return PlaceFirstLineClipped(*field, *container, *page);
    QSAVPage* next = container->GetNextPage(page);
    if (!next) {
        Unplace(*field);
        return field->GetNextField();
    }
    return MoveToNextPage(*field, *next, *container);
}

void QSAVSingleTextFieldPaginationController::CutAtAvailableHeight(QSAVPaginatedField& field, std::int32_t y, QSAVPage& page)
{
    const QSAVPageBody* body = page.GetPageBody();
    if (!body)
        return;
    // The same room the fit test gives the text: the space before is dropped at a column's top.
    const QSSize space = body->GetAvailableSpace(field, y);
    const std::int64_t height =
        std::int64_t{space.height} - (y != 0 ? field.GetSpaceBefore() : 0) - field.GetSpaceAfter();
    const std::int64_t width = std::int64_t{space.width} - field.GetLeftIndent() - field.GetRightIndent();
    CutToHeight(field, width, height);
}

bool QSAVSingleTextFieldPaginationController::CutToHeight(QSAVPaginatedField& field, std::int64_t width, std::int64_t height)
{
    const QSAVPaginatedScriptInterface* container = field.GetPaginatedScript();
    QSAVTextMeasurer* measurer = container ? container->GetTextMeasurer() : nullptr;
    if (!measurer || height <= 0 || width <= 0)
        return false;
    if (field.IsFirstPiece())
        ExtendPieceToTextEnd(field);
    const QSGenericRange<int> range = field.GetHandle().GetRange();
    const std::int32_t start = field.IsPartial() ? range.start : 0;
    const std::int32_t shown = field.IsPartial() ? range.end - range.start : TextLength(field);
    std::int32_t decorationBefore = 0;
    const std::int32_t breakOffset = field.AskAboutShownText([&](const QSAVMeasuredText& text) {
        decorationBefore = text.decorationBefore;
        return BreakKeepingTextLines(*measurer, text, SaturateToInt32(width), SaturateToInt32(height),
                                     decorationBefore + shown);
    });
    const std::int32_t kept = breakOffset - decorationBefore;
    // Nothing fits, or all of it does: there is nothing to cut.
    if (kept <= 0 || kept >= shown)
        return false;
    field.SetRange(QSGenericRange<int>(start, start + kept));
    field.InvalidateLayout(true);
    return true;
}

QSAVPaginatedField* QSAVSingleTextFieldPaginationController::ContinueOnNextPage(QSAVPaginatedField& field,
                                                                        QSAVPaginatedScriptInterface& container,
                                                                        QSAVPage& page)
{
    const QSGenericRange<int> range = field.GetHandle().GetRange();
    const std::int32_t length = TextLength(field);
    // A piece that shows the rest of its text needs no continuation.
    if (!field.IsPartial() || range.end >= length)
        return field.GetNextField();
    const QSAVFieldRulesMgr* rulesMgr = container.GetFieldRulesMgr();
    auto* rules = rulesMgr ? dynamic_cast<QSAVBodyTextFieldRules*>(rulesMgr->FindRulesByFieldID(field.GetFieldId()))
                           : nullptr;
    QSAVPaginatedField* piece = container.MakeBodyPiece(rules ? *rules : DefaultBodyRules(), field);
    if (!piece)
        return field.GetNextField();
    piece->SetRange(QSGenericRange<int>(range.end, length));
    QSAVPage* next = container.GetNextPage(&page);
    if (!Place(next, *piece, 0))
        return piece;
    return piece->GetNextField();
}

QSAVPaginatedField* QSAVSingleTextFieldPaginationController::MoveToNextPage(QSAVPaginatedField& field, QSAVPage& nextPage,
                                                                    QSAVPaginatedScriptInterface& container)
{
    const QSAVFieldRulesMgr* rules = container.GetFieldRulesMgr();
    QSAVPaginatedField* head = rules ? FindKeepWithGroupHead(field, *rules) : &field;
    if (Place(&nextPage, *head, 0))
        return head->GetNextField();
    CutAtAvailableHeight(*head, 0, nextPage);
    if (Place(&nextPage, *head, 0))
        return ContinueOnNextPage(*head, container, nextPage);
    // Not a line of it fits on an empty page: shown cut rather than pushed on for ever.
    return PlaceFirstLineClipped(*head, container, nextPage);
}

// A line taller than the column still shows on a page of its own, and the
// lines after it go on to the next pages: one line a page at least, so the
// pass ends, and no line is left off the pages.
QSAVPaginatedField* QSAVSingleTextFieldPaginationController::PlaceFirstLineClipped(QSAVPaginatedField& field,
                                                                           QSAVPaginatedScriptInterface& container,
                                                                           QSAVPage& page)
{
    QSAVPageBody* body = page.GetPageBody();
    if (!body || !body->HasColumnFor(field)) {
        Unplace(field);
        return field.GetNextField();
    }
    QSAVTextMeasurer* measurer = container.GetTextMeasurer();
    const std::int64_t width =
        std::int64_t{body->GetAvailableSpace(field, 0).width} - field.GetLeftIndent() - field.GetRightIndent();
    if (measurer && width > 0) {
        const std::int32_t firstLine = field.AskAboutShownText([&](const QSAVMeasuredText& text) {
            return measurer->GetTextHeightWithin(text, SaturateToInt32(width), 0);
        });
        if (CutToHeight(field, width, firstLine)) {
            body->PlaceFieldClipped(field, 0);
            return ContinueOnNextPage(field, container, page);
        }
    }
    body->PlaceFieldClipped(field, 0);
    return field.GetNextField();
}

void QSAVSingleTextFieldPaginationController::RemoveContinuationPieces(QSAVPaginatedField& field)
{
    while (QSAVPaginatedField* piece = field.GetNextPiece()) {
        piece->InvalidateAll(0);
        delete piece;
    }
    if (field.IsPartial())
        field.SetRange(QSGenericRange<int>());
}
