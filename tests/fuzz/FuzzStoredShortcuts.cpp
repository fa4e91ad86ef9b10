// Fuzzes the stored keyboard shortcut table ("Shct"), an archive image read at start-up and by the Customize command.
#include "FuzzSeeds.h"
#include "QWShortcutTable.h"
#include "QWToolbarResources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<mfc::Accel> before = {{mfc::FVIRTKEY, 'A', 1}};
    std::vector<mfc::Accel> table = before;
    if (!DecodeShortcutImage(bytes, table)) {
        if (table != before)
            std::abort();  // a refused image leaves the table alone
        return 0;
    }
    // What was read stores and reads back the same.
    std::vector<mfc::Accel> again;
    if (!DecodeShortcutImage(EncodeShortcutImage(table), again) || again != table)
        std::abort();
    for (const mfc::Accel& accel : table)
        (void)mfc::GetAccelText(accel);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("program-shortcuts", EncodeShortcutImage(LoadDefaultAccelerators()));
    seeds.Add("empty-table", EncodeShortcutImage({}));
    seeds.Add("one-shortcut", EncodeShortcutImage({{mfc::FVIRTKEY | mfc::FCONTROL, 'M', 57600}}));
}
