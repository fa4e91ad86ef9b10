// Fuzzes what another program may leave on the clipboard for a paste: a scrap image under the private format, and text.
#include "Clipboard.h"
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSFontDesc.h"
#include "QSMemObject.h"
#include "StoredBytes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);  // the clipboard is the Qt application's
    return 0;
}

namespace {

std::string NativeImage(const QSAVScrapText& scrap)
{
    QSMemObject memory;
    scrap.WriteFlavor(GetAVScrapClipboardFormat(), memory);
    return testsupport::Contents(memory);
}

// A scrap image as the editor pastes one: read whole or refused; what reads
// writes back to an image that reads to the same image again.
void PasteNative(const std::string& bytes)
{
    user::EmptyClipboard();
    if (!user::SetClipboardData(static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode()), bytes))
        std::abort();
    ReadOrRefuse([&] {
        const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
        if (!scrap)
            std::abort();
        const std::string once = NativeImage(*scrap);
        QSMemObject memory;
        memory.Write(once.data(), static_cast<std::int32_t>(once.size()));
        QSAVScrapText again;
        again.ReadFlavor(GetAVScrapClipboardFormat(), memory);
        if (NativeImage(again) != once)
            std::abort();
    });
}

// Another program's text: every paragraph is a non-empty piece without tabs or line breaks.
void PasteText(const std::string& bytes)
{
    user::EmptyClipboard();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    if (!scrap)
        return;
    QSAVDataMgr& data = scrap->GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i) {
        const std::string text = data.GetItemAt(i).GetItem().GetData();
        if (text.empty() || text.find_first_of("\t\r\n") != std::string::npos)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterAVScrapFlavors(), true);
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PasteNative(bytes);
    PasteText(bytes);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    RegisterAVScrapFlavors();
    QSAVScrapText scrap;
    QSFontDesc bold;
    bold.SetSize(20);
    scrap.AppendItem(QSAVDataItem("V", "INT. STUDIO - NIGHT", true, {QSTextStyleRun(bold, {0, 4})}));
    scrap.AppendItem(QSAVDataItem("D", "\x93Quiet!\x94"));
    scrap.SetOnWordBoundaries(true);
    seeds.Add("scrap image", NativeImage(scrap));
    seeds.Add("empty scrap image", NativeImage(QSAVScrapText()));
    seeds.Add("text", "INT. STUDIO\tNIGHT\r\n\xE2\x80\x9CQuiet!\xE2\x80\x9D\r\n\n");
}
