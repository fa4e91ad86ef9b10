// Tests of the font substitution table: mapping, the alternate-font question and the stored "FmaP" form.
#include "PersistenceTestHelpers.h"
#include "QSAltFontDialog.h"
#include "QSFontMappingMgr.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A manager over a fixed set of installed fonts.
class TestMappingMgr : public QSFontMappingMgr {
public:
    explicit TestMappingMgr(std::set<std::string> installed) : mInstalled(std::move(installed)) {}
    std::set<std::string> mInstalled;

protected:
    // The set compares names byte by byte, so a name in another case counts as not installed.
    bool IsFontInstalled(const std::string& name) const override { return mInstalled.count(name) != 0; }
};

class ScriptedDialog : public QSAltFontDialog {
public:
    ScriptedDialog(std::int32_t result, std::string choice) : mResult(result), mChoice(std::move(choice)) {}
    std::int32_t DoModal() override { return mResult; }
    std::string GetChosenFontName() const override { return mChoice; }

private:
    std::int32_t mResult;
    std::string mChoice;
};

// No test passes this factory to a manager; the questions reach it because it exists, and the
// non-interactive test checks that GetInstance gives null when there is none. The answer is copied
// into each dialog as it is made, so changing result or choice between two calls affects the next
// question, not an earlier one.
class ScriptedDialogFactory : public QSAltFontDialogFactory {
public:
    std::unique_ptr<QSAltFontDialog> NewAltFontDialog(const std::string& prompt, const std::string& proposed) override
    {
        prompts.push_back(prompt);
        // Overwritten by each question, while prompts keeps them all and so also serves as the
        // count of questions.
        lastProposed = proposed;
        return std::make_unique<ScriptedDialog>(result, choice);
    }
    std::int32_t result = QSAltFontDialog::kOK;
    std::string choice = "Arial";
    std::vector<std::string> prompts;
    std::string lastProposed;
};

using testsupport::Contents;
using testsupport::Int32;

// Keeps the order of the table, so comparing two results checks the order of the entries as well
// as their names.
std::vector<std::pair<std::string, std::string>> Pairs(const QSFontMappingMgr& manager)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const QSFontMapObject& entry : manager.GetTable())
        pairs.emplace_back(entry.GetRequested(), entry.GetSubstitute());
    return pairs;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(QSFontMappingMgr, MapsWithoutAskingWhileDrawing)
{
    TestMappingMgr manager({"Courier New", "Times New Roman", "Arial"});
    ScriptedDialogFactory dialogs;  // installed, yet drawing must never ask
    struct Row {
        const char* name;
        const char* requested;
        const char* want;
    };
    // Three ways to an answer besides the installed name itself: "Courier" falls to Courier New
    // since Courier Tavrin is not in the installed set, "Times" goes through its table entry, and
    // "courier" and "Helvetica" match nothing and end at Arial.
    const Row rows[] = {
        {"installed name unchanged", "Arial", "Arial"},
        {"Courier goes to Courier New without Courier Tavrin", "Courier", "Courier New"},
        {"table entry with installed substitute", "Times", "Times New Roman"},
        {"lower-case courier is not the alias", "courier", "Arial"},
        {"unknown font takes the default", "Helvetica", "Arial"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(manager.MapFont(r.requested), r.want);
    }
    EXPECT_TRUE(dialogs.prompts.empty());
    // The Courier entry is still there although its substitute is not installed: answering with
    // Courier New did not cost the table its entry.
    EXPECT_EQ(Pairs(manager), (PairList{{"Courier", "Courier Tavrin"}, {"Times", "Times New Roman"},
                                        {"Geneva", "Times New Roman"}}))
        << "nothing recorded, nothing dropped but what was looked up";
}

TEST(QSFontMappingMgr, CourierTavrinWinsWhenInstalled)
{
    // Both candidates are installed, so the answer shows which one is preferred.
    TestMappingMgr manager({"Courier New", "Courier Tavrin"});
    EXPECT_EQ(manager.MapFont("Courier"), "Courier Tavrin");
}

TEST(QSFontMappingMgr, SubstituteThatIsGoneIsDroppedAndLaterEntriesAreNotTried)
{
    TestMappingMgr manager({"Arial", "Verdana"});
    manager.AddSubstitution("Helvetica", "Gone Sans");
    manager.AddSubstitution("Helvetica", "Verdana");
    std::string name = "Helvetica";
    // A new table holds three default entries, so the two added make five. The first call meets
    // "Gone Sans", removes that entry and gives up, leaving four; Verdana is found only by the
    // second call.
    EXPECT_FALSE(manager.FindSubstitute(name));
    // The argument is both input and output: left alone on failure, replaced by the substitute on
    // success.
    EXPECT_EQ(name, "Helvetica");
    EXPECT_EQ(manager.GetTable().size(), 4u) << "first Helvetica entry removed";
    EXPECT_TRUE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "Verdana");
}

TEST(QSFontMappingMgr, AskingWhenADocumentOpens)
{
    TestMappingMgr manager({"Arial", "Verdana"});
    ScriptedDialogFactory dialogs;
    dialogs.choice = "Verdana";

    EXPECT_EQ(manager.MapFontAskingUser("Helvetica"), "Verdana");
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0], "The font \"Helvetica\" is used in this document, but is not available on this "
                                  "system. Please choose an alternate font for substitution.");
    EXPECT_EQ(dialogs.lastProposed, "Arial");
    EXPECT_EQ(manager.MapFont("Helvetica"), "Verdana") << "remembered";
    EXPECT_EQ(manager.MapFontAskingUser("Helvetica"), "Verdana");
    EXPECT_EQ(dialogs.prompts.size(), 1u) << "not asked again";

    dialogs.result = QSAltFontDialog::kCancel;
    // On a cancel the answer is the font that was proposed, not the dialog's choice, which is
    // still Verdana.
    EXPECT_EQ(manager.MapFontAskingUser("Chicago"), "Arial");
    EXPECT_EQ(manager.GetTable().back().GetRequested(), "Helvetica") << "a cancelled question records nothing";

    dialogs.result = QSAltFontDialog::kOK;
    manager.AskForMissingFonts({"Monaco", "Arial", "Monaco", "Chicago"});
    // Two questions came before, for Helvetica and the cancelled Chicago. The list adds two:
    // Monaco once despite being named twice, and Chicago again because the cancel recorded
    // nothing. Arial is installed and raises none.
    EXPECT_EQ(dialogs.prompts.size(), 4u) << "each missing name once";
}

TEST(QSFontMappingMgr, NobodyIsAskedInANonInteractiveRun)
{
    TestMappingMgr manager({"Arial"});
    // A fatal check: with a factory left over from elsewhere, the expectations below would be
    // testing something else.
    ASSERT_EQ(QSAltFontDialogFactory::GetInstance(), nullptr);
    EXPECT_EQ(manager.MapFontAskingUser("Helvetica"), "Arial");
    EXPECT_EQ(manager.GetTable().size(), 3u);
}

TEST(QSFontMappingMgr, StoredFormBytes)
{
    {
        // Each size in the image counts the bytes after it, not itself. The pair takes 4 + 1 for
        // "A" and 4 + 5 for "Arial", which is 14; the whole takes 4 for the count, 4 for the
        // pair's size and those 14, which is 22.
        TestMappingMgr one({});
        // Replace the defaults by one pair through the stream form itself.
        const std::string image = Int32(4 + 4 + 14) + Int32(1) + Int32(14) + Int32(1) + "A" + Int32(5) + "Arial";
        QSMemObject memory;
        testsupport::Fill(memory, image);
        QSIStream in(memory);
        one.ReadFromStream(in);
        // Reading replaces the table: none of the three defaults is left beside the pair that was
        // read.
        EXPECT_EQ(Pairs(one), (PairList{{"A", "Arial"}}));

        QSMemObject written;
        QSOStream out(written);
        one.WriteToStream(out);
        EXPECT_EQ(Contents(written), image);
    }
}

TEST(QSFontMappingMgr, TableRoundTripsAndBadCountsAreRefused)
{
    TestMappingMgr manager({});
    manager.AddSubstitution("Helvetica", "Arial");
    // A pair of empty strings has to survive too, as two strings of length zero.
    manager.AddSubstitution("", "");
    QSMemObject memory;
    {
        QSOStream out(memory);
        out.WriteObject(manager);
    }
    TestMappingMgr read({});
    // Writing left the position at the end of the data, so it must go back to the start before
    // reading.
    memory.SetPosition(0);
    QSIStream in(memory);
    in.ReadObject(read);
    // The reading manager began with its own defaults, so equal tables also show that the five
    // stored pairs were not appended to them.
    EXPECT_EQ(Pairs(read), Pairs(manager));

    struct Row {
        const char* name;
        std::string image;
    };
    // The first image promises a million entries and ends right after the count. The second gives
    // a string length 15 below the largest 32-bit value with two bytes behind it, so a check that
    // added 16 or more to that length would overflow instead of refusing it.
    const Row rows[] = {
        {"count larger than the data", Int32(8) + Int32(1000000)},
        {"string longer than the data", Int32(16) + Int32(1) + Int32(8) + Int32(0x7FFFFFF0) + "ab"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestMappingMgr damaged({});
        QSMemObject bad;
        bad.Write(r.image.data(), static_cast<std::int32_t>(r.image.size()));
        bad.SetPosition(0);
        QSIStream badIn(bad);
        EXPECT_ANY_THROW(damaged.ReadFromStream(badIn));
        // Three is the number of default entries: a failed read must not leave a cleared or
        // half-filled table behind.
        EXPECT_EQ(damaged.GetTable().size(), 3u) << "the table is left as it was";
    }
}
