// Shows the context menu of a right click in the editing window and carries out the choices that belong to the fields.
#pragma once

#include "QSContextMenu.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSAVContextMenuWindowInterface;
class QSAVUserDictionaryInterface;

// The selection menu: Cut, Copy, Paste, Insert, Reformat and Font.
inline constexpr std::int32_t kAVSelectionMenuID = 196;
// Commands of the field menus, four characters packed big-endian.
inline constexpr std::int32_t kAVLearnCommand = 0x4C45524E;              // "LERN"
inline constexpr std::int32_t kAVFirstSuggestionCommand = 0x53505F31;    // "SP_1"
inline constexpr std::int32_t kAVLastSuggestionCommand = 0x53505F39;     // "SP_9"
// The Reformat items of the selection menu, matched by their text.
inline constexpr std::int32_t kAVFirstReformatCommand = 34871;
inline constexpr std::int32_t kAVLastReformatCommand = 34874;

// Made by the platform window for one right click and discarded after it.
// A click inside a selection of several ranges shows the selection menu;
// any other click offers the menu of the containable under it, which shows
// it and fills the choice.
class QSAVContextualMenuHandler {
public:
    // The dictionary may be none: Learn then changes nothing.
    QSAVContextualMenuHandler(QSAVContextMenuWindowInterface& window, QSAVUserDictionaryInterface* dictionary);
    virtual ~QSAVContextualMenuHandler() = default;

    // True when the choice was carried out here; false when the window must
    // post the choice's command itself (command 0: nothing was chosen).
    bool BuildMenuAt(const QSPoint& windowPoint, const QSPoint& screenPoint, QSContextMenuItem& choice);

private:
    bool ShowContainableMenu(const QSPoint& windowPoint, const QSPoint& screenPoint, QSContextMenuItem& choice);
    bool Dispatch(const QSContextMenuItem& choice);
    void Reformat(const std::string& displayName);
    void Learn();

    QSAVContextMenuWindowInterface& mWindow;
    QSAVUserDictionaryInterface* mDictionary;
};
