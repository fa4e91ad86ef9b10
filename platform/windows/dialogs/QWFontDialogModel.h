// What the font dialog decides: how a font description fills the controls and how the controls change the description.
#pragma once

#include "QSColor.h"
#include "QSFontDesc.h"

#include <cstdint>
#include <string>

// The state of the dialog's controls. Texts are empty where a combo box shows
// no selection; effect boxes are 0 off, 1 on, 2 indeterminate.
struct QWFontDialogControls {
    std::string faceText;
    std::string styleText;
    std::string sizeText;
    int strikeout = 0;
    int underline = 0;
    int allCaps = 0;
    // Three-state boxes where the description leaves the effect open (a mixed selection).
    bool strikeoutTriState = false;
    bool underlineTriState = false;
    bool allCapsTriState = false;
    QSColor textColor;
    QSColor highlightColor;
};

// Works on a copy of the given description, and keeps another of it to read. A value the
// controls leave open (no face, no style, no size, an indeterminate effect)
// keeps the given description's value and stays not valid.
class QWFontDialogModel {
public:
    // The bits the dialog manages: bold, italic, underline, strikeout, all capitals.
    static constexpr std::uint32_t kManagedStyles = 0x8807;
    // The style names of the style box, bold and italic in that order of bits.
    static const char* StyleName(bool bold, bool italic);
    // Whether a style text means bold and italic ("Bold Italic" both).
    static void ParseStyleName(const std::string& text, bool& bold, bool& italic);
    // A typed size: a whole number from 1 to 144, else 12.
    static std::int32_t ParseSize(const std::string& text);

    explicit QWFontDialogModel(const QSFontDesc& given);

    // The controls as the dialog opens; the highlight well shows the window
    // colour where the description has no valid background.
    QWFontDialogControls InitialControls(const QSColor& windowColor) const;
    // Stores the controls into the working copy (on every selection change, effect click and at OK).
    void Save(const QWFontDialogControls& controls);
    // OK: one last save, the style text kept from the last save before it; the adornment style is left open.
    void PressOK(const QWFontDialogControls& controls);

    const QSFontDesc& GetWorking() const { return mWorking; }
    bool IsOKPressed() const { return mOKPressed; }

private:
    void SaveEffect(int state, std::uint32_t bit, std::uint32_t& style, std::uint32_t& mask) const;

    QSFontDesc mGiven;
    QSFontDesc mWorking;
    std::string mStyleText;
    bool mOKPressed = false;
};
