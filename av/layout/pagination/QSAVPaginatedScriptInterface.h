// What pagination asks of the window's document container: the rules and pages, the measurer, the field chain and where repagination stands.
#pragma once

#include "QSAVRepaginationPass.h"

#include <cstdint>
#include <deque>

class QSAVBodyTextFieldRules;
class QSAVFieldRulesMgr;
class QSAVPage;
class QSAVPaginatedField;
class QSAVRepaginationBatch;
class QSAVTextMeasurer;

// The document container of the editing layer implements it: it owns the
// pages and makes the fields, while pagination places them.
class QSAVPaginatedScriptInterface {
public:
    virtual ~QSAVPaginatedScriptInterface() = default;

    // None without a document or formats.
    virtual QSAVFieldRulesMgr* GetFieldRulesMgr() const = 0;
    // None without one; pagination then measures nothing and places nothing.
    virtual QSAVTextMeasurer* GetTextMeasurer() const = 0;
    virtual QSAVPage* GetFirstPage() const = 0;
    // The page after, appended when there is none.
    virtual QSAVPage* GetNextPage(const QSAVPage* page) = 0;
    // The head of the body chain in display order, or none.
    virtual QSAVPaginatedField* GetFirstField() const = 0;
    virtual QSAVPaginatedField* FindFieldBySelectableId(std::int32_t id) const = 0;
    // A new piece of the field's paragraph, linked in right after it, made by
    // the rules; none when it cannot be made.
    virtual QSAVPaginatedField* MakeBodyPiece(QSAVBodyTextFieldRules& rules, QSAVPaginatedField& previous) = 0;

    // Repaginates from the first piece of the field's paragraph, or queues the request while a batch is open.
    virtual QSAVRepaginationPass::End RepaginateFrom(QSAVPaginatedField* field, std::int32_t mode) = 0;
    // The batches open now, the newest last.
    virtual std::deque<QSAVRepaginationBatch*>& GetRepaginationBatches() = 0;
    bool IsBatchOpen() { return !GetRepaginationBatches().empty(); }
    // The highest page a field was deleted from since the last call; -1 for none.
    virtual std::int32_t TakeRemovedFieldPage() = 0;
    // The first field a pass left for the window's idle turns to place, or none: from it on the
    // layout may be stale, so a later pass that starts after it starts from it instead.
    virtual QSAVPaginatedField* GetIdleFrom() const = 0;
    virtual void SetIdleFrom(QSAVPaginatedField* field) = 0;
    // Deletes the pages after the last page that holds a body field.
    virtual void RemoveEmptyPages() = 0;
    // The number of the last page the window shows; none (-1) without a window, and past
    // every page (INT32_MAX) when the view reaches below the last one.
    virtual std::int32_t LastPageInView() const = 0;
};
