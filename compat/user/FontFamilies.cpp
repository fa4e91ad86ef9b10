// The installed font families from QFontDatabase.
#include "FontFamilies.h"

#include "Cp1252.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace user {

namespace {

// Walks whole code points rather than UTF-16 units, so a character beyond the basic plane is
// tested once, not as two surrogates. An empty name passes.
bool FitsCodePage(const QString& name)
{
    for (const char32_t c : name.toUcs4()) {
        unsigned char byte = 0;
        if (!cp1252::FromUnicode(c, byte))
            return false;
    }
    return true;
}

struct KnownFamily {
    const char* name;  // lower case
    int familyClass;
};

// Matched against the whole name, ignoring case: "ARIAL" gives FF_SWISS, while "Arial Black"
// matches no entry and is left to the pitch test in FamilyClassOf.
constexpr KnownFamily kKnownFamilies[] = {
    {"arial", FF_SWISS},          {"liberation sans", FF_SWISS},
    {"times new roman", FF_ROMAN}, {"liberation serif", FF_ROMAN},
    {"courier new", FF_MODERN},    {"liberation mono", FF_MODERN},
};

} // namespace

int FamilyClassOf(const std::string& name)
{
    const QString asked = cp1252::ToQString(name);
    for (const KnownFamily& known : kKnownFamilies) {
        if (asked.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.familyClass;
    }
    return !asked.isEmpty() && QFontDatabase::isFixedPitch(asked) ? FF_MODERN : FF_DONTCARE;
}

std::vector<FontFamilyInfo> ListFontFamilies()
{
    std::vector<FontFamilyInfo> families;
    for (const QString& family : QFontDatabase::families()) {
        // Tested before the conversion below, because FamilyClassOf turns the converted bytes back
        // into a QString to look the family up.
        if (family.isEmpty() || !FitsCodePage(family))
            continue;
        const std::string name = cp1252::FromQString(family);
        families.push_back({name, FamilyClassOf(name)});
    }
    return families;
}

} // namespace user
