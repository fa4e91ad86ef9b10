// Clipboard data from elsewhere: whatever bytes or text lie there come back whole in a memory object,
// and a damaged object image taken from it reads or fails with "Corrupted file".
#include "Clipboard.h"
#include "MutationSweep.h"
#include "QSTypeCode.h"
#include "QWClipboard.h"
#include "StreamSamples.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

using namespace streamtest;

namespace {

} // namespace

// Fills the clipboard as another program might and checks what is read back. Damaged images of a
// sample object are stored raw, fetched into a memory object and read through a stream; Unicode
// text is set through Qt and fetched as Windows-1252 bytes. The clipboard is shared state, so it
// is emptied before each case and at the end.
TEST(QWClipboardRobustness, DamagedObjectImagesFromTheClipboardReadOrAreCorrupted)
{
    RegisterShape();
    const QSTypeCode native = QWClipboard::RegisterFormat("Tavrin AV 1");
    const std::string sample = WriteBinary(MakeSample());
    testsupport::ForEachMutation(
        sample,
        [&](const std::string& name, const std::string& bytes) {
            SCOPED_TRACE(name);
            // Put there as another program would: raw bytes under the format.
            ASSERT_TRUE(user::EmptyClipboard());
            ASSERT_TRUE(user::SetClipboardData(static_cast<unsigned>(native.GetCode()), bytes));
            const std::unique_ptr<QSMemObject> memory = QWClipboard::GetMemObject(native);
            // Comparing the bytes first separates an error in the transfer from one in the reader.
            // A failed ASSERT inside a lambda returns from that call only, not from the whole
            // test.
            ASSERT_EQ(Contents(*memory), bytes);
            try {
                QSIStream in(*memory);
                Everything read;
                // Some damage still reads as an object, which is accepted; an exception of another
                // type is not caught here and fails the test.
                in.ReadObject(read);
            } catch (const QSException& e) {
                EXPECT_EQ(e.GetMessage(), "Corrupted file");
            }
        },
        400);
    QWClipboard::Empty();
}

TEST(QWClipboardRobustness, ForeignTextBecomesWindows1252Bytes)
{
    const QSTypeCode text(user::CF_TEXT);
    struct Row {
        const char* name;
        QString put;
        std::string want;
    };
    // A character without a Windows-1252 code becomes one question mark, and a surrogate pair
    // counts as one character, so U+1F600 gives a single mark. The NUL row passes its length, 3,
    // since the expected string would otherwise end at the first NUL.
    const Row rows[] = {
        {"empty text", QString(), ""},
        {"NUL characters", QString(QChar(0)) + "a" + QChar(0), std::string("\0a\0", 3)},
        {"characters the code page lacks", QStringLiteral("\u4E2D\u20AC\u2019"), "?\x80\x92"},
        {"a character beyond the basic plane", QString::fromUcs4(U"\U0001F600"), "?"},
        {"a lone high surrogate", QString(QChar(0xD800)) + "x", "?x"},
        {"a lone low surrogate", QString(QChar(0xDC00)), "?"},
        {"a non-character", QString(QChar(0xFFFF)), "?"},
        {"a long text", QString(100000, QChar('w')), std::string(100000, 'w')},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWClipboard::Empty();
        QGuiApplication::clipboard()->setText(r.put);
        const std::unique_ptr<QSMemObject> memory = QWClipboard::GetMemObject(text);
        EXPECT_EQ(memory->GetPosition(), 0);
        EXPECT_EQ(Contents(*memory), r.want);
    }
    QWClipboard::Empty();
}
