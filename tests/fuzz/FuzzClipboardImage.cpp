// Fuzzes what another program may leave on the clipboard: object images under the program's own format, and text.
#include "Clipboard.h"
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSITextStream.h"
#include "QSTypeCode.h"
#include "QWClipboard.h"
#include "StreamSamples.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace streamtest;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);  // the clipboard is the Qt application's
    return 0;
}

namespace {

// An object image as the editor pastes one: read whole or refused.
void PasteImage(const QSTypeCode& format, const std::string& bytes)
{
    user::EmptyClipboard();
    if (!user::SetClipboardData(static_cast<unsigned>(format.GetCode()), bytes))
        std::abort();
    ReadOrRefuse([&] {
        const std::unique_ptr<QSMemObject> memory = QWClipboard::GetMemObject(format);
        if (Contents(*memory) != bytes)
            std::abort();
        QSIStream in(*memory);
        Everything read;
        in.ReadObject(read);
    });
}

// Text of another program becomes one Windows-1252 byte a character, read line by line.
void PasteText(const std::string& bytes)
{
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QWClipboard::Empty();
    QGuiApplication::clipboard()->setText(text);
    const std::unique_ptr<QSMemObject> memory = QWClipboard::GetMemObject(QSTypeCode(user::CF_TEXT));
    if (memory->GetSize() > text.size())
        std::abort();
    QSITextStream in(*memory);
    std::string line;
    while (!in.IsAtEnd())
        in.ReadLine(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterShape(), true);
    (void)registered;
    static const QSTypeCode native = QWClipboard::RegisterFormat("Tavrin AV 1");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PasteImage(native, bytes);
    PasteText(bytes);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    RegisterShape();
    seeds.Add("object image", WriteBinary(MakeSample()));
    seeds.Add("text", "INT. STUDIO - NIGHT\r\n\xE2\x80\x9CQuiet!\xE2\x80\x9D\r\n\xF0\x9F\x98\x80\n");
}
