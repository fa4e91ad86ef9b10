// The installed font families from QFontDatabase.
#include "FontFamilies.h"

#include "Cp1252.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace user {

namespace {

bool FitsCodePage(const QString& name)
{
    for (const char32_t c : name.toUcs4()) {
        unsigned char byte = 0;
        if (!cp1252::FromUnicode(c, byte))
            return false;
    }
    return true;
}

} // namespace

std::vector<FontFamilyInfo> ListFontFamilies()
{
    std::vector<FontFamilyInfo> families;
    for (const QString& family : QFontDatabase::families()) {
        if (family.isEmpty() || !FitsCodePage(family))
            continue;
        const int klass = QFontDatabase::isFixedPitch(family) ? FF_MODERN : FF_DONTCARE;
        families.push_back({cp1252::FromQString(family), klass});
    }
    return families;
}

} // namespace user
