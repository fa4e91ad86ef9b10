// Pop-up menus shown by the platform at a point, and the factory that makes them.
#include "QSContextMenu.h"

// Hands each request for a pop-up menu to a platform menu held as long as the object lives, and
// answers with an empty choice when there is none.
QSContextMenuImp::~QSContextMenuImp() = default;

QSContextMenuFactory::~QSContextMenuFactory() = default;

// The factory is asked just once, here, so a menu built before the factory exists never shows
// anything, even if a factory is made later.
QSContextMenu::QSContextMenu() {
    if (QSContextMenuFactory* factory = QSContextMenuFactory::GetInstance())
        mImp.reset(factory->NewContextMenu());
}

std::int32_t QSContextMenu::TrackResourceMenu(std::int32_t menuID, const QSPoint& point) {
    return mImp ? mImp->ChooseFromMenuResource(menuID, point) : 0;
}

std::int32_t QSContextMenu::TrackResourceMenuAsIs(std::int32_t menuID, const QSPoint& point) {
    return mImp ? mImp->ChooseFromMenuResourceAsIs(menuID, point) : 0;
}

std::string QSContextMenu::TrackStringMenu(const std::vector<std::string>& strings, const QSPoint& point) {
    return mImp ? mImp->ChooseString(strings, point) : std::string();
}

QSContextMenuItem QSContextMenu::TrackMenu(std::int32_t menuID, const std::vector<QSContextMenuItem>& items,
                                           const QSPoint& point) {
    // The default item has an empty text and command id 0, so callers can test either.
    if (!mImp)
        return QSContextMenuItem();
    if (menuID != 0)
        return mImp->ChooseFromMenuResourceTree(menuID, items, point);
    return mImp->ChooseFromTree(items, point);
}
