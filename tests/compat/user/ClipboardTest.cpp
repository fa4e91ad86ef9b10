// The clipboard's data sizes, which readers check before they copy another program's data.
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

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

    // Text counts one byte for each UTF-16 unit, never fewer than it becomes.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    const auto size = user::GetClipboardDataSize(user::CF_TEXT);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, 7u);
    EXPECT_GE(*size, user::GetClipboardData(user::CF_TEXT)->size());
}
