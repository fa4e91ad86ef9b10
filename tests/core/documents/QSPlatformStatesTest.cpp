// The page-format and window-state records: their exact bytes, what a reader ignores and what it refuses.
#include "PersistenceTestHelpers.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSPageFormatState.h"
#include "QSWindowState.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Bool;
using testsupport::Contents;
using testsupport::Fill;
using testsupport::Framed;
using testsupport::Int32;
using testsupport::WriteBinary;

// Compares the bytes that two state records write with records built by hand, then reads such
// records back, including foreign, incomplete and overlong ones. This helper puts the bytes in a
// memory object and reads one object from them; an exception thrown while reading passes on to the
// caller. The bytes must already be framed.
template <class T>
void ReadFramed(const std::string& bytes, T& object)
{
    QSMemObject memory;
    Fill(memory, bytes);
    QSIStream in(memory);
    in.ReadObject(object);
}

QSPageFormatState StateOf(const std::string& bytes)
{
    QSPageFormatState state;
    state.SetBytes(bytes);
    return state;
}

} // namespace

TEST(QSWindowState, StoresEdgesShowStateAndFlag)
{
    const QSWindowState state(kWindowShowMaximized, QSRect(10, 20, 300, 200), true);
    // Edges are stored, not sizes: right is 10 + 300 = 310 and bottom is 20 + 200 = 220.
    const std::string bytes = Int32(10) + Int32(20) + Int32(310) + Int32(220) + Int32(1) + Bool(true);
    EXPECT_EQ(WriteBinary(state), Framed(bytes));

    QSWindowState read;
    ReadFramed(Framed(bytes), read);
    EXPECT_EQ(read, state);
}

TEST(QSWindowState, FarApartEdgesReadWithoutOverflow)
{
    // The width would be 4294967295, more than a signed 32-bit number holds, so only left and the
    // height, 5 - 0, are checked.
    const std::string bytes = Int32(INT32_MIN) + Int32(0) + Int32(INT32_MAX) + Int32(5) + Int32(0) + Bool(false);
    QSWindowState read;
    ReadFramed(Framed(bytes), read);
    EXPECT_EQ(read.GetRect().left, INT32_MIN);
    EXPECT_EQ(read.GetRect().height, 5);
}

TEST(QSPageFormatState, ValidStateStoresTagVersionLengthAndBytes)
{
    const QSPageFormatState state = StateOf("SETUP");
    const std::string bytes = Int32(50629) + Int32(0) + Int32(5) + "SETUP";
    EXPECT_EQ(WriteBinary(state), Framed(bytes));

    QSPageFormatState read;
    ReadFramed(Framed(bytes), read);
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.GetBytes(), "SETUP");
}

TEST(QSPageFormatState, EmptyStateLeavesNoTrace)
{
    EXPECT_EQ(WriteBinary(QSPageFormatState()), Framed(""));
    QSPageFormatState read;
    ReadFramed(Framed(""), read);
    EXPECT_FALSE(read.IsValid());
}

TEST(QSPageFormatState, RecordsItIgnores)
{
    struct Row {
        const char* name;
        std::string record;
    };
    // The first row is well formed apart from its tag. The others carry the right tag but cannot
    // be taken for a later reason; the last one ends before the version.
    const Row rows[] = {
        {"foreign tag", Int32(1234) + Int32(0) + Int32(4) + "ABCD"},
        {"another version", Int32(50629) + Int32(1) + Int32(8) + "ABCDEFGH"},
        {"no bytes", Int32(50629) + Int32(0) + Int32(0)},
        {"negative length", Int32(50629) + Int32(0) + Int32(-3)},
        {"tag only", Int32(50629)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSPageFormatState fresh;
        ReadFramed(Framed(r.record), fresh);
        EXPECT_FALSE(fresh.IsValid());
        EXPECT_EQ(WriteBinary(fresh), Framed(""));

        // A state that was valid is left alone by a foreign tag and made
        // invalid by a record of its own tag it cannot take.
        QSPageFormatState held = StateOf("KEEP");
        ReadFramed(Framed(r.record), held);
        // The tag is the record's first four bytes, so only the first row counts as foreign and
        // leaves KEEP valid.
        const bool foreign = r.record.substr(0, 4) != Int32(50629);
        EXPECT_EQ(held.IsValid(), foreign);
    }
}

TEST(QSPageFormatState, LengthBeyondTheRecordIsCorrupted)
{
    // SHORT has five bytes, so 6 is just one too many, while INT32_MAX would overflow a check that
    // adds it to a position.
    for (const std::int32_t length : {6, 100, INT32_MAX}) {
        SCOPED_TRACE(length);
        QSPageFormatState state = StateOf("KEEP");
        testsupport::ExpectCorrupted(
            [&] { ReadFramed(Framed(Int32(50629) + Int32(0) + Int32(length) + "SHORT"), state); });
        EXPECT_EQ(state.GetBytes(), "KEEP") << "a refused record changes nothing";
    }
}
