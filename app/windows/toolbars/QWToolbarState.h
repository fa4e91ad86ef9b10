// One toolbar's stored description: its name, buttons, id and whether the user made it.
#pragma once

#include "QSStreamObject.h"
#include "QWToolbarButton.h"

#include <cstdint>
#include <string>
#include <vector>

class QWToolbarState : public QSStreamObject {
public:
    QWToolbarState() = default;
    QWToolbarState(const std::string& name, std::vector<QWToolbarButton> buttons, std::int32_t toolbarId,
                   bool userDefined);

    // Name, the buttons (a vector object), toolbar id, user-defined flag.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Same name, id and flag, and the same commands in the same order.
    friend bool operator==(const QWToolbarState& a, const QWToolbarState& b);

    std::string name;
    std::vector<QWToolbarButton> buttons;
    std::int32_t toolbarId = 0;
    bool userDefined = false;
};
