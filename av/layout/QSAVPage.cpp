// One page of an editing window's layout: a numbered container of the page's areas, framed by the sheet of paper.
#include "QSAVPage.h"

QSAVPage::QSAVPage(std::int32_t pageNumber) : QSAVContainer(nullptr), mPageNumber(pageNumber) {}

QSAVPage::~QSAVPage()
{
    // While the frame is still here, so the areas are redrawn where they were.
    DeleteChildren();
    LeaveParent();
}
