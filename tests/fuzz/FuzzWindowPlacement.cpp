// Fuzzes the stored placement of the main window, a text in the application profile that anyone may edit.
#include "FuzzSeeds.h"
#include "QWWindowPlacement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const gdi::Rect kWorkAreas[] = {{0, 0, 1024, 768}, {-1920, 0, 0, 1080}, {0, 0, 1, 1}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    QWWindowPlacement placement;
    if (!ParseWindowPlacement(text, placement)) {
        if (!(placement == QWWindowPlacement()))
            std::abort();  // refused text leaves the placement alone
        return 0;
    }
    // What was read is written back and reads the same.
    QWWindowPlacement again;
    if (!ParseWindowPlacement(FormatWindowPlacement(placement), again) || !(again == placement))
        std::abort();
    for (const gdi::Rect& area : kWorkAreas) {
        QWWindowPlacement clamped = placement;
        ClampWindowPlacement(clamped, area);
        const gdi::Rect& r = clamped.normalPosition;
        if (r.left < area.left || r.right > area.right || r.left > r.right || r.top < area.top ||
            r.bottom > area.bottom || r.top > r.bottom)
            std::abort();
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    QWWindowPlacement placement;
    placement.flags = 2;
    placement.showCommand = 3;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-8, -30};
    placement.normalPosition = {10, 20, 810, 620};
    seeds.Add("maximised", FormatWindowPlacement(placement));
    placement.showCommand = 1;
    placement.normalPosition = {-3000, -3000, 5000, 5000};
    seeds.Add("beyond the screen", FormatWindowPlacement(placement));
}
