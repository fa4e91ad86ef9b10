// The colour value of the whole system: three 16-bit channels, the fixed colour constants and the captured system colours.
#pragma once

#include <cstdint>
#include <string>

class QSIStream;
class QSOStream;

// A Windows-style 0x00BBGGRR colour value, as the platform edge hands it over.
using QSColorRef = std::uint32_t;

class QSColor {
public:
    // Black.
    QSColor() = default;
    QSColor(std::int32_t red, std::int32_t green, std::int32_t blue) : mRed(red), mGreen(green), mBlue(blue) {}

    static QSColor FromColorRef(QSColorRef ref);
    // Each channel divided by 257 (toward zero), keeping its low 8 bits.
    QSColorRef ToColorRef() const;

    std::int32_t GetRed() const { return mRed; }
    std::int32_t GetGreen() const { return mGreen; }
    std::int32_t GetBlue() const { return mBlue; }

    bool IsEqual(const QSColor& other) const;
    bool operator==(const QSColor& other) const { return IsEqual(other); }

    // The fixed colours.
    static QSColor White() { return QSColor(65535, 65535, 65535); }
    static QSColor Black() { return QSColor(); }
    static QSColor Red() { return QSColor(65535, 0, 0); }
    static QSColor DarkRed() { return QSColor(40000, 0, 0); }
    static QSColor DarkBlue() { return QSColor(0, 0, 40000); }

    // Captured desktop colours. They are for screen chrome only: stored
    // document data never takes them, so a document looks and prints the same
    // whatever theme the writer's desktop has.
    static QSColor GetSystem3DLightFirst();
    static QSColor GetSystemButtonShadow();
    static QSColor GetSystemButtonFace();
    static QSColor GetSystem3DLightSecond();
    static QSColor GetSystemWindowText();
    static QSColor GetSystemWindow();
    static QSColor GetSystemAppWorkspace();

    // Captures every system colour again, all together, from the installed source.
    static void RefreshSystemColors();

private:
    std::int32_t mRed = 0;
    std::int32_t mGreen = 0;
    std::int32_t mBlue = 0;
};

// The desktop colours the captured values come from. The platform layer
// installs one at start-up; until then the classic desktop defaults are used.
class QSSystemColorSource {
public:
    enum class Kind { Light3D, ButtonShadow, ButtonFace, WindowText, Window, AppWorkspace };

    virtual ~QSSystemColorSource() = default;
    virtual QSColorRef GetSystemColor(Kind kind) const = 0;

    // Borrowed, not owned; nullptr goes back to the defaults. The captured
    // values change only on the next RefreshSystemColors.
    static void Install(const QSSystemColorSource* source);
};

// Three int32 channels, "Red", "Green", "Blue", without object framing of
// their own. A read starts from black and replaces the colour as a whole.
void ReadColor(QSIStream& stream, QSColor& color);
void WriteColor(QSOStream& stream, const QSColor& color);
// The same inside a named value of the owner; an absent value leaves the colour unchanged.
bool ReadNamedColor(QSIStream& stream, const std::string& name, QSColor& color);
void WriteNamedColor(QSOStream& stream, const std::string& name, const QSColor& color);

// The same for the stored-field tables of the classes that hold colours.
inline bool ReadStoredValue(QSIStream& stream, const std::string& name, QSColor& color)
{
    return ReadNamedColor(stream, name, color);
}
inline void WriteStoredValue(QSOStream& stream, const std::string& name, const QSColor& color)
{
    WriteNamedColor(stream, name, color);
}
