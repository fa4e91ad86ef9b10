// The clipboard: data sizes, which readers check before they copy another program's data, and formats made only when read.
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(Clipboard, DataSizeIsKnownBeforeTheDataIsCopied)
{
    const unsigned format = user::RegisterClipboardFormat("Clipboard size test");
    ASSERT_TRUE(user::EmptyClipboard());
    EXPECT_FALSE(user::GetClipboardDataSize(format).has_value());
    EXPECT_FALSE(user::GetClipboardDataSize(user::CF_TEXT).has_value());

    ASSERT_TRUE(user::SetClipboardData(format, std::string("a\0b", 3)));
    EXPECT_EQ(user::GetClipboardDataSize(format), 3u);
    EXPECT_FALSE(user::GetClipboardDataSize(user::CF_TEXT).has_value());

    // Text counts the bytes it travels as between programs, UTF-8, as another program's text
    // on X11 is counted: a paste takes or refuses it as it would from another program, and a
    // drop as a paste. Never fewer than the bytes it becomes.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    const auto size = user::GetClipboardDataSize(user::CF_TEXT);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, 10u);
    EXPECT_GE(*size, user::GetClipboardData(user::CF_TEXT)->size());
    EXPECT_EQ(user::TakeClipboardData(user::CF_TEXT, 9).result, user::ClipboardTake::TooLarge);
    const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, 10);
    EXPECT_EQ(taken.result, user::ClipboardTake::Taken);
    EXPECT_EQ(taken.bytes, "caf\xE9 ?");
}

// A format put for later is made once, at the first read, and never by a question
// about what the clipboard holds nor by another format added beside it.
TEST(Clipboard, AFormatPutForLaterIsMadeAtTheFirstRead)
{
    const unsigned format = user::RegisterClipboardFormat("Clipboard later test");
    const unsigned other = user::RegisterClipboardFormat("Clipboard later test, other");
    int formatRenders = 0;
    int textRenders = 0;
    ASSERT_TRUE(user::EmptyClipboard());
    ASSERT_TRUE(user::SetClipboardDataLater(format, [&] {
        ++formatRenders;
        return std::string("x\0y", 3);
    }));
    ASSERT_TRUE(user::SetClipboardDataLater(user::CF_TEXT, [&] {
        ++textRenders;
        return std::string("caf\xe9 \x93ok\x94");
    }));
    ASSERT_TRUE(user::SetClipboardData(other, "now"));

    EXPECT_TRUE(user::IsClipboardFormatAvailable(format));
    EXPECT_TRUE(user::IsClipboardFormatAvailable(user::CF_TEXT));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasText());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats().size(), 3);
    EXPECT_EQ(formatRenders, 0);
    EXPECT_EQ(textRenders, 0);

    EXPECT_EQ(user::GetClipboardDataSize(format), 3u);
    EXPECT_EQ(user::GetClipboardData(format), std::string("x\0y", 3));
    EXPECT_EQ(user::GetClipboardData(other), "now");
    EXPECT_EQ(textRenders, 0);
    // Another program reads Unicode text; this program reads its Windows-1252 bytes back.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café “ok”"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain"), QByteArray("café “ok”"));
    EXPECT_EQ(user::GetClipboardData(user::CF_TEXT), "caf\xe9 \x93ok\x94");
    // Copying the content for a format added after the first reads keeps what was made.
    ASSERT_TRUE(user::SetClipboardData(other, "again"));
    EXPECT_EQ(user::GetClipboardData(format), std::string("x\0y", 3));
    EXPECT_EQ(formatRenders, 1);
    EXPECT_EQ(textRenders, 1);

    ASSERT_TRUE(user::EmptyClipboard());
    EXPECT_FALSE(user::IsClipboardFormatAvailable(format));
    EXPECT_FALSE(user::GetClipboardData(user::CF_TEXT).has_value());
}

TEST(Clipboard, AFormatThatCannotBePutForLaterLeavesTheClipboard)
{
    const unsigned format = user::RegisterClipboardFormat("Clipboard later test");
    ASSERT_TRUE(user::EmptyClipboard());
    ASSERT_TRUE(user::SetClipboardData(format, "kept"));
    EXPECT_FALSE(user::SetClipboardDataLater(0xBEEF, [] { return std::string("unknown format"); }));
    EXPECT_FALSE(user::SetClipboardDataLater(format, nullptr));
    EXPECT_EQ(user::GetClipboardData(format), "kept");

    // A renderer that fails gives empty data to the reader rather than an exception
    // thrown through the event loop that asked for it.
    ASSERT_TRUE(user::SetClipboardDataLater(format, []() -> std::string { throw std::runtime_error("no memory"); }));
    EXPECT_EQ(user::GetClipboardData(format), "");
}
