// The font dialog's rules for loading and saving a font description.
#include "QWFontDialogModel.h"

#include "QSApp.h"
#include "QSAVConstants.h"
#include "QSFontSpec.h"

#include <charconv>

namespace {

// Turns a font description into control values and back, keeping what the user chose apart from
// what stays open. The constructor makes two copies: one is only read, the other collects the
// answer. InitialControls fills the controls from the first, and each Save rebuilds the managed
// style bits, their mask, the colours, size and face of the second, so it can run repeatedly.
// PressOK saves once more with the style text frozen; without an earlier Save that text is empty
// and bold and italic stay open.
constexpr std::int32_t kDefaultSize = 12;
constexpr std::int32_t kLargestSize = 144;

int EffectState(const QSFontDesc& description, std::uint32_t bit)
{
    // The valid bit is tested first, so an effect left open gives 2 whatever its style bit holds.
    if ((description.GetValidStyles() & bit) == 0)
        return 2;
    return description.HasStyle(bit) ? 1 : 0;
}

std::string DefaultFontName()
{
    QSApp* app = QSApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string(kAVDefaultFontName);
}

} // namespace

const char* QWFontDialogModel::StyleName(bool bold, bool italic)
{
    if (bold)
        return italic ? "Bold Italic" : "Bold";
    return italic ? "Italic" : "Regular";
}

void QWFontDialogModel::ParseStyleName(const std::string& text, bool& bold, bool& italic)
{
    bold = text.find("Bold") != std::string::npos;
    italic = text.find("Italic") != std::string::npos || text.find("Oblique") != std::string::npos;
}

// Reads leading digits and ignores what follows them: "10 pt" gives 10. Text without a leading
// number, "0", "145" and numbers too large for 32 bits give 12.
std::int32_t QWFontDialogModel::ParseSize(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return kDefaultSize;
    std::int32_t size = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), size);
    (void)end;
    if (error != std::errc() || size < 1 || size > kLargestSize)
        return kDefaultSize;
    return size;
}

QWFontDialogModel::QWFontDialogModel(const QSFontDesc& given) : mGiven(given), mWorking(given)
{
    mWorking.SetAdornmentStyle(0);
}

QWFontDialogControls QWFontDialogModel::InitialControls(const QSColor& windowColor) const
{
    QWFontDialogControls c;
    if (mGiven.IsFontValid())
        c.faceText = mGiven.GetName();
    if (mGiven.IsSizeValid())
        c.sizeText = std::to_string(mGiven.GetSize());
    const std::uint32_t valid = mGiven.GetValidStyles();
    // One name stands for both bits, so bold known with italic open leaves the box empty.
    if ((valid & (kStyleBold | kStyleItalic)) == (kStyleBold | kStyleItalic))
        c.styleText = StyleName(mGiven.HasStyle(kStyleBold), mGiven.HasStyle(kStyleItalic));
    c.strikeout = EffectState(mGiven, kStyleStrikeOut);
    c.underline = EffectState(mGiven, kStyleUnderline);
    c.allCaps = EffectState(mGiven, kStyleAllCaps);
    c.strikeoutTriState = (valid & kStyleStrikeOut) == 0;
    c.underlineTriState = (valid & kStyleUnderline) == 0;
    c.allCapsTriState = (valid & kStyleAllCaps) == 0;
    c.highlightColor = mGiven.IsBackgroundColorValid() ? mGiven.GetBackgroundColor() : windowColor;
    c.textColor = mGiven.GetTextColor();
    return c;
}

// Expects the bit cleared in style and set in mask, as Save prepares them. State 2 takes the bit
// from the given description, so clicking on and back to indeterminate restores the original
// value.
void QWFontDialogModel::SaveEffect(int state, std::uint32_t bit, std::uint32_t& style, std::uint32_t& mask) const
{
    if (state == 2) {
        style = (style & ~bit) | (mGiven.GetStyle() & bit);
        mask &= ~bit;
        return;
    }
    style = state == 1 ? style | bit : style & ~bit;
}

void QWFontDialogModel::Save(const QWFontDialogControls& c)
{
    std::uint32_t mask = kManagedStyles;
    // Style bits outside the managed set survive from the working copy.
    std::uint32_t style = mWorking.GetStyle() & ~kManagedStyles;
    SaveEffect(c.strikeout, kStyleStrikeOut, style, mask);
    SaveEffect(c.underline, kStyleUnderline, style, mask);
    SaveEffect(c.allCaps, kStyleAllCaps, style, mask);

    // After OK the style box is not read again: the text of the last save stands.
    if (!mOKPressed)
        mStyleText = c.styleText;
    if (!mStyleText.empty()) {
        bool bold = false;
        bool italic = false;
        ParseStyleName(mStyleText, bold, italic);
        style |= (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0);
    } else {
        style |= mGiven.GetStyle() & (kStyleBold | kStyleItalic);
        mask &= ~(kStyleBold | kStyleItalic);
    }
    mWorking.SetStyle(style);
    mWorking.SetValidStyles(mask);
    mWorking.SetBackgroundColor(c.highlightColor);
    mWorking.SetTextColor(c.textColor);

    // The size and the face are read at OK too: a size typed and confirmed at
    // once with OK counts.
    if (!c.sizeText.empty()) {
        mWorking.SetSize(ParseSize(c.sizeText));
    } else {
        mWorking.SetSize(mGiven.GetSize());
        // Cleared after the value is stored, so the flag ends false whatever SetSize does to it;
        // the face below follows the same order.
        mWorking.SetSizeValid(false);
    }
    if (!c.faceText.empty()) {
        mWorking.SetName(c.faceText);
    } else {
        mWorking.SetName(mGiven.GetName().empty() ? DefaultFontName() : mGiven.GetName());
        mWorking.SetFontValid(false);
    }
}

void QWFontDialogModel::PressOK(const QWFontDialogControls& controls)
{
    // Set before Save, which reads the flag to decide whether to take the style text.
    mOKPressed = true;
    Save(controls);
    mWorking.SetAdornmentStyleValid(false);
}
