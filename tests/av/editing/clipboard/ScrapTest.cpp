// Scraps: the exact bytes of the native and plain-text flavours, reading plain text into paragraphs, and the clipboard round trip.
#include "Clipboard.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSException.h"
#include "QSFontDesc.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "StoredBytes.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks on the way that writing a flavour replaces what the memory held and leaves the position
// at the start, ready for a reader. A failure here shows up in whichever test called it.
std::string Written(const QSAVScrapText& scrap, const QSTypeCode& type)
{
    QSMemObject memory;
    // Five old bytes are longer than the shortest image, the single NUL of an empty scrap, so a
    // writer that did not cut the memory to size would leave some of them behind.
    memory.Write("stale", 5);
    scrap.WriteFlavor(type, memory);
    EXPECT_EQ(memory.GetPosition(), 0);
    return testsupport::Contents(memory);
}

std::string BigEndian32(std::uint32_t v)
{
    // The high byte comes first: 258 becomes the bytes 0, 0, 1, 2.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::vector<std::string> Texts(QSAVScrapText& scrap)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < scrap.GetDataMgr().GetItemCount(); ++i)
        texts.push_back(scrap.GetDataMgr().GetItemAt(i).GetItem().GetData());
    return texts;
}

// The run, the font size and the alignment are values that the read-back test looks for, so that
// styling lost on the way is noticed and not just lost text.
QSAVDataItem Dialogue(const std::string& text)
{
    QSFontDesc bold;
    bold.SetSize(20);
    QSParagraphDesc centred;
    centred.SetAlignment(1);
    return QSAVDataItem("D", text, false, {QSTextStyleRun(bold, {1, 3})}, 0, centred);
}

} // namespace

// Pins the layout byte by byte, because images made by one copy of the program are read by
// another. The expected bytes are put together here from the list's own stream image and the fixed
// tail.
TEST(ScrapText, NativeImageIsTheFramedListThenTwoFlagsAndTheWindow)
{
    QSAVScrapText scrap;
    scrap.AppendItem(Dialogue("hello"));
    scrap.SetPasteMode(true);
    // Only the address of this variable matters: it stands for a window and is turned into an
    // identity number, which is what the image holds.
    int window = 0;
    scrap.SetSourceWindow(&window);

    QSMemObject list;
    QSOStream(list).WriteObject(scrap.GetDataMgr());
    // Two bytes per flag, high byte first: paste mode is set and gives 0 1, the word boundary flag
    // is not and gives 0 0. The length 4 has to be given, since a plain literal would end at its
    // first NUL.
    const std::string want = testsupport::Contents(list) + std::string("\0\1\0\0", 4) + BigEndian32(GetWindowIdentity(&window));
    EXPECT_EQ(Written(scrap, GetAVScrapClipboardFormat()), want);
    // The frame holds exactly the list's own image.
    EXPECT_EQ(testsupport::Contents(list).substr(0, 4), BigEndian32(static_cast<std::uint32_t>(list.GetSize() - 4)));
    // The identity is tied to the address of a local variable, which a later test may get for one
    // of its own.
    ForgetWindowIdentity(&window);
}

TEST(ScrapText, NativeImageReadsBackItemsAndFlags)
{
    QSAVScrapText scrap;
    scrap.AppendItem(Dialogue("hello"));
    // Only the second flag is set here and only the first in the test above, so a reader that
    // swapped the two would fail.
    scrap.SetOnWordBoundaries(true);
    QSMemObject memory;
    scrap.WriteFlavor(GetAVScrapClipboardFormat(), memory);
    memory.SetPosition(memory.GetSize());  // reading rewinds first

    QSAVScrapText read;
    read.ReadFlavor(GetAVScrapClipboardFormat(), memory);
    // Stops the test if the count is wrong, because the next line takes item 0 without asking.
    ASSERT_EQ(read.GetDataMgr().GetItemCount(), 1);
    const QSAVDataItem& item = read.GetDataMgr().GetItemAt(0).GetItem();
    EXPECT_EQ(item.GetType(), "D");
    EXPECT_EQ(item.GetData(), "hello");
    ASSERT_EQ(item.GetStyleRuns().size(), 1u);
    EXPECT_EQ(item.GetStyleRuns()[0].GetRange(), QSGenericRange<int>(1, 3));
    EXPECT_EQ(item.GetStyleRuns()[0].GetFontDesc().GetSize(), 20);
    EXPECT_EQ(item.GetParagraphDesc().GetAlignment(), 1);
    EXPECT_FALSE(read.GetPasteMode());
    EXPECT_TRUE(read.IsOnWordBoundaries());
    // No window was set before writing, and that must survive the trip as none and not as some
    // window with an odd number.
    EXPECT_FALSE(read.HasSourceWindow());
}

// The line break stands between items and not after the last one. The NUL belongs to the written
// flavour alone: GetPlainText returns the same text without it.
TEST(ScrapText, PlainTextImageJoinsByCrLfAndEndsWithOneNul)
{
    QSAVScrapText scrap;
    EXPECT_EQ(Written(scrap, GetAVPlainTextFormat()), std::string("\0", 1));
    scrap.AppendItem(QSAVDataItem("V", "x", true));
    scrap.AppendItem(Dialogue("y"));
    // The five bytes are x, carriage return, line feed, y and NUL; the explicit length keeps the
    // last one in the comparison.
    EXPECT_EQ(Written(scrap, GetAVPlainTextFormat()), std::string("x\r\ny\0", 5));
    EXPECT_EQ(scrap.GetPlainText(), "x\r\ny");
}

TEST(ScrapText, OtherFormatsAreNeitherProvidedNorWrittenNorRead)
{
    QSAVScrapText scrap;
    scrap.AppendItem(Dialogue("kept"));
    const QSTypeCode other(7);
    EXPECT_TRUE(scrap.ProvidesFlavor(GetAVScrapClipboardFormat()));
    EXPECT_TRUE(scrap.ProvidesFlavor(GetAVPlainTextFormat()));
    EXPECT_FALSE(scrap.ProvidesFlavor(other));
    QSMemObject memory;
    memory.Write("abc", 3);
    // An unknown format leaves the content as it was, unlike the two known ones, but the position
    // still goes back to 0.
    scrap.WriteFlavor(other, memory);
    EXPECT_EQ(testsupport::Contents(memory), "abc");
    EXPECT_EQ(memory.GetPosition(), 0);
    // The items must survive: a format that cannot be read is not a reason to clear the scrap.
    scrap.ReadFlavor(other, memory);
    EXPECT_EQ(Texts(scrap), std::vector<std::string>{"kept"});
}

TEST(ScrapText, PlainTextBecomesOneParagraphPerTabSeparatedPiece)
{
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> want;
    };
    // A run of tabs and line breaks of any mix counts as one separator, and none at either end
    // makes an empty paragraph. In "a\t\r\n\tb\t\n" four such characters part a from b and two
    // trail behind, which leaves two items. A blank is no separator, so " \t " gives two items of
    // one blank each.
    const Row rows[] = {
        {"empty text", "", {}},
        {"tabs around one word", "\t\tword\t", {"word"}},
        {"tab and line breaks", "a\tb\r\nc", {"a", "b", "c"}},
        {"empty lines skipped", "one\n\n\r\r\ntwo\n", {"one", "two"}},
        {"leading break", "\r\nlate", {"late"}},
        {"blanks are text", " \t ", {" ", " "}},
        {"tabs and line ends in one run", "a\t\r\n\tb\t\n", {"a", "b"}},
        {"a lone carriage return, no end", "x\ry", {"x", "y"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVScrapText scrap(r.text);
        EXPECT_EQ(Texts(scrap), r.want);
        // Plain text names no element, so the items leave it open and the paragraph they are
        // pasted at supplies its own.
        for (std::int32_t i = 0; i < scrap.GetDataMgr().GetItemCount(); ++i)
            EXPECT_EQ(scrap.GetDataMgr().GetItemAt(i).GetItem().GetType(), "");
        EXPECT_FALSE(scrap.GetPasteMode());
        EXPECT_TRUE(scrap.IsOnWordBoundaries()) << "taken as whole words";
        EXPECT_FALSE(scrap.HasSourceWindow());
    }
    EXPECT_EQ(QSAVScrapText("").GetFirstElement(), "");
}

TEST(ScrapText, ClipboardPlainTextStopsAtTheFirstNul)
{
    QSMemObject memory;
    // The length 5 takes in the NUL and the two letters behind it, so the reader does see them and
    // has to stop by itself.
    memory.Write("ab\0cd", 5);
    QSAVScrapText scrap;
    scrap.ReadFlavor(GetAVPlainTextFormat(), memory);
    EXPECT_EQ(Texts(scrap), std::vector<std::string>{"ab"});
}

// Either condition is enough: the paste mode, or more than one item. The mode is switched off
// again before the second item comes, so that the count alone has to give the answer.
TEST(ScrapText, WholeParagraphsAndCopies)
{
    QSAVScrapText scrap;
    scrap.AppendItem(Dialogue("one"));
    EXPECT_FALSE(scrap.IsWholeParagraphs());
    scrap.SetPasteMode(true);
    EXPECT_TRUE(scrap.IsWholeParagraphs());
    scrap.SetPasteMode(false);
    scrap.AppendItem(Dialogue("two"));
    EXPECT_TRUE(scrap.IsWholeParagraphs());

    int window = 0;
    scrap.SetSourceWindow(&window);
    scrap.SetOnWordBoundaries(true);
    // The copy must carry the flags and the window's identity along with the items, or a drop
    // could no longer tell whether it came from the same window.
    QSAVScrapText copy(scrap);
    EXPECT_EQ(Texts(copy), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(copy.GetFirstElement(), "D");
    EXPECT_TRUE(copy.IsOnWordBoundaries());
    EXPECT_TRUE(copy.IsFromWindow(&window));
    int other = 0;
    EXPECT_FALSE(copy.IsFromWindow(&other));
    ForgetWindowIdentity(&window);
    ForgetWindowIdentity(&other);
}

// The flavours are written when read, from the scrap the clipboard shares: the bytes
// are those the scrap writes at once, whatever becomes of the caller's pointer.
TEST(ScrapClipboard, RoundTripOfBothFlavours)
{
    RegisterAVScrapFlavors();
    auto scrap = std::make_shared<QSAVScrapText>();
    scrap->AppendItem(Dialogue("caf\xe9 \x93quoted\x94"));
    scrap->AppendItem(QSAVDataItem("C", "ANN"));
    scrap->SetPasteMode(true);
    // Both images are taken before the scrap is handed over, as the caller's pointer is given up
    // below and the clipboard's bytes are compared with these.
    const std::string native = Written(*scrap, GetAVScrapClipboardFormat());
    std::string plain = Written(*scrap, GetAVPlainTextFormat());
    ASSERT_EQ(plain.back(), '\0');
    // The clipboard gives its text back without the closing NUL, so it comes off the expected
    // bytes too.
    plain.pop_back();
    PutScrapOnClipboard(scrap);
    // A weak pointer watches the scrap without keeping it alive, which shows who still holds it
    // after the reset.
    std::weak_ptr<QSAVScrapText> kept = scrap;
    scrap.reset();
    EXPECT_FALSE(kept.expired());

    ASSERT_TRUE(ClipboardHasScrap());
    // Asking for a flavour is what makes its bytes. The scrap has to live until both have been
    // asked for, so the order of these lines and the expiry check below matters.
    EXPECT_EQ(user::GetClipboardData(static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode())), native);
    EXPECT_EQ(user::GetClipboardData(user::CF_TEXT), plain);
    // Both flavours made, the clipboard lets go of the scrap.
    EXPECT_TRUE(kept.expired());
    // Other programs see Unicode text, converted from Windows-1252.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café “quoted”\r\nANN"));
    const std::unique_ptr<QSAVScrapText> taken = TakeScrapFromClipboard();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(Texts(*taken), (std::vector<std::string>{"caf\xe9 \x93quoted\x94", "ANN"}));
    // The element and the paste mode show that the native flavour was read: plain text would have
    // given neither.
    EXPECT_EQ(taken->GetFirstElement(), "D");
    EXPECT_TRUE(taken->GetPasteMode());
}

TEST(ScrapClipboard, AnotherProgramsTextAndItsLimits)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("“one”\ttwo\nthree"));
    std::unique_ptr<QSAVScrapText> taken = TakeScrapFromClipboard();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(Texts(*taken), (std::vector<std::string>{"\x93one\x94", "two", "three"}));
    EXPECT_EQ(taken->GetFirstElement(), "");

    // Too much data is refused before it is copied. It is measured as the
    // UTF-8 it travels as: 19 bytes, the curly quotes three each, where the
    // script keeps 15.
    EXPECT_THROW(TakeScrapFromClipboard(10), QSException);
    // The limit itself is allowed: 9 bytes for the quoted word, 1 for the tab, 3, 1 for the line
    // break and 5 make 19, so 18 is refused and 19 passes.
    EXPECT_THROW(TakeScrapFromClipboard(18), QSException);
    EXPECT_NE(TakeScrapFromClipboard(19), nullptr);

    // A damaged native image is refused, never half read.
    const unsigned native = static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode());
    ASSERT_TRUE(user::EmptyClipboard());
    // The frame's first four bytes announce 256 bytes, and only two follow.
    ASSERT_TRUE(user::SetClipboardData(native, std::string("\0\0\1\0\0\0", 6)));
    EXPECT_THROW(TakeScrapFromClipboard(), QSException);

    ASSERT_TRUE(user::EmptyClipboard());
    EXPECT_FALSE(ClipboardHasScrap());
    // An empty clipboard is no error: the answer is a null pointer, where damaged or oversized
    // data throws.
    EXPECT_EQ(TakeScrapFromClipboard(), nullptr);
}

// Native images another program (or a damaged clipboard) may hold, each found by
// fuzzing: each is refused as damaged, or reads to a scrap whose image reads back
// to the same image.
TEST(ScrapClipboard, DamagedNativeImagesAreRefusedOrRoundTrip)
{
    RegisterAVScrapFlavors();
    const unsigned native = static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode());
    struct Row {
        const char* name;
        const char* base64;
    };
    const Row rows[] = {
        {"a page number run whose reference names no type",
         "AAABOgAAATIAAAABAAAAxwAAAAFWAAAAE0lOVC4gU1RVRElPIC0gTklHSFQAAAAAAAAAAAAAAGEAAAABAAAAWQAA/QAAAAAAAAAAAAAAAA9Db3"
         "JlIFBhZ2UgRW1iZWQAAAAEAAAAAAAvLy9i2GQAAQAAADgAAAAKAAAAAAAAAAAAAQAAAAAAAAAAAAACZAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
         "AAAAAAAAAAAAAAAIk1F1aWV0IZQAAAAAAAAAAQAAAAQAAAAAAAAAAQAAAAAAAAAAADUAAAAKAAAAAAAAAAAAOjo6Ojo6Ojo6Ojo6Ojo6Ojo6Oj"
         "o6Ojo6Ojo6Ojo6Ojo6Ojo6Ojo6Ojo6OjoK////VS8vLy8vLy8vLy8vLy8vLy8vLy8vLy8vLy8vLy8vLy8vLy8vRzBIpAAAAAAAAAAAAAAAAAAA"
         "////AgAAAA=="},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray image = QByteArray::fromBase64(r.base64);
        ASSERT_TRUE(user::EmptyClipboard());
        ASSERT_TRUE(user::SetClipboardData(native, image.toStdString()));
        std::unique_ptr<QSAVScrapText> taken;
        // Both outcomes are accepted, but a refusal must carry the message for damaged data. An
        // exception of another type is not caught here and fails the test.
        try {
            taken = TakeScrapFromClipboard();
        } catch (const QSException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
            continue;
        }
        ASSERT_NE(taken, nullptr);
        // The first rewrite is the reference and not the image from the table, because reading may
        // settle odd values. From then on a further read and write must change nothing.
        const std::string once = Written(*taken, GetAVScrapClipboardFormat());
        QSMemObject memory;
        memory.Write(once.data(), static_cast<std::int32_t>(once.size()));
        QSAVScrapText again;
        again.ReadFlavor(GetAVScrapClipboardFormat(), memory);
        EXPECT_EQ(Written(again, GetAVScrapClipboardFormat()), once);
    }
}
