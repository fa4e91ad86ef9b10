// Tests of clipboard transfer of memory objects under the offscreen platform.
#include "PersistenceTestHelpers.h"
#include "QSMemObject.h"
#include "QSTypeCode.h"
#include "QWClipboard.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::Contents;

// Checks the round trip of memory objects through the clipboard, under a registered format and as
// plain text. Putting stores the bytes from the object's current position to its end, and getting
// returns a new object at position 0, so a caller sets the position before a put. Formats lie side
// by side until the clipboard is emptied, so each test empties it before its first put and at the
// end.
TEST(QWClipboard, RegisteredFormatRoundTripsTheBytesAfterThePosition)
{
    const QSTypeCode native = QWClipboard::RegisterFormat("Tavrin AV 1");
    EXPECT_EQ(QWClipboard::RegisterFormat("Tavrin AV 1"), native) << "one name, one format";
    const QSTypeCode other = QWClipboard::RegisterFormat("Tavrin 6.0");
    EXPECT_FALSE(other == native);

    QWClipboard::Empty();
    EXPECT_FALSE(QWClipboard::HasFormat(native));

    // The length is explicit because of the NUL inside: 4 + 1 + 4 + 2 bytes make 11.
    const std::string bytes("head\0body\x91\xff", 11);
    QSMemObject memory(0, 16);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Skips the first word, so 7 of the 11 bytes are transferred, beginning with the NUL.
    memory.SetPosition(4);
    QWClipboard::PutMemObject(native, memory);
    EXPECT_EQ(memory.GetPosition(), 4);

    EXPECT_TRUE(QWClipboard::HasFormat(native));
    EXPECT_FALSE(QWClipboard::HasFormat(other));
    const std::unique_ptr<QSMemObject> read = QWClipboard::GetMemObject(native);
    EXPECT_EQ(read->GetPosition(), 0);
    EXPECT_EQ(Contents(*read), bytes.substr(4));

    QWClipboard::Empty();
    EXPECT_FALSE(QWClipboard::HasFormat(native));
    EXPECT_EQ(QWClipboard::GetMemObject(native)->GetSize(), 0) << "an absent format gives an empty object";
}

TEST(QWClipboard, FormatsAccumulateUntilEmptied)
{
    const QSTypeCode native = QWClipboard::RegisterFormat("Tavrin AV 1");
    const QSTypeCode text(1);
    QWClipboard::Empty();

    QSMemObject elements;
    elements.Write("E", 1);
    elements.SetPosition(0);
    QWClipboard::PutMemObject(native, elements);
    QSMemObject plain;
    // The accented letter and the curly quotes, 0xE9, 0x93 and 0x94, lie outside ASCII, so they
    // come back unchanged only if both conversions use the same code page.
    plain.Write("caf\xe9 \x93quoted\x94", 13);
    plain.SetPosition(0);
    QWClipboard::PutMemObject(text, plain);

    EXPECT_TRUE(QWClipboard::HasFormat(native)) << "putting text keeps the native data";
    EXPECT_TRUE(QWClipboard::HasFormat(text));
    const std::unique_ptr<QSMemObject> readText = QWClipboard::GetMemObject(text);
    EXPECT_EQ(Contents(*readText), "caf\xe9 \x93quoted\x94") << "Windows-1252 survives the Unicode clipboard";
    QWClipboard::Empty();
}
