// Fuzzes the styled text's readers: a stored styled text (the engine's keyed items, embed data and the text's extra data), a clipboard scrap pasted from memory, and an embed's stored reference.
#include "FuzzSeeds.h"
#include "QSCoreEmbeddedRef.h"
#include "QSEmbeddedRef.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledEngine.h"
#include "QSStyledScrapText.h"
#include "QSStyledText.h"
#include "StoredBytes.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The first byte says what the rest is.
enum Kind : std::uint8_t { kStoredText = 0, kClipboardScrap = 1, kEmbedReference = 2, kKinds = 3 };

// Qt's application object has to exist before the engine is set up. SetUp stands outside the check
// and so runs again for each input.
void StartEngine()
{
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz_StyledText";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    QSStyledEngine::SetUp();
}

using testsupport::ReadBinary;
using testsupport::WriteBinary;

// Everything a text offers its readers must work on whatever was read.
void UseText(QSStyledText& text)
{
    const std::int32_t length = text.GetLength();
    const std::string plain = text.GetText(QSDocumentRangeSpec(), false, false);
    // Unfiltered text has exactly one byte per position, which lets offsets and byte counts be
    // used interchangeably below.
    if (static_cast<std::int32_t>(plain.size()) != length)
        __builtin_trap();
    if (text.GetText(QSDocumentRangeSpec(), true, true).size() > plain.size())
        __builtin_trap();
    // The loop advances only through run.end, so the test for run.end <= at also keeps a bad run
    // from looping forever. The runs must cover the whole text without a gap.
    for (std::int32_t at = 0; at < length;) {
        const QSGenericRange<int> run = text.GetStyleRunAt(at).GetRange();
        if (run.start > at || run.end <= at || run.end > length)
            __builtin_trap();
        at = run.end;
    }
    text.GetFontDesc(QSDocumentRangeSpec());
    text.GetParagraphDesc(QSDocumentRangeSpec());
    // The length was taken before this insertion, so the "x" goes at the very end. The deletion
    // then takes up to three bytes from the start, and with an empty text its range is 0 to 0.
    text.InsertText("x", QSRangeSpec(length));
    text.DeleteText(QSRangeSpec(0, std::min<std::int32_t>(length, 3)));
}

// A text that reads stores bytes that read again, and after one round the stored form is stable
// (a text read keeps a layout state in its chunks that a text never stored has not).
void StoredText(const std::string& bytes)
{
    QSStyledText text(nullptr, nullptr);
    try {
        ReadBinary(bytes, text);
    } catch (const QSException&) {
        return;
    }
    // Only the first read may be refused. The later reads stand outside the try block, so an
    // exception from bytes the text wrote itself escapes and ends the run as a failure.
    QSStyledText again(nullptr, nullptr);
    ReadBinary(WriteBinary(text), again);
    const std::string twice = WriteBinary(again);
    QSStyledText third(nullptr, nullptr);
    ReadBinary(twice, third);
    // The first stored form is not compared, since it may differ once from what a reread text
    // writes. The second and third must match byte for byte.
    if (WriteBinary(third) != twice)
        __builtin_trap();
    UseText(third);
}

void ClipboardScrap(const std::string& bytes)
{
    QSStyledText target(nullptr, nullptr);
    target.InsertText("Before. After", QSRangeSpec(0));
    QSMemObject memory;
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const std::int32_t before = target.GetLength();
    QSGenericRange<int> inserted;
    try {
        // Position 7 lies just after the full stop, so the pasted text has neighbours on both
        // sides.
        inserted = target.PasteFromMemory(memory, QSRangeSpec(7));
    } catch (const QSException&) {
        return;
    }
    // The paste replaces nothing, so the text may not get shorter, and the range reported must lie
    // within the text as it is afterwards.
    if (inserted.start < 0 || inserted.end > target.GetLength() || target.GetLength() < before)
        __builtin_trap();
    UseText(target);
}

void EmbedReference(const std::string& bytes)
{
    // The constructor's values are only a starting point that the stored reference is read over.
    QSStyledTextStringEmbed embed("", kCoreStringEmbed, QSFontDesc());
    try {
        ReadBinary(bytes, embed);
    } catch (const QSException&) {
        return;
    }
    QSStyledText text(nullptr, nullptr);
    text.InsertText("ab", QSRangeSpec(0));
    // The handler is in place before the embed goes in, and the embed lands between "a" and "b".
    text.SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
    text.InsertEmbed(embed, QSPositionSpec(1), false);
    UseText(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no kind byte to read, and size - 1 would wrap round to a huge length.
    if (size < 1)
        return 0;
    StartEngine();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder makes every first byte valid: 5, for example, selects kEmbedReference, which
    // is handled by the default case.
    switch (data[0] % kKinds) {
    case kStoredText:
        StoredText(bytes);
        break;
    case kClipboardScrap:
        ClipboardScrap(bytes);
        break;
    default:
        EmbedReference(bytes);
        break;
    }
    return 0;
}

namespace {

std::unique_ptr<QSStyledText> SampleText()
{
    auto text = std::make_unique<QSStyledText>(nullptr, nullptr);
    text->InsertText("Plain bold. Second sentence\rNext paragraph\twith a tab", QSRangeSpec(0));
    // The offsets here and below count in the text as first inserted: 6 to 10 is "bold", 12 to 18
    // "Second", 28 to 32 "Next".
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(6, 10), false);
    text->SetFontDesc(QSFontDesc::MakeWithSize(20), QSRangeSpec(28, 32), false);
    text->SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), QSRangeSpec(12, 18), false);
    text->AddTabStop(QSTabStop(100, 3, true), QSRangeSpec(30));
    text->GetSpellingData().GetRanges().AddRange(QSGenericRange<int>(12, 18));
    text->GetSpellingData().GetWords().push_back("Tavrin");
    text->SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
    QSStyledTextStringEmbed page("3", kCorePageEmbed, QSFontDesc::MakeWithSize(10));
    // Inserted last, because it shifts everything after position 5 and would put the offsets above
    // out of step.
    text->InsertEmbed(page, QSPositionSpec(5), false);
    return text;
}

// Puts the kind byte in front, which LLVMFuzzerTestOneInput strips again. A seed without it would
// lose its first stored byte and reach the wrong reader.
std::string WithKind(Kind kind, const std::string& bytes) { return std::string(1, static_cast<char>(kind)) + bytes; }

} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    // Seeds are written without passing through the fuzz entry point, so the engine has to be
    // started here as well.
    StartEngine();
    QSStyledText empty(nullptr, nullptr);
    seeds.Add("empty text", WithKind(kStoredText, WriteBinary(empty)));
    auto text = SampleText();
    seeds.Add("formatted text", WithKind(kStoredText, WriteBinary(*text)));
    auto scrap = text->NewScrap();
    // This range ends before the paragraph's return, which stood at 27 before the embed pushed it
    // further on. The scrap therefore holds only part of a paragraph.
    text->CopyToScrap(*scrap, QSRangeSpec(0, 14));
    seeds.Add("scrap", WithKind(kClipboardScrap, WriteBinary(*scrap)));
    auto paragraph = text->NewScrap();
    text->CopyToScrap(*paragraph, QSRangeSpec(0, 30));
    seeds.Add("paragraph scrap", WithKind(kClipboardScrap, WriteBinary(*paragraph)));
    const QSStyledTextStringEmbed date("", kCoreDateEmbed, QSFontDesc::MakeWithName("Arial"));
    seeds.Add("date embed", WithKind(kEmbedReference, WriteBinary(date)));
}
