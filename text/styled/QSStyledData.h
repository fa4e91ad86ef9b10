// What a styled text stores after its engine document: its two text colours, page placement, line-height adjustment and spelling data.
#pragma once

#include "QSColor.h"
#include "QSSpellCheckDocData.h"
#include "QSStreamObject.h"

#include <cstdint>

// Binary only, no element names: the data travels inside the styled text's stored form.
class QSStyledData : public QSStreamObject {
public:
    QSStyledData();
    QSStyledData(const QSStyledData&) = default;
    QSStyledData& operator=(const QSStyledData&) = default;
    ~QSStyledData() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // The colour the text's words take by default.
    QSColor textColor;
    // The marks of invisible characters are drawn in it.
    QSColor drawTextColor;
    // The page area follows the paint surface's rectangle.
    bool fitPageToSurface = false;
    // The page area is centred horizontally in the paint surface.
    bool centrePage = false;
    // -1, 0, 1 or 2: every laid-out line 2 units shorter, 1 shorter, unchanged or 1 taller.
    std::int32_t lineHeightAdjustment = 1;
    QSSpellCheckDocData spelling;
    // Stored and read, not otherwise used.
    bool spare = false;
};
