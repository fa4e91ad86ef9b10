// Context menus: popups of strings, of command ids, of menu items and of the program's menu resources, and the factory that makes them.
#pragma once

#include "QSContextMenu.h"

#include <string>
#include <vector>

// Items of a string menu: each string with an "&" before its first character
// not yet used as a mnemonic (bytes compared, so case counts; before its first
// character when all are used), command ids 1, 2, ... in order; an empty string
// gives an item without text, which shows as a separator.
std::vector<QSContextMenuItem> BuildMnemonicItems(const std::vector<std::string>& strings);

// Points are in screen coordinates; nothing chosen is an id of 0, an empty item or an empty string.
class QWContextMenuImp : public QSContextMenuImp {
public:
    ~QWContextMenuImp() override;

    std::string ChooseString(const std::vector<std::string>& strings, const QSPoint& point) override;
    QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>& items, const QSPoint& point) override;
    // The items are added after the first sub-menu of the menu resource.
    QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t menuID, const std::vector<QSContextMenuItem>& items,
                                                 const QSPoint& point) override;
    // One item per id, its text the string resource of the id; 0 is a separator.
    std::int32_t ChooseCommand(const std::vector<std::int32_t>& commandIDs, const QSPoint& point) override;
    std::int32_t ChooseFromMenuResource(std::int32_t menuID, const QSPoint& point) override;
    std::int32_t ChooseFromMenuResourceAsIs(std::int32_t menuID, const QSPoint& point) override;
};

class QWContextMenuFactory : public QSContextMenuFactory {
public:
    ~QWContextMenuFactory() override;

    QSContextMenuImp* NewContextMenu() override;
};
