// The command that carries out one drop of script text on an editing window: find or make the field, move the source out of the way, place the caret, paste.
#pragma once

#include "QSAVPasteOutcome.h"
#include "QSCommand.h"
#include "QSGenericRect.h"

#include <functional>
#include <memory>

class QSAVDragWindowInterface;
class QSAVField;
class QSAVSelectionContext;
class QSAVFieldPaste;
class QSAVSelectionList;
class QSAVScrapText;

// The scrap's source window is compared with the window as a
// QSAVDragWindowInterface pointer: the drag source sets it so.
// Every drop runs inside one undo group of kind 13.
class QSAVSimpleDragAndDropCommandImp : public QSCommandImp {
public:
    QSAVSimpleDragAndDropCommandImp(QSAVScrapText& scrap, const QSPoint& dropPoint, QSAVDragWindowInterface& window);
    ~QSAVSimpleDragAndDropCommandImp() override;

    // True when a paste was attempted; false when the drop landed on the
    // source selection itself (a click there places the caret).
    bool Execute() override;
    // How much of the scrap went in: nothing for a drop with no text field to
    // take it, or on the source selection; part where a field with a size
    // limit kept only part, and a move then leaves its source as it was.
    const QSAVPasteOutcome& GetOutcome() const { return mOutcome; }
    // Text at the caret, whatever the scrap: the paste mode becomes false.
    virtual std::unique_ptr<QSAVFieldPaste> CreatePaste(QSAVField* field, QSAVScrapText& scrap);

private:
    QSAVField* FindDropField();
    bool DropsOnSourceSelection(QSAVField& field);
    void PlaceCaretAtPoint(QSAVField& field);
    // Deletes the dragged selection and answers the drop field and offset
    // after the deletion (and the join of partial paragraphs).
    QSAVField* MoveSourceAway(QSAVField* field, std::int32_t& offset);
    // Deletes the dragged selection after all of it went into the field,
    // which keeps the moved words selected.
    void TakeSourceAfterPaste(QSAVField& field, const QSAVSelectionList& source);
    // The drop field's context takes the focus; the field itself may be gone
    // by now (a later piece that the drop's repagination made anew).
    void FocusAfterDrop(QSAVSelectionContext* context, std::int32_t nextID, std::int32_t previousID);

    QSAVScrapText& mScrap;
    QSPoint mDropPoint;
    QSAVDragWindowInterface& mWindow;
    // The drop field was made in empty space as the column's element for the
    // text of one paragraph of another element: the text goes in as text.
    bool mTextIntoColumnElement = false;
    QSAVPasteOutcome mOutcome;
};

// In a window that shows "Two-Column AV Format": the strategy table decides.
class QSAVDragAndDropCommandImp : public QSAVSimpleDragAndDropCommandImp {
public:
    using QSAVSimpleDragAndDropCommandImp::QSAVSimpleDragAndDropCommandImp;
    std::unique_ptr<QSAVFieldPaste> CreatePaste(QSAVField* field, QSAVScrapText& scrap) override;
};

// The drop command for the window's current format.
std::unique_ptr<QSAVSimpleDragAndDropCommandImp> MakeDropCommand(QSAVScrapText& scrap, const QSPoint& dropPoint,
                                                                 QSAVDragWindowInterface& window);

// What an editing window's drag destination runs for a drop: the strategy
// table's command when the layout chooses strategies, the text-only one
// otherwise, executed as one command. Answers how much of the scrap went in.
using QSAVDropCommandRunner =
    std::function<QSAVPasteOutcome(QSAVScrapText& scrap, const QSPoint& dropPoint, bool choosesStrategy)>;
QSAVDropCommandRunner MakeDropCommandRunner(QSAVDragWindowInterface& window);
