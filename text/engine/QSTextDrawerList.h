// The one list of extra drawers that every text calls after drawing a run of text.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>
#include <vector>

class QSFontDesc;
class QSGraphics;

// Draws over a run of text the engine has just drawn (the spell checker underlines flagged words this way).
class QSTextObjectAdditionalDrawer {
public:
    QSTextObjectAdditionalDrawer() = default;
    QSTextObjectAdditionalDrawer(const QSTextObjectAdditionalDrawer&) = delete;
    QSTextObjectAdditionalDrawer& operator=(const QSTextObjectAdditionalDrawer&) = delete;
    virtual ~QSTextObjectAdditionalDrawer();

    // The run's start and end points, its character count, its offset in the text, its bytes and its font.
    virtual void DrawRun(QSGraphics& graphics, const QSPoint& start, const QSPoint& end, std::int32_t count,
                         std::int32_t offset, const char* text, const QSFontDesc& font) = 0;
};

// Drawers are not owned: each owner adds itself once and removes itself before it goes.
class QSTextDrawerList {
public:
    static QSTextDrawerList& GetList();

    // Nothing when the drawer is listed already.
    void Add(QSTextObjectAdditionalDrawer* drawer);
    // The first occurrence; nothing when absent.
    void Remove(QSTextObjectAdditionalDrawer* drawer);
    // Every drawer in the order added, with the arguments unchanged.
    void DrawAll(QSGraphics& graphics, const QSPoint& start, const QSPoint& end, std::int32_t count,
                 std::int32_t offset, const char* text, const QSFontDesc& font);
    std::size_t GetCount() const { return mDrawers.size(); }

private:
    std::vector<QSTextObjectAdditionalDrawer*> mDrawers;
};
