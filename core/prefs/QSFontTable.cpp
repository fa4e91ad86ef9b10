// The font families installed on the display.
#include "QSFontTable.h"

#include "Font.h"
#include "FontFamilies.h"

#include <array>
#include <memory>

namespace {

// Keeps one list of face names with their family class and answers look-ups by index or exact
// name. The first GetTable call fills it from the listed families, then adds the Windows faces
// that are missing but resolvable; nothing here changes it afterwards. Both steps clear the pitch
// bits with this mask, so 0x22 is stored as 0x20.
constexpr std::int32_t kPitchBits = 0x0F;

// The faces scripts from Windows name, installed here as metric twins under other names.
constexpr std::array<const char*, 3> kTwinnedFaces = {"Arial", "Times New Roman", "Courier New"};

std::vector<QSFontTableEntry> EnumerateFamilies()
{
    std::vector<QSFontTableEntry> entries;
    for (const user::FontFamilyInfo& info : user::ListFontFamilies())
        entries.push_back({info.name, 0, info.pitchAndFamily & ~kPitchBits});
    return entries;
}

} // namespace

QSFontTable::QSFontTable(std::vector<QSFontTableEntry> entries) : mEntries(std::move(entries)) {}

QSFontTable::~QSFontTable() = default;

QSFontTable& QSFontTable::GetTable()
{
    // The static's initialiser runs once, so a font installed later in the run is not listed.
    static const std::unique_ptr<QSFontTable> table = [] {
        auto made = std::make_unique<QSFontTable>(EnumerateFamilies());
        for (const char* face : kTwinnedFaces) {
            // The HasFont test comes first so that a face already enumerated under its own name is
            // not listed twice.
            if (!made->HasFont(face) && gdi::IsFontFamilyInstalled(face))
                made->mEntries.push_back({face, 0, user::FamilyClassOf(face) & ~kPitchBits});
        }
        return made;
    }();
    return *table;
}

const QSFontTableEntry* QSFontTable::GetFamily(std::int32_t index) const
{
    // Valid indexes run from 0 to the count less one: with 3 entries, 3 and -1 both give null.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &mEntries[static_cast<std::size_t>(index)];
}

std::int32_t QSFontTable::FindFont(const std::string& name) const
{
    // A linear scan that returns the first match, so the index also serves GetFamily.
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].faceName == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}
