// One toolbar button as the catalogue, the toolbars and the stored toolbar states describe it.
#pragma once

#include "QSStreamObject.h"
#include "ToolBarCtrl.h"

#include <cstdint>
#include <string>

class QWToolbarButton : public QSStreamObject {
public:
    enum Kind : std::int32_t { kButton = 0, kComboBox = 1, kSeparator = 2, kDropDown = 3 };

    // A button that stands for none (command id -1).
    QWToolbarButton() = default;
    QWToolbarButton(const std::string& category, std::int32_t commandId, std::int32_t imageIndex, Kind kind);
    // The group separator of a toolbar (command id 0).
    static QWToolbarButton Separator();

    // The toolbar control's record: separators for combo boxes and separators,
    // a drop-down button for kind 3, else a plain button.
    mfc::TBButton ToRecord() const;
    // Back from a record: the kind from the style, no category.
    static QWToolbarButton FromRecord(const mfc::TBButton& record);

    // A button is the same button as another when their commands are.
    bool IsSameButton(const QWToolbarButton& other) const { return commandId == other.commandId; }
    // Separators and the placeholder of an empty toolbar are not real buttons.
    bool IsReal() const { return commandId != 0 && imageIndex != -1; }
    bool IsNone() const { return commandId == -1; }

    // Category, image index, command id, kind, state (as 32 bits), text index.
    // The state read is not kept: a button read back is an enabled one.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    std::string category;
    // The picture in the image lists; a separator's width on a toolbar.
    std::int32_t imageIndex = -1;
    std::int32_t commandId = -1;
    std::int32_t kind = kButton;
    std::uint8_t state = mfc::TBSTATE_ENABLED;
    std::int32_t textIndex = 0;
    std::intptr_t itemData = 0;
};
