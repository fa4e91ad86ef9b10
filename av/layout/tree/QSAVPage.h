// One page of an editing window's layout: the sheet of paper with its printable area, holding the page's areas.
#pragma once

#include "QSAVContainer.h"
#include "QSAVPageAreaMakerInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSAVDetailedHeaderGridInterface;
class QSAVLayoutField;
class QSAVPageBody;
class QSAVPageOwnerInterface;

// The children are the page's areas: header and footer fields, the
// detailed-header grid, the multi-column body and scene markers. The
// multi-column body is also reached through the page body, which owns it.
//
// The page specification gives a new page its areas through the maker
// interface; the areas made of fields are left to the owner.
class QSAVPage : public QSAVContainer, public QSAVPageAreaMakerInterface {
public:
    // Counted from 0; made without a parent (the owner adds it). The frame
    // starts as the paper rectangle.
    QSAVPage(QSAVPageOwnerInterface* owner, std::int32_t pageNumber, const QSRect& paper, const QSRect& pageArea);
    // The page body first (and with it the multi-column body), then the other areas.
    ~QSAVPage() override;

    // The sheet, the hole-punch marks when the format asks for them, the
    // outline of the printable area, then the areas.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }
    QSAVPage* AsPage() override { return this; }

    void MakePageBody() override;
    void MakeMultiColumnBody(QSAVMultiColumnContainerSpec& spec) override;
    void MakeHeaderFooterField(QSAVHeaderFooterContainerSpec& spec, std::int32_t fieldID) override;
    void MakeDetailedHeader(QSAVComplexAVHeaderContainerSpec& spec) override;

    std::int32_t GetPageNumber() const { return mPageNumber; }
    // "1" for the first page.
    std::string GetPageNumberText() const;
    QSAVPageOwnerInterface* GetOwner() const { return mOwner; }
    QSRect GetPaperRect() const { return mPaper; }
    QSRect GetPageRect() const { return mPageArea; }
    QSAVPageBody* GetPageBody() const { return mPageBody.get(); }
    // Replaces (and deletes) the page body unless it is the same one.
    void SetPageBody(std::unique_ptr<QSAVPageBody> body);

    // The field becomes the last child and is on this page.
    void AddField(QSAVLayoutField* field);
    void AddContainable(QSAVContainable* node) { AddChild(node); }

    // The index of the body column under a document point; -1 for none.
    std::int32_t GetColumnAtPoint(const QSPoint& point) const;
    // A document point beside a body column moved into it (QSAVMultiColumnContainer::ColumnPointAt).
    QSPoint ColumnPointAt(const QSPoint& point) const;
    QSAVDetailedHeaderGridInterface* FindComplexAVHeaderContainer() const;
    void InsertDetailedHeaderRow(std::int32_t listPosition);
    void RemoveDetailedHeaderRow(std::int32_t listPosition);
    void RemoveDetailedHeaderEntry(std::int32_t listPosition);
    // The first child field of the element "QSHDR" ("QSFTR"); none when there is none.
    QSAVLayoutField* FindHeaderField() const;
    QSAVLayoutField* FindFooterField() const;
    // The first (last) body field of this page, in script order, whose
    // document bounds meet the document rectangle; none when there is none.
    QSAVLayoutField* FindFirstFieldInRect(const QSRect& rect) const;
    QSAVLayoutField* FindLastFieldInRect(const QSRect& rect) const;
    // The two ends of the body's top edge in window coordinates; none without a body.
    std::vector<QSPoint> GetBodyTopEdge() const;

private:
    QSAVLayoutField* FindFieldOfElement(const std::string& element) const;
    std::vector<QSAVDetailedHeaderGridInterface*> DetailedHeaders() const;
    void DrawHolePunchMarks(QSGraphics& graphics, const QSRect& sheet);

    QSAVPageOwnerInterface* mOwner;
    std::int32_t mPageNumber;
    QSRect mPaper;
    QSRect mPageArea;
    std::unique_ptr<QSAVPageBody> mPageBody;
    QSRect mFrame;
};
