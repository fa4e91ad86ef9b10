// What the drop command and the body's rectangle-selection listener ask of the editing window they work in.
#pragma once

#include "QSAVSelectionList.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <string>

class QSAVDocumentContainer;
class QSAVField;
class QSAVFocusMgr;

// Implemented by the editing window beside QSAVEditingWindowInterface (the
// focus manager and document container accessors have the same signatures,
// so one override serves both). Points are window points unless named otherwise.
class QSAVDragWindowInterface {
public:
    virtual ~QSAVDragWindowInterface() = default;

    virtual QSAVFocusMgr& GetEditingFocusMgr() = 0;
    virtual QSAVDocumentContainer& GetEditingDocumentContainer() = 0;

    // A copy of the focused selection context's list; empty without focus.
    virtual QSAVSelectionList GetFocusedSelection() = 0;
    // Replaces the focused selection context's list.
    virtual void SetFocusedSelection(const QSAVSelectionList& list) = 0;
    // Deletes the ranges, joining partial first and last paragraphs. A joining
    // deletion of part of one paragraph takes the blank beside a whole word
    // along, as QSAVTextField::DeleteParagraphText does.
    virtual void DeleteRanges(const QSAVSelectionList& list, bool joinParagraphs) = 0;

    // The field under the point (the focused field when the point lies in it); none in empty space.
    virtual QSAVField* FindFieldAtPoint(const QSPoint& point) = 0;
    // The same hit test as the cursor's.
    virtual QSAVField* FindFieldForCursor(const QSPoint& point) = 0;
    // The text offset under the point in the field.
    virtual std::int32_t GetOffsetAtPoint(QSAVField& field, const QSPoint& point) = 0;
    virtual bool IsPointInSelection(const QSPoint& point) = 0;
    // The scroll position, to turn a document point into a window point.
    virtual QSPoint GetScrollPosition() = 0;
    // The document point under a window point (scroll and zoom undone); the
    // same as the context menu's, which the editing window's one override serves.
    virtual QSPoint WindowToDocument(const QSPoint& windowPoint)
    {
        const QSPoint scroll = GetScrollPosition();
        return QSPoint(windowPoint.x + scroll.x, windowPoint.y + scroll.y);
    }

    // A new paragraph at the point: the first element of the column there,
    // or the given element; none when there is no column.
    virtual QSAVField* InsertColumnElementAtPoint(const QSPoint& point, bool focus) = 0;
    virtual QSAVField* InsertElementAtPoint(const QSPoint& point, const std::string& element, bool startsScene,
                                            bool focus) = 0;

    // Lays out the pages up to the field where pagination has yet to place it, so that a scroll
    // to it finds its place, and keeps the context's selection over the pieces made anew. The
    // field may be one of them: it is looked up again afterwards. Nothing where all is placed.
    virtual void PlaceForScroll(QSAVField& field, QSAVSelectionContext& context) {}

    virtual void BeginUndoGroup(std::int32_t kind) = 0;
    virtual void EndUndoGroup() = 0;
    virtual std::string GetCurrentFormatName() = 0;
};
