// Tests of the keyboard shortcut table: the "Shct" bytes, damaged values, the stored table at start-up, and key edits.
#include "CmdUI.h"
#include "MutationSweep.h"
#include "QWRegistryStreamIMP.h"
#include "QWShortcutTable.h"
#include "RegistryStore.h"
#include "ToolbarTestSupport.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace toolbartest;
using mfc::Accel;

namespace {

// The tests take the shortcut table from its bytes up to the running menus. EncodeShortcutImage
// and DecodeShortcutImage are checked as plain functions, then the conversions between
// accelerators, text and Qt keys. QWShortcutTable starts with the frame's entries, edits them and
// keeps them in the registry as such an image, which ApplyStoredShortcuts puts on the frame's
// actions. The fixture reads and writes the registry value directly, so that saving and loading
// are each checked against the bytes and not just against each other.
constexpr std::uint8_t kCtrl = mfc::FVIRTKEY | mfc::FCONTROL;

// Appends byte by byte, so zeros in the middle survive; a string built from a literal would end at
// the first zero. Taking int lets values above 0x7F be listed without a narrowing error.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

const std::vector<Accel> kThree = {{kCtrl, 'C', 57634}, {mfc::FVIRTKEY | mfc::FSHIFT, 0x2E, 57635}, {kCtrl, '1', 157}};

TEST(ShortcutImage, ThreeShortcutsTakeTwentySixBytes)
{
    const std::string image = EncodeShortcutImage(kThree);
    // Eight bytes come first: the magic, a 16-bit version 1 and a 16-bit count 3. Each record then
    // takes six: flags, a zero, the key and the command, low byte first. Command 57634 is 0xE122
    // and so is stored as 22 E1. 8 + 3 * 6 = 26.
    EXPECT_EQ(image, std::string("MACR") + Bytes({1, 0, 3, 0}) + Bytes({0x09, 0, 0x43, 0, 0x22, 0xE1}) +
                         Bytes({0x05, 0, 0x2E, 0, 0x23, 0xE1}) + Bytes({0x09, 0, 0x31, 0, 157, 0}));
    std::vector<Accel> read;
    ASSERT_TRUE(DecodeShortcutImage(image, read));
    EXPECT_EQ(read, kThree);
}

TEST(ShortcutImage, LargeTablesStoreTheirCountInThirtyTwoBits)
{
    struct Row {
        std::size_t entries;
        std::string countBytes;
    };
    // FF FF in the 16-bit count announces a 32-bit count after it, so 65534 is the largest short
    // count and 65535 itself already needs the long form. 70000 is 0x11170, stored as 70 11 01 00.
    const Row rows[] = {
        {65534, Bytes({0xFE, 0xFF})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 1, 0})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entries);
        const std::vector<Accel> table(r.entries, Accel{kCtrl, 'Q', 1});
        const std::string image = EncodeShortcutImage(table);
        EXPECT_EQ(image.substr(6, r.countBytes.size()), r.countBytes);
        // The long form adds four bytes: 65534 entries give 6 + 2 + 393204 = 393212 bytes, 65535
        // give 6 + 6 + 393210 = 393222.
        EXPECT_EQ(image.size(), 6 + r.countBytes.size() + 6 * r.entries);
        std::vector<Accel> read;
        ASSERT_TRUE(DecodeShortcutImage(image, read));
        EXPECT_EQ(read.size(), r.entries);
    }
}

TEST(ShortcutImage, DamagedImagesLeaveTheTableAsItWas)
{
    const std::string valid = EncodeShortcutImage(kThree);
    struct Row {
        const char* name;
        std::string image;
    };
    // The offsets cut valid at its field borders: from 4 the magic is gone, from 6 the version
    // too, and from 8 just the 18 record bytes remain. The last row claims 0x7FFFFFFF records; at
    // six bytes each that is 12884901882, which would wrap in a 32-bit size check.
    const Row rows[] = {
        {"empty", ""},
        {"shorter than the magic", "MAC"},
        {"wrong magic", "MACX" + valid.substr(4)},
        {"version 2", "MACR" + Bytes({2, 0}) + valid.substr(6)},
        {"version 0", "MACR" + Bytes({0, 0}) + valid.substr(6)},
        {"no count", "MACR" + Bytes({1, 0})},
        {"a count beyond the records", "MACR" + Bytes({1, 0, 4, 0}) + valid.substr(8)},
        {"cut inside a record", valid.substr(0, valid.size() - 1)},
        {"the big count without its value", "MACR" + Bytes({1, 0, 0xFF, 0xFF, 1})},
        {"a big count beyond the records", "MACR" + Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + valid.substr(8)},
    };
    const std::vector<Accel> before = {{kCtrl, 'Z', 57643}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts with an entry that no image holds, so a decoder that cleared or partly filled the
        // table before failing would show.
        std::vector<Accel> table = before;
        EXPECT_FALSE(DecodeShortcutImage(r.image, table));
        EXPECT_EQ(table, before);
    }
    // Bytes after the last record are not the table's.
    std::vector<Accel> table;
    EXPECT_TRUE(DecodeShortcutImage(valid + "xyz", table));
    EXPECT_EQ(table, kThree);
}

TEST(ShortcutImage, EveryCutOfAnImageIsRefused)
{
    // The count of 3 asks for all 18 record bytes, so even a cut at a record's border must fail,
    // while surplus bytes are accepted.
    testsupport::ForEachTruncation(EncodeShortcutImage(kThree), [](const std::string& name, const std::string& bytes) {
        SCOPED_TRACE(name);
        std::vector<Accel> table;
        EXPECT_FALSE(DecodeShortcutImage(bytes, table));
    });
}

TEST(Accelerators, KeysAsTextAndBackToQtKeys)
{
    struct Row {
        Accel accel;
        const char* text;
    };
    const Row rows[] = {
        {{kCtrl, 'C', 1}, "Ctrl+C"},
        {{mfc::FVIRTKEY | mfc::FSHIFT, 0x2E, 1}, "Shift+Del"},
        {{kCtrl, 0x2D, 1}, "Ctrl+Ins"},
        {{kCtrl | mfc::FSHIFT, '1', 1}, "Ctrl+Shift+1"},
        {{mfc::FVIRTKEY, 0x74, 1}, "F5"},
        {{mfc::FVIRTKEY | mfc::FALT, 0x73, 1}, "Alt+F4"},
        {{mfc::FVIRTKEY, 0x21, 1}, "PgUp"},
        {{kCtrl, 0xBB, 1}, "Ctrl+="},
        {{mfc::FVIRTKEY, 0x0D, 1}, "Return"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(mfc::GetAccelText(r.accel), r.text);
        Accel back;
        // The command is not part of a Qt key and is passed in. Each row uses command 1, so the
        // whole accelerator can be compared, flags included.
        ASSERT_TRUE(mfc::AccelFromQtKey(mfc::AccelToQtKey(r.accel), 1, back));
        EXPECT_EQ(back, r.accel);
    }
    // Zero is the answer for a virtual key without a Qt counterpart.
    EXPECT_EQ(mfc::AccelToQtKey({mfc::FVIRTKEY, 0xFF, 1}), 0);
    // Without FVIRTKEY the key is a character code: control character 3 is the third letter, C.
    EXPECT_EQ(mfc::GetAccelText({0, 3, 1}), "Ctrl+C");  // a character accelerator, Control-C
}

class QWShortcutTableTest : public ToolbarTest {
protected:
    // Puts raw bytes where the table looks for them, damaged ones included, which Save could not
    // produce. The key has to exist before the value is set.
    static void StoreImage(const std::string& image)
    {
        registry::RegistryStore registry(TestFolders().registryFile);
        ASSERT_TRUE(registry.CreateKey(QWRegistryStreamIMP::GetObjectsKeyPath()));
        ASSERT_TRUE(registry.SetValue(QWRegistryStreamIMP::GetObjectsKeyPath(), "Shct",
                                      registry::RegistryValue::FromBinary(image)));
    }
    static std::string StoredImage()
    {
        registry::RegistryValue value;
        registry::RegistryStore(TestFolders().registryFile)
            .QueryValue(QWRegistryStreamIMP::GetObjectsKeyPath(), "Shct", value);
        return value.bytes;
    }
};

TEST_F(QWShortcutTableTest, SavedTablesLoadBack)
{
    QWShortcutTable table(frame.accelerators);
    EXPECT_EQ(table.GetEntries(), frame.accelerators.GetEntries());
    table.SetEntries(kThree);
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(StoredImage(), EncodeShortcutImage(kThree));

    // A new table begins with the frame's entries, so kThree can come only from the registry.
    QWShortcutTable again(frame.accelerators);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetEntries(), kThree);
}

TEST_F(QWShortcutTableTest, WithoutAUsableStoredTableTheFramesShortcutsStay)
{
    const std::vector<Accel> frameKeys = frame.accelerators.GetEntries();
    // An empty table would make the checks for unchanged entries below mean nothing.
    ASSERT_FALSE(frameKeys.empty());
    // The empty string stands for no stored value at all; the other two are a version 2 image
    // without records and bytes without the magic.
    for (const std::string& image : {std::string(), "MACR" + Bytes({2, 0, 0, 0}), std::string("garbage")}) {
        SCOPED_TRACE(image);
        // Clears what the pass before stored, so each image is judged alone.
        ResetTestFolders();
        if (!image.empty())
            StoreImage(image);
        QWShortcutTable table(frame.accelerators);
        EXPECT_FALSE(table.Load());
        EXPECT_EQ(table.GetEntries(), frameKeys);
        EXPECT_FALSE(ApplyStoredShortcuts(frame.accelerators));
        EXPECT_EQ(frame.accelerators.GetEntries(), frameKeys);
    }
}

TEST_F(QWShortcutTableTest, TheStoredTableIsTheFramesFromStartUp)
{
    QMenu* file = frame.window.menuBar()->addMenu("&File");
    QAction* newItem = file->addAction("&New\tCtrl+N");
    // Stored keys find their menu item by this id, so it is set before the accelerators are
    // installed.
    mfc::SetCommandId(*newItem, kNew);
    frame.accelerators.Install();
    EXPECT_EQ(newItem->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(newItem->text(), "&New");

    // The stored table replaces the old keys and adds nothing to them: Ctrl+N is not in it and is
    // gone from the item afterwards. The two keys for kNew arrive in table order.
    StoreImage(EncodeShortcutImage({{kCtrl, 'M', kNew}, {kCtrl | mfc::FSHIFT, 'N', kNew}, {kCtrl, 'K', 34825}}));
    ASSERT_TRUE(ApplyStoredShortcuts(frame.accelerators));
    EXPECT_EQ(newItem->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+M"), QKeySequence("Ctrl+Shift+N")}));
    // A command without a menu item still has its key.
    bool found = false;
    // With no menu item to carry it, the key sits on an action of the window itself.
    for (QAction* action : frame.window.actions())
        found = found || (mfc::GetCommandId(*action) == 34825 && action->shortcut() == QKeySequence("Ctrl+K"));
    EXPECT_TRUE(found);
    // Applying stored keys must leave the initial table alone, since resetting goes back to it.
    EXPECT_EQ(frame.accelerators.GetInitial(), LoadDefaultAccelerators());
}

TEST_F(QWShortcutTableTest, AssigningRemovingAndResettingKeys)
{
    QWShortcutTable table(frame.accelerators);
    table.SetEntries({{kCtrl, 'B', kBold}});
    // The same key (FVIRTKEY and FNOINVERT aside) moves to the new command.
    table.Assign({mfc::FVIRTKEY | mfc::FNOINVERT | mfc::FCONTROL, 'B', kCut});
    EXPECT_EQ(table.GetEntries(), (std::vector<Accel>{{kCtrl, 'B', kCut}}));
    // Shift makes it a different key from Ctrl+B, so it is added and takes nothing away.
    table.Assign({kCtrl | mfc::FSHIFT, 'B', kBold});
    EXPECT_EQ(table.GetEntries().size(), 2u);
    table.Remove(0);
    // Index 5 is past the single entry left and must change nothing.
    table.Remove(5);
    EXPECT_EQ(table.GetEntries(), (std::vector<Accel>{{kCtrl | mfc::FSHIFT, 'B', kBold}}));
    table.ResetToInitial();
    EXPECT_EQ(table.GetEntries(), LoadDefaultAccelerators());
}

} // namespace
