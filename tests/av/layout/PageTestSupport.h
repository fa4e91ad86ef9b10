// Doubles of the page tests: an owner of pages, a layout field with set answers, and a graphics that records what is drawn.
#pragma once

#include "LayoutTestSupport.h"
#include "QSAVDocument.h"
#include "QSAVLayoutField.h"
#include "QSAVPage.h"
#include "QSAVPageOwnerInterface.h"

#include <string>
#include <vector>

namespace layouttest {

// Records the areas made of fields and the insertions asked for.
class PageOwner : public QSAVPageOwnerInterface {
public:
    QSAVDocument* GetDocument() const override { return document; }
    QSAVPageContainerSpec* GetPageContainerSpec() const override { return pageSpec; }
    void MakeHeaderFooterField(QSAVPage& page, QSAVHeaderFooterContainerSpec&, std::int32_t fieldID) override
    {
        log.push_back("page " + page.GetPageNumberText() + " field " + std::to_string(fieldID));
    }
    void MakeDetailedHeader(QSAVPage& page, QSAVComplexAVHeaderContainerSpec&) override
    {
        log.push_back("page " + page.GetPageNumberText() + " detailed header");
    }
    std::vector<std::string> GetElementsInColumn(std::int32_t column) const override
    {
        return column == 1 ? std::vector<std::string>{"C", "P", "D"} : std::vector<std::string>{};
    }
    void InsertElementAtPoint(const QSPoint& point, const std::string& element, std::int32_t, bool) override
    {
        log.push_back("insert " + element + " at " + Text(point));
    }

    QSAVDocument* document = nullptr;
    QSAVPageContainerSpec* pageSpec = nullptr;
    Log log;
};

// A field of a column with a fixed text height; made with new and owned by
// the column it is placed in (or by the test until then).
class FieldDouble : public QSAVLayoutField {
public:
    FieldDouble(const QSAVDataItemHandle& handle, std::int32_t column, std::int32_t textHeight)
        : QSAVLayoutField(handle), mColumn(column), mTextHeight(textHeight)
    {
    }
    ~FieldDouble() override
    {
        DeleteSceneParts();
        LeaveParent();
    }

    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }
    std::int32_t GetColumnIndex() const override { return mColumn; }
    std::int32_t GetSpaceBefore() override { return spaceBefore; }
    std::int32_t GetSpaceAfter() override { return spaceAfter; }
    std::int32_t ComputeTextHeight(std::int32_t, std::int32_t) override { return mTextHeight; }
    QSAVLayoutField* GetPreviousPiece() const override { return previousPiece; }
    QSAVLayoutField* GetFirstPiece() override { return this; }
    QSAVLayoutField* GetNextParagraphField() const override { return next; }
    QSAVLayoutField* GetPreviousParagraphField() const override { return previous; }
    QSPoint GetSceneSeparatorPosition(const QSAVContainable* ancestor) const override
    {
        const QSPoint origin = ConvertPointToAncestor(QSPoint(), ancestor);
        return QSPoint(origin.x, origin.y - 1);
    }
    bool CanStartScene() const override { return (video || startsScene) && IsFirstPiece(); }
    bool IsSceneStart() const override { return startsScene; }
    void SetSceneStart(bool start) override { startsScene = start; }
    QSMessageDispatcher* GetMessageDispatcher() const override { return dispatcher; }
    QSAVUndoRecordMgrInterface* GetUndoRecordMgr() const override { return undo; }

    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    bool startsScene = false;
    // A Video field can start a scene even while it only starts a shot.
    bool video = false;
    QSMessageDispatcher* dispatcher = nullptr;
    QSAVUndoRecordMgrInterface* undo = nullptr;
    FieldDouble* next = nullptr;
    FieldDouble* previous = nullptr;
    // The piece this one goes on from, when it continues a paragraph.
    FieldDouble* previousPiece = nullptr;

private:
    std::int32_t mColumn;
    std::int32_t mTextHeight;
    QSRect mFrame;
};

// Logs the shapes, lines and texts drawn, in order.
class RecordingGraphicsImp : public OriginGraphicsImp {
public:
    explicit RecordingGraphicsImp(bool printing = false) : mPrinting(printing) {}

    void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen&) override
    {
        log.push_back("line " + Text(from) + " " + Text(to));
    }
    void DrawEllipse(const QSRect& rect, const QSPen&, const QSBrush&) override { log.push_back("ellipse " + Text(rect)); }
    void DrawRectangle(const QSRect& rect, const QSPen&, const QSBrush& brush) override
    {
        log.push_back(std::string(brush.IsHollow() ? "outline " : "rectangle ") + Text(rect));
    }
    void DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment,
                        const QSFontSpec& font) override
    {
        texts.push_back({text, rect, alignment, font.GetTextColor()});
    }
    bool IsPrinting() override { return mPrinting; }

    struct DrawnText {
        std::string text;
        QSRect rect;
        std::int32_t alignment;
        QSColor color;
    };
    Log log;
    std::vector<DrawnText> texts;

private:
    bool mPrinting;
};

} // namespace layouttest
