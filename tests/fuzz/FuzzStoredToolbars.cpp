// Fuzzes the stored toolbar layout ("TooL") as the preference store hands it over, and the docking layout's bar records.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSIStream.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "StoredBytes.h"
#include "QWToolbarDockStore.h"
#include "QWToolbarLayout.h"
#include "QWToolbarResources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The layout as the store reads and writes the manager: one framed object.
struct StoredLayout : QSStreamObject {
    QWToolbarLayout layout;
    void ReadFromStream(QSIStream& stream) override { ReadToolbarLayout(stream, layout); }
    void WriteToStream(QSOStream& stream) const override { WriteToolbarLayout(stream, layout); }
};

std::string Image(const StoredLayout& stored) { return testsupport::WriteBinary(stored); }

StoredLayout Read(const std::string& bytes)
{
    StoredLayout stored;
    testsupport::ReadBinary(bytes, stored);
    return stored;
}

// A layout read whole writes an image that reads back to the same image.
void ReadAndWriteBack(const std::string& bytes)
{
    const std::string image = Image(Read(bytes));
    if (Image(Read(image)) != image)
        std::abort();
}

// A record read is written in its plain form, which reads back the same.
void BarRecord(const std::string& text)
{
    mfc::BarState state;
    if (!ParseBarState(text, state))
        return;
    mfc::BarState again;
    if (!ParseBarState(FormatBarState(state), again) || !(again == state))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadOrRefuse([&] { ReadAndWriteBack(bytes); });
    BarRecord(bytes);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const QWToolbarResources resources = LoadToolbarResources();
    StoredLayout stored;
    stored.layout.catalogue = resources.catalogue;
    std::int32_t id = kFirstToolbarId;
    for (const QWDefaultToolbar& toolbar : resources.toolbars) {
        std::vector<QWToolbarButton> buttons;
        for (const std::int32_t command : toolbar.commandIds) {
            for (const QWToolbarButton& button : resources.catalogue) {
                if (button.commandId == command)
                    buttons.push_back(button);
            }
        }
        stored.layout.states.emplace_back("Toolbar", buttons, id++, false);
    }
    stored.layout.nextToolbarId = id;
    seeds.Add("program-toolbars", Image(stored));
    stored.layout.states.emplace_back("Mine", std::vector<QWToolbarButton>{}, 40099, true);
    stored.layout.showTooltips = false;
    seeds.Add("user-toolbar", Image(stored));
    mfc::BarState bar;
    bar.id = 40001;
    bar.floating = true;
    bar.floatPoint = {100, 100};
    seeds.Add("bar-record", FormatBarState(bar));
}
