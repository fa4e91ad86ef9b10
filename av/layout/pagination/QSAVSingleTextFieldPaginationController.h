// Places a body field on the pages: fitting it below what comes before it, splitting it across pages, or moving it with its group.
#pragma once

#include "QSAVPaginationController.h"
#include "QSGenericRange.h"

#include <cstdint>

class QSAVFieldRulesMgr;
class QSAVPage;

// One instance serves every body field; it keeps no state.
//
// Termination: a field that does not fit even at the top of an empty column
// (a line taller than the column) leaves its first line there, cut by the
// column's bottom, and goes on with the next line on the next page; a field
// whose column the body does not have is left off the pages and passed over.
// So each page a pass appends takes at least a line, and no pass appends
// pages without end.
class QSAVSingleTextFieldPaginationController : public QSAVPaginationController {
public:
    static QSAVSingleTextFieldPaginationController& Get();

    QSAVPaginatedField* Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* container) override;

    // Narrows the field to the lines that fit in its column below y on the page.
    void CutAtAvailableHeight(QSAVPaginatedField& field, std::int32_t y, QSAVPage& page);
    // After the field was cut and placed: a continuation piece with the rest
    // of its text on the next page; the next field to place.
    QSAVPaginatedField* ContinueOnNextPage(QSAVPaginatedField& field, QSAVPaginatedScriptInterface& container, QSAVPage& page);
    // The field, with the group it keeps with, to the top of the next page; the next field to place.
    QSAVPaginatedField* MoveToNextPage(QSAVPaginatedField& field, QSAVPage& nextPage, QSAVPaginatedScriptInterface& container);
    // Deletes the later pieces of the field's paragraph; the field shows it whole again.
    void RemoveContinuationPieces(QSAVPaginatedField& field);

private:
    // Narrows the field to its lines that lie within the height at the
    // width; false when none does or all do (the field is left as it was).
    bool CutToHeight(QSAVPaginatedField& field, std::int64_t width, std::int64_t height);
    // The field's first line at the top of the page's column, cut by its
    // bottom; its other lines continue on the next page.
    QSAVPaginatedField* PlaceFirstLineClipped(QSAVPaginatedField& field, QSAVPaginatedScriptInterface& container, QSAVPage& page);
};

// The field below (or beside) which the field starts: the lowest of the
// fields before it back to the first one of its own column; none for the first field.
QSAVPaginatedField* FindPlacingPredecessor(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules);
// The page of the placing predecessor; without one (or when it is on no
// page) the page of the previous field, else the default page.
QSAVPage* GetTargetPage(QSAVPaginatedField& field, QSAVPage* defaultPage, const QSAVFieldRulesMgr& rules);
// Level with a parent element in another column, else below the predecessor; 0 without one.
std::int32_t GetTopForField(QSAVPaginatedField& field, QSAVPage& page, const QSAVFieldRulesMgr& rules);
// The first of the whole paragraphs of ancestor elements right before the
// field, which keep with it, on whatever page they are; the field itself without any.
QSAVPaginatedField* FindKeepWithGroupStart(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules);
// The first of the whole paragraphs of ancestor elements right before the
// field, which move with it; the field itself when the group already starts
// its page (for the script's first group: a page after the first).
QSAVPaginatedField* FindKeepWithGroupHead(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules);
bool IsContinuationOfParentInOtherColumn(QSAVPaginatedField& field, const QSAVFieldRulesMgr& rules);
// A piece's range reaches to the end of its item's text again.
void ExtendPieceToTextEnd(QSAVPaginatedField& field);
