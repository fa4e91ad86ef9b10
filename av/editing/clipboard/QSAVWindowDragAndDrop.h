// Dragging an editing window's selection and dropping text on it: the window's drag source and drag destination.
#pragma once

#include "QSAVPasteOutcome.h"
#include "QSDragAndDrop.h"
#include "QSGenericRect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSAVField;
class QSAVScrapText;
class QSAVTextField;
class QSAVWindow;
class QSGraphics;
class QSMouseEvent;

// "AV Scrap Text Drag Flavor": a scrap, as a QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>.
std::string GetScrapDragFlavorName();

// One per editing window. A drag starts at a single click inside the
// selection and ends at the next mouse-up; a release that never left the
// 3-pixel dead zone was a click and places the caret.
class QSAVWindowDragAndDrop : public QSDragSource, public QSDragDestination {
public:
    // Inserts a dropped scrap at a window point; choosesStrategy is false in
    // a text-only layout, where everything is pasted as text. Made by the
    // owner of the drop commands; without one a drop inserts nothing. Answers
    // how much of the scrap went in: only when all of it did does a move from
    // another window remove the source's selection.
    using DropCommand =
        std::function<QSAVPasteOutcome(QSAVScrapText& scrap, const QSPoint& point, bool choosesStrategy)>;

    explicit QSAVWindowDragAndDrop(QSAVWindow& window);
    ~QSAVWindowDragAndDrop() override;

    void SetDropCommand(DropCommand command) { mDropCommand = std::move(command); }

    // Answers whether the press started a drag, which consumes it.
    bool HandleMouseDown(const QSMouseEvent& event);
    // Answers whether a drag was running and this release ended it. The drag
    // ends, and the mouse is let go, before an alert about the drop shows:
    // while the mouse is held for the drag, the alert could not be clicked.
    bool HandleMouseUp(const QSPoint& point);
    void DrawFeedback(QSGraphics& graphics);
    const std::vector<QSPoint>& GetFeedbackOutline() const { return mOutline; }

    std::vector<std::string> GetFlavors() override;
    // The source's part of a move: its selection goes, paragraphs not joined.
    void RemoveDraggedData() override;
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override;

    // DropScrap, then the alert about text cut to fit, when there was a cut.
    bool Drop(const QSPoint& point) override;
    // Drops the dragged scrap at the point without any alert: answers how
    // much of it went in, for the caller to tell the drag's source and the writer.
    QSAVPasteOutcome DropScrap(const QSPoint& point);
    // Over a page, never over the selection being dragged, and only for text or a scrap.
    bool CanAcceptDrop(const QSPoint& point) override;
    // Whether a drop at the point would put the text in: over a text field, or over a
    // column that makes a new paragraph there (beside the columns nothing goes in).
    bool WouldTakeDropAt(const QSPoint& point);
    // Whether a drop at the point goes into a field with a size limit (a
    // header or footer, a detailed-header cell), which may keep only part of it.
    bool MayKeepOnlyPartAt(const QSPoint& point);
    // Whether all of the dragged text would go in at the point: in the body
    // where the script can hold it, and in a field with a size limit where
    // the text fits. Asks the drag's source for its data.
    bool WouldTakeAllAt(const QSPoint& point);
    void UpdateFeedback(const QSPoint& point) override;
    void ClearFeedback() override;
    void SetDragPoint(const QSPoint& point) override;

private:
    static bool IsDragging();
    void BeginDrag(const QSPoint& point);
    // Ends the drag released at the point; answers whether the pointer had left the dead zone.
    static bool EndDragAt(const QSPoint& point);
    void FinishClick(const QSPoint& point);
    bool IsPointInDraggedSelection(const QSPoint& point);
    bool IsOverPage(const QSPoint& point) const;
    bool IsTextOnlyLayout() const;
    std::unique_ptr<QSAVScrapText> GetDraggedScrap() const;
    // Whether the script, with the scrap dropped into it, still saves into a file that opens again.
    bool ScriptHolds(const QSAVScrapText& scrap) const;
    QSPoint ContentPoint(const QSPoint& point) const;

    // The outline under a drag, in the window's content coordinates; see
    // QSAVWindowDragAndDropFeedback.cpp.
    bool UsesParagraphFeedback(const QSAVScrapText& scrap, QSAVTextField* field, const QSPoint& point) const;
    QSRect GetDropCaretRect(QSAVTextField* field, const QSAVScrapText& scrap, const QSPoint& point);
    std::vector<QSPoint> MakeTextDropFeedback(const QSRect& caret) const;
    std::vector<QSPoint> MakeParagraphDropFeedback(const QSAVScrapText& scrap, QSAVTextField* field,
                                                   const QSPoint& point);
    std::vector<QSPoint> MakeParagraphDropFeedbackInField(QSAVTextField& field, const std::string& element,
                                                          const QSRect& caret, const QSPoint& point);
    std::vector<QSPoint> MakeParagraphDropFeedbackBetween(const std::string& element, const QSPoint& point);
    // The top edge of the page body under the point; empty off the pages.
    std::vector<QSPoint> GetColumnOutlineAt(const QSPoint& point) const;
    QSRect ContentBounds(const QSAVField& field) const;
    void InvalidateArea(const std::vector<QSPoint>& outline, bool repaintNow);

    QSAVWindow& mWindow;
    DropCommand mDropCommand;
    // Content coordinates of the window.
    std::vector<QSPoint> mOutline;
};
