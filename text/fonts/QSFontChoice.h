// Runs the font dialog on a font description and answers what the user chose.
#pragma once

#include "QSFontDesc.h"

struct QSFontChoice {
    bool chosen = false;
    QSFontDesc desc;

    QSFontDesc GetFontDesc() const { return desc; }
};

// The dialog edits a copy: confirmed, the edited copy; cancelled (or no dialog
// factory in this run), chosen is false with a default description.
QSFontChoice ChooseFontDesc(const QSFontDesc& desc);
