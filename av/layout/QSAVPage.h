// One page of an editing window's layout: a numbered container of the page's areas, framed by the sheet of paper.
#pragma once

#include "QSAVContainer.h"

#include <cstdint>

// So far only what the fields ask of the page that shows them: its number.
// The areas, the page body and the drawing of the sheet come with the pages
// themselves.
class QSAVPage : public QSAVContainer {
public:
    // Counted from 0; made without a parent.
    explicit QSAVPage(std::int32_t pageNumber);
    ~QSAVPage() override;

    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }

    std::int32_t GetPageNumber() const { return mPageNumber; }

private:
    std::int32_t mPageNumber;
    QSRect mFrame;
};
