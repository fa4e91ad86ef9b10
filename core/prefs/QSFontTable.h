// The font families installed on the display, so that font substitution and font menus can ask whether a face exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QSFontTableEntry {
    std::string faceName;
    std::int32_t reserved = 0;
    // The family class: the pitch-and-family byte with its pitch bits cleared.
    std::int32_t family = 0;
};

class QSFontTable {
public:
    QSFontTable() = default;
    explicit QSFontTable(std::vector<QSFontTableEntry> entries);
    virtual ~QSFontTable();

    // The one table, filled on first use from the installed families. Documents name
    // the Windows faces Arial, Times New Roman and Courier New; they are listed too
    // when fontconfig resolves them to their metric twins.
    static QSFontTable& GetTable();

    std::int32_t GetCount() const { return static_cast<std::int32_t>(mEntries.size()); }
    // Null when the index is outside the table.
    const QSFontTableEntry* GetFamily(std::int32_t index) const;
    // The index of the face named exactly so (letter case counts), or -1.
    std::int32_t FindFont(const std::string& name) const;
    bool HasFont(const std::string& name) const { return FindFont(name) != -1; }

private:
    std::vector<QSFontTableEntry> mEntries;
};
