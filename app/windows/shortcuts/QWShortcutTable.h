// The keyboard shortcut table of the main frame, kept as the stored preference object "Shct".
#pragma once

#include "Accelerator.h"

#include <cstdint>
#include <string>
#include <vector>

// Starts as a copy of the frame's accelerators. The stored image is an
// archive: "MACR", version 1 (16 bits), the count (16 bits, or 0xFFFF and 32
// bits from 0xFFFF entries on), then six bytes a record (flags, a zero byte,
// key, command), all little-endian, without a length of its own.
class QWShortcutTable {
public:
    explicit QWShortcutTable(mfc::AcceleratorTable& frameTable);
    QWShortcutTable(const QWShortcutTable&) = delete;
    QWShortcutTable& operator=(const QWShortcutTable&) = delete;

    const std::vector<mfc::Accel>& GetEntries() const { return mEntries; }
    void SetEntries(std::vector<mfc::Accel> entries) { mEntries = std::move(entries); }

    // Replaces the table with the stored one. False, with the table as it was,
    // when none is stored or the stored one is damaged (never an error).
    bool Load();
    // Stores the table under "Shct".
    bool Save() const;
    // The frame's accelerators become the table's, shown in its menus.
    void ApplyToFrame() const;
    // Back to the program's own shortcuts.
    void ResetToInitial();
    // The key's entry gets the command, or a new entry is added.
    void Assign(const mfc::Accel& accel);
    void Remove(std::size_t index);

private:
    mfc::AcceleratorTable& mFrameTable;
    std::vector<mfc::Accel> mEntries;
};

std::string EncodeShortcutImage(const std::vector<mfc::Accel>& entries);
// False, with the entries untouched, for a wrong magic or version, or an image
// whose count promises more records than it holds.
bool DecodeShortcutImage(const std::string& image, std::vector<mfc::Accel>& entries);

// At start-up: the stored shortcuts, when there are any, become the frame's.
bool ApplyStoredShortcuts(mfc::AcceleratorTable& frameTable);
