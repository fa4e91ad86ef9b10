// The colour value of the whole system: three 16-bit channels, the fixed colour constants and the captured system colours.
#include "QSColor.h"

#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "StockObjects.h"

#include <array>

namespace {

// Converts colours between 16-bit channels and packed byte values, keeps the desktop colours and
// streams colours as three named integers. The factor 257 spreads a byte over the full channel
// range, since 255 * 257 = 65535. Desktop colours sit in one static array of seven slots, filled
// from the current source when a getter first needs it. After that the getters read only the
// array, so a newly installed source shows up once RefreshSystemColors has run.
constexpr std::int32_t kChannelScale = 257;

std::int32_t ChannelFromByte(QSColorRef ref, int shift)
{
    return static_cast<std::int32_t>((ref >> shift) & 0xFF) * kChannelScale;
}

QSColorRef ByteFromChannel(std::int32_t channel, int shift)
{
    // Dark red's 40000 gives 155, which converts back to 39835: going through bytes loses
    // precision, while a byte turned into a channel and back is unchanged. The mask keeps an
    // oversized channel from spilling into its neighbour's bits.
    return (static_cast<QSColorRef>(channel / kChannelScale) & 0xFF) << shift;
}

using Kind = QSSystemColorSource::Kind;

// Captured slots, in the order of the getters; the first and the fourth are
// the same desktop colour, read separately.
constexpr std::array<Kind, 7> kCapturedKinds = {Kind::Light3D,    Kind::ButtonShadow, Kind::ButtonFace,
                                                Kind::Light3D,    Kind::WindowText,   Kind::Window,
                                                Kind::AppWorkspace};

// The classic desktop scheme of the device layer, used while no platform source is installed.
class DefaultSystemColors : public QSSystemColorSource {
public:
    QSColorRef GetSystemColor(Kind kind) const override
    {
        switch (kind) {
        case Kind::Light3D: return gdi::GetSysColor(gdi::COLOR_3DLIGHT);
        case Kind::ButtonShadow: return gdi::GetSysColor(gdi::COLOR_BTNSHADOW);
        case Kind::ButtonFace: return gdi::GetSysColor(gdi::COLOR_BTNFACE);
        case Kind::WindowText: return gdi::GetSysColor(gdi::COLOR_WINDOWTEXT);
        case Kind::Window: return gdi::GetSysColor(gdi::COLOR_WINDOW);
        case Kind::AppWorkspace: return gdi::GetSysColor(gdi::COLOR_APPWORKSPACE);
        }
        // Reached only for a value outside the enumeration, which then reads as black. Leaving out
        // a default case lets compilers warn when a new kind is not handled.
        return 0;
    }
};

// Every capture calls through this pointer, so an installed source must stay alive until another
// one or nullptr replaces it.
const QSSystemColorSource* gSource = nullptr;

const QSSystemColorSource& Source()
{
    static const DefaultSystemColors defaults;
    return gSource ? *gSource : defaults;
}

std::array<QSColor, 7> Capture()
{
    std::array<QSColor, 7> colors;
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = QSColor::FromColorRef(Source().GetSystemColor(kCapturedKinds[i]));
    return colors;
}

std::array<QSColor, 7>& Captured()
{
    // Captured on first use rather than at program start, which gives the platform layer time to
    // install its source before any colour is read.
    static std::array<QSColor, 7> colors = Capture();
    return colors;
}

} // namespace

QSColor QSColor::FromColorRef(QSColorRef ref)
{
    return QSColor(ChannelFromByte(ref, 0), ChannelFromByte(ref, 8), ChannelFromByte(ref, 16));
}

QSColorRef QSColor::ToColorRef() const
{
    return ByteFromChannel(mRed, 0) | ByteFromChannel(mGreen, 8) | ByteFromChannel(mBlue, 16);
}

bool QSColor::IsEqual(const QSColor& other) const
{
    return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue;
}

// The index in each getter must match the slot order of kCapturedKinds. Colours are returned by
// value, so one fetched before a refresh keeps its old channels.
QSColor QSColor::GetSystem3DLightFirst() { return Captured()[0]; }
QSColor QSColor::GetSystemButtonShadow() { return Captured()[1]; }
QSColor QSColor::GetSystemButtonFace() { return Captured()[2]; }
QSColor QSColor::GetSystem3DLightSecond() { return Captured()[3]; }
QSColor QSColor::GetSystemWindowText() { return Captured()[4]; }
QSColor QSColor::GetSystemWindow() { return Captured()[5]; }
QSColor QSColor::GetSystemAppWorkspace() { return Captured()[6]; }

void QSColor::RefreshSystemColors() { Captured() = Capture(); }

void QSSystemColorSource::Install(const QSSystemColorSource* source) { gSource = source; }

void ReadColor(QSIStream& stream, QSColor& color)
{
    std::int32_t red = 0, green = 0, blue = 0;
    ReadNamedInt(stream, "Red", red);
    ReadNamedInt(stream, "Green", green);
    ReadNamedInt(stream, "Blue", blue);
    color = QSColor(red, green, blue);
}

void WriteColor(QSOStream& stream, const QSColor& color)
{
    // Same order as in ReadColor: a binary stream has no names, so position alone tells the
    // channels apart.
    WriteNamedInt(stream, "Red", color.GetRed());
    WriteNamedInt(stream, "Green", color.GetGreen());
    WriteNamedInt(stream, "Blue", color.GetBlue());
}

bool ReadNamedColor(QSIStream& stream, const std::string& name, QSColor& color)
{
    if (!stream.BeginNamedItem(name))
        return false;
    // A binary stream has no names: a colour past the end of its owner is absent too.
    if (!stream.CanRead()) {
        // The item was already opened, so it has to be closed on this early return as well, or
        // later reads would still be inside it.
        stream.EndNamedItem();
        return false;
    }
    ReadColor(stream, color);
    stream.EndNamedItem();
    return true;
}

void WriteNamedColor(QSOStream& stream, const std::string& name, const QSColor& color)
{
    stream.BeginNamedItem(name);
    WriteColor(stream, color);
    stream.EndNamedItem();
}
