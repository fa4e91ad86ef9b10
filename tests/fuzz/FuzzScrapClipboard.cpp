// Fuzzes what another program may leave on the clipboard for a paste: a scrap image under the private format, and text.
#include "Clipboard.h"
#include "Cp1252.h"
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
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QGuiApplication::clipboard()->setText(text);
    const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    if (!scrap)
        return;
    QSAVDataMgr& data = scrap->GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i) {
        const std::string item = data.GetItemAt(i).GetItem().GetData();
        if (item.empty() || item.find_first_of("\t\r\n") != std::string::npos)
            std::abort();
    }
}

// Another program's text as an X11 paste or drop receives it, UTF-8 bytes as they came, and as Qt
// hands it over: no more bytes than it came in, the same text either way when it is well formed,
// and what it becomes converts back to itself.
void ConvertText(const std::string& bytes)
{
    const std::string fromBytes = cp1252::FromUtf8(bytes);
    if (fromBytes.size() > bytes.size())
        std::abort();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string fromText = cp1252::FromQString(text);
    if (fromText.size() > static_cast<std::size_t>(text.size()) || cp1252::Utf8Size(text) < fromText.size())
        std::abort();
    if (text.toUtf8() == QByteArray::fromStdString(bytes) && fromBytes != fromText)
        std::abort();
    if (cp1252::FromUtf8(cp1252::ToUtf8(fromBytes)) != fromBytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterAVScrapFlavors(), true);
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PasteNative(bytes);
    PasteText(bytes);
    ConvertText(bytes);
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
    seeds.Add("text with graphemes",
              "Caf" "e\xCC\x81 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xE2\x9D\xA4\xEF\xB8\x8F "
              "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 "
              "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\r\n");
}
