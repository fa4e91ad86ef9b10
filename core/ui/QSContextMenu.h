// Pop-up menus shown by the platform at a point, and the factory that makes them.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One entry of a pop-up menu; an empty text or a command id of 0 is a separator.
struct QSContextMenuItem {
    std::string text;
    std::int32_t commandID = 0;
    bool enabled = true;
    std::vector<QSContextMenuItem> subItems;
};

class QSContextMenuImp {
public:
    QSContextMenuImp() = default;
    QSContextMenuImp(const QSContextMenuImp&) = delete;
    QSContextMenuImp& operator=(const QSContextMenuImp&) = delete;
    virtual ~QSContextMenuImp();

    // The chosen string, or empty.
    virtual std::string ChooseString(const std::vector<std::string>& strings, const QSPoint& point) = 0;
    // The chosen item, or an empty item.
    virtual QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>& items, const QSPoint& point) = 0;
    virtual QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t menuID,
                                                         const std::vector<QSContextMenuItem>& items,
                                                         const QSPoint& point) = 0;
    // The chosen command id, or 0.
    virtual std::int32_t ChooseCommand(const std::vector<std::int32_t>& commandIDs, const QSPoint& point) = 0;
    // The command chosen from the first sub-menu of the menu resource, or 0.
    virtual std::int32_t ChooseFromMenuResource(std::int32_t menuID, const QSPoint& point) = 0;
    // The same, the items enabled as the resource has them: no update handler,
    // which judges by the caret, greys them.
    virtual std::int32_t ChooseFromMenuResourceAsIs(std::int32_t menuID, const QSPoint& point)
    {
        return ChooseFromMenuResource(menuID, point);
    }
};

// Made by the platform layer at start-up.
class QSContextMenuFactory : public QSAbstractSingleton<QSContextMenuFactory> {
public:
    ~QSContextMenuFactory() override;

    // A new menu, owned by the caller.
    virtual QSContextMenuImp* NewContextMenu() = 0;
};

// Without a factory (no user to ask) nothing is ever chosen.
class QSContextMenu {
public:
    QSContextMenu();

    std::int32_t TrackResourceMenu(std::int32_t menuID, const QSPoint& point);
    // For the menu of something on the page, whose commands act on that thing
    // and not on the caret (a scene marker's): every item as the resource has it.
    std::int32_t TrackResourceMenuAsIs(std::int32_t menuID, const QSPoint& point);
    std::string TrackStringMenu(const std::vector<std::string>& strings, const QSPoint& point);
    // With a menu id the resource menu with the items added, with 0 a menu of the items alone.
    QSContextMenuItem TrackMenu(std::int32_t menuID, const std::vector<QSContextMenuItem>& items,
                                const QSPoint& point);

private:
    std::unique_ptr<QSContextMenuImp> mImp;
};
