// The selection of the script body: a caret or text in one paragraph, or whole paragraphs across fields, made by dragging, shift-clicking, a rubber band, Select All and Select Scene.
#pragma once

#include "QSAVTextFieldSelectionContext.h"
#include "QSGenericRect.h"
#include "QSNotificationCenter.h"

#include <cstdint>
#include <optional>
#include <vector>

class QSAVEditingWindowInterface;

// Once a selection leaves the paragraph where it began it covers whole
// paragraphs, from the first piece of the first to the last piece of the
// last; the anchor is the paragraph where it began.
class QSAVSingleTextFieldSelectionContext : public QSAVTextFieldSelectionContext, public QSObserver {
public:
    // Subscribes to "Set selection by rect" on the current notification centre, from any sender.
    QSAVSingleTextFieldSelectionContext(QSAVDocumentContainer& container, QSAVEditingWindowInterface& window);
    ~QSAVSingleTextFieldSelectionContext() override;

    void BeginTracking(QSMouseEvent& event) override;
    // One step of a drag that began in a body field.
    void TrackMouse(QSMouseEvent& event) override;
    // A drag ends where it is let go, also where no move reached before the
    // release; the piece its moving end is on takes the focus.
    void EndTracking(QSMouseEvent& event) override;
    // The whole texts of every field from the anchor's paragraph to the
    // field's; the anchor range becomes the anchor field's whole text.
    void ExtendSelectionTo(QSAVField* field) override;
    // Shift-click: the anchor stays; the fields between are whole and the
    // field is cut at the offset on the side away from the anchor.
    void ExtendSelectionToOffset(QSAVField* field, std::int32_t offset);
    // The anchor field, when it has the focus, becomes whole first; the field takes the focus.
    void ExtendSelectionToField(QSAVField* field);
    void SelectAll();
    // Every paragraph of the field's scene; a beep when there is none.
    void SelectSceneOfField(QSAVField* field);
    // Document coordinates: from the first field it meets on the page at its
    // top to the last on the page at its bottom; nothing met empties the selection.
    void SelectByRect(const QSRect& rect);
    void Notify(QSNotification& notification) override;

private:
    QSAVField* GetAnchorField() const;
    // A step of the drag to the event's point.
    void Track(QSMouseEvent& event);
    // A step over a piece of the anchor's paragraph selects exactly the text
    // between the held anchor and the place under the pointer; false for any
    // other step. A drag by words the focused piece's text follows while the
    // pointer is on it, and the selection is what it shows.
    bool TrackWithinParagraph(QSAVFocusable& focus, QSMouseEvent& event);
    // Every range of the selection lies in the field.
    bool IsOnlyIn(const QSAVField& field) const;
    // Every field from the first to the last whole, the first the anchor; the last takes the focus.
    void SelectFromTo(QSAVField* first, QSAVField* last);
    // Every field from the anchor's paragraph to the field's, whole, the anchor's range first.
    void SelectWholeFields(QSAVField* anchor, QSAVField* field);
    // SelectWholeFields by moving the far end of the whole fields it selected last, when nothing changed
    // since and the end stays on the same side of the anchor: what a Shift with an arrow, or Select All
    // again, does to a whole script selected costs the fields that come or go. False, and nothing
    // changed, otherwise.
    bool MoveWholeFieldsEnd(QSAVField& anchor, QSAVField& field);

    // What SelectWholeFields made last, while the selection stays as it made it.
    struct WholeFields {
        std::int32_t anchorID = 0;
        // The anchor's paragraph begins the ranges; else it ends them.
        bool forward = true;
        std::uint64_t changes = 0;
        std::size_t fieldCount = 0;
    };

    QSAVEditingWindowInterface& mWindow;
    QSNotificationCenter* mCenter;
    std::optional<WholeFields> mWholeFields;
    // The gesture under way: whether the pointer moved since the press, where
    // its last step went, and whether the focused text took that step.
    bool mDragged = false;
    QSPoint mDragPoint;
    bool mTextTracked = false;
};

// From the first piece of the earlier field's paragraph to the last piece of
// the later one's, in chain order; the field alone when both are the same;
// nothing when either is missing.
std::vector<QSAVField*> CollectFieldsBetween(QSAVField* a, QSAVField* b);
