// The one list of extra drawers that every text calls after drawing a run of text.
#include "QSTextDrawerList.h"

#include <algorithm>

QSTextObjectAdditionalDrawer::~QSTextObjectAdditionalDrawer() = default;

QSTextDrawerList& QSTextDrawerList::GetList()
{
    static QSTextDrawerList list;
    return list;
}

void QSTextDrawerList::Add(QSTextObjectAdditionalDrawer* drawer)
{
    if (std::find(mDrawers.begin(), mDrawers.end(), drawer) == mDrawers.end())
        mDrawers.push_back(drawer);
}

void QSTextDrawerList::Remove(QSTextObjectAdditionalDrawer* drawer)
{
    const auto it = std::find(mDrawers.begin(), mDrawers.end(), drawer);
    if (it != mDrawers.end())
        mDrawers.erase(it);
}

void QSTextDrawerList::DrawAll(QSGraphics& graphics, const QSPoint& start, const QSPoint& end, std::int32_t count,
                               std::int32_t offset, const char* text, const QSFontDesc& font)
{
    // A copy: a drawer may take itself off the list while it draws.
    const std::vector<QSTextObjectAdditionalDrawer*> drawers = mDrawers;
    for (QSTextObjectAdditionalDrawer* drawer : drawers)
        drawer->DrawRun(graphics, start, end, count, offset, text, font);
}
