// Tests of the binary documents of releases 1.0 and 1.1: which opener takes a file, and the document an opened file gives.
#include "QSAVFileOpener_v1.h"

#include "DocumentTestSupport.h"
#include "FormatsTestSupport.h"
#include "OldDocumentWriter.h"
#include "QSAVFormatFactory.h"
#include "QSAVOpenerRegistry.h"
#include "QSException.h"

#include <gtest/gtest.h>

using namespace formatstest;
using namespace olddocument;
using Items = std::vector<std::string>;

namespace {

// The ids keep the order of the rules list, so a comparison checks the sorting of the rules as
// well as their presence.
std::vector<std::int32_t> FieldIDs(const QSAVFormat& format)
{
    std::vector<std::int32_t> ids;
    for (const auto& r : format.GetFieldRulesMgr().GetRulesList())
        ids.push_back(r->GetFieldID());
    return ids;
}

struct OldDocumentTest : ::testing::Test {
    // Returns the bytes of an old document with the shared old script and two formats. The header
    // decides which release it appears to be, and a test can pass another signature to spoil the
    // first word alone.
    std::string Fixture(const QSAVFileHeader& header, std::uint32_t signature = 0xFAFAFAFA)
    {
        QSAVDataMgr data;
        FillOldScript(data);
        std::vector<std::unique_ptr<QSAVFormat>> formats;
        formats.push_back(OldFormat(factory.CreateTwoColumnAVFormat()));
        formats.push_back(OldFormat(factory.CreateRadioTwoColumnFormat(), {kAVFieldHeader}));
        return WriteOldDocument(header, data, formats, signature);
    }

    modeltest::DocumentFixture fixture;
    // The factory is built from the fixture's metrics, so it must be declared after the fixture:
    // members are initialised in the order of their declaration.
    QSAVFormatFactory factory{fixture.metrics};
    Disk disk;
};

} // namespace

TEST_F(OldDocumentTest, EachReleaseHasItsOpener)
{
    // An opener wants the whole combination of versions: (2, 2, -1) is release 1.0 and (2, 3, 3)
    // is release 1.1, but the mixture (2, 3, -1) belongs to neither. Files too short to hold a
    // header must give a plain false, since an exception from CanOpen would fail the test.
    const struct {
        const char* name;
        std::string bytes;
        bool release10;
        bool release11;
    } rows[] = {
        {"release 1.0", Fixture(OldHeader(2, 2, -1)), true, false},
        {"release 1.1", Fixture(OldHeader(2, 3, 3)), false, true},
        {"view version of 1.1 with the file version of 1.0", Fixture(OldHeader(2, 3, -1)), false, false},
        {"another file type", [&] {
             QSAVFileHeader header = OldHeader(2, 2, -1);
             header.SetFileType("qsav");
             return Fixture(header);
         }(), false, false},
        // The file's own first word decides, not the program's constant.
        {"a file without the signature", Fixture(OldHeader(2, 2, -1), 0x12345678), false, false},
        {"too short for a header", "\xFA\xFA\xFA\xFA", false, false},
        {"empty", "", false, false},
        {"a native document", modeltest::SaveDocument(fixture.document), false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row is stored under the same name, so only the contents can make the answers
        // differ.
        const QSFile file = disk.Put("Promo.av", r.bytes);
        EXPECT_EQ(QSAVFileOpener_v1_0().CanOpen(file), r.release10);
        EXPECT_EQ(QSAVFileOpener_v1_1().CanOpen(file), r.release11);
    }
}

TEST_F(OldDocumentTest, Release10OpensUpgraded)
{
    const QSFile file = disk.Put("Promo.av", Fixture(OldHeader(2, 2, -1)));
    // A failed open has to end the test here, because the checks below index into the items and
    // formats it should have produced.
    ASSERT_EQ(QSAVFileOpener_v1_0().Open(file, fixture.document), 1);
    QSAVDocument& document = fixture.document;

    // Tags became runs, every video starts a scene, the line break split its paragraph.
    QSAVDataMgr& data = document.GetDataMgr();
    // This is the complete list, without header items: what the new document held has given way to
    // the script of the file.
    EXPECT_EQ(Brief(data), (Items{"V*|INT. HALL", "C|ANNA", "D|Hello.", "D|How are you?", "V*|EXT. PARK"}));
    const QSAVStyleRunVector hall = data.GetItemAt(0).GetAllStyleRuns();
    ASSERT_EQ(hall.size(), 1u);
    // The range leaves out its end: in "INT. HALL" the characters 5 to 8 are "HALL", so the run
    // ends at 9.
    EXPECT_EQ(hall[0].GetRange(), QSGenericRange<int>(5, 9));
    EXPECT_EQ(hall[0].GetFontDesc().GetValidStyles(), kStyleBold);
    ASSERT_EQ(data.GetItemAt(4).GetAllStyleRuns().size(), 1u);
    EXPECT_EQ(data.GetItemAt(4).GetAllStyleRuns()[0].GetFontDesc().GetSize(), 18);
    // Fresh UniqueIDs from the stored counter replace the repeated ones; the split's new paragraph comes after.
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i)
        ids.push_back(data.GetItemAt(i).GetUniqueID());
    // The file holds four items, which get 40 to 43 in order, with "EXT. PARK" receiving 43.
    // Splitting the dialogue afterwards takes the next id, 44, for "How are you?", which stands
    // before "EXT. PARK" in the list. The ids therefore do not rise with the position.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{40, 41, 42, 44, 43}));

    // The file's two formats got the page-area rules they lacked, and only
    // those, sorted; reading added the two later built-in formats whole.
    const std::vector<QSAVFormat*> formats = document.GetFormats();
    std::vector<std::string> names;
    for (const QSAVFormat* format : formats)
        names.push_back(format->GetName());
    // The formats of the file keep their places at the front and the added ones follow. "Radio"
    // from the file and the built-in "Radio Format" are separate entries.
    EXPECT_EQ(names, (std::vector<std::string>{"Two-Column AV Format", "Radio", "Radio Format", "Linear Format"}));
    // The order expected of the rules is not the numeric order of their ids, so the sequence is
    // written out in full.
    EXPECT_EQ(FieldIDs(*formats[0]), (std::vector<std::int32_t>{4, 6, 7, 0, 1, 3, 2, 5}));
    // The radio format has no rule for field 0, and the upgrade must not give it one.
    EXPECT_EQ(FieldIDs(*formats[1]), (std::vector<std::int32_t>{4, 6, 7, 1, 3, 2, 5}));
    for (const QSAVFormat* format : formats) {
        SCOPED_TRACE(format->GetName());
        std::vector<std::int32_t> sorted = FieldIDs(*format);
        // adjacent_find compares neighbours only, so the ids are sorted first, in a copy. It
        // returns the end when no two are equal. The added formats are checked as well as those of
        // the file.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a field kind has two rules";
    }
    const QSAVFieldRulesMgr& rules = formats[0]->GetFieldRulesMgr();
    const auto* label = dynamic_cast<const QSAVTextFieldRules*>(rules.FindRulesByFieldID(kAVFieldHeaderLabel));
    // The cast gives null both when the rule is missing and when it is of another type, and the
    // lines below dereference it.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetFontSpec().GetStyle(), kStyleBold);
    EXPECT_EQ(label->GetFontSpec().GetName(), "Arial");
    EXPECT_EQ(rules.FindRulesByFieldID(kAVFieldHeaderEntry)->GetParentFieldID(), kAVFieldHeaderLabel);
    // Priorities do not follow the field ids: field 3 has priority 1, while fields 1 and 2 have 2
    // and 3.
    const std::pair<std::int32_t, std::int32_t> priorities[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}};
    for (const auto& [fieldID, priority] : priorities)
        EXPECT_EQ(rules.FindRulesByFieldID(fieldID)->GetElementPriority(), priority) << "field " << fieldID;
    const auto* video = dynamic_cast<const QSAVTextFieldRules*>(rules.FindRulesByFieldID(kAVFieldVideo));
    EXPECT_EQ(video->GetParagraphSpec().GetAlignment(), 0);

    EXPECT_EQ(fixture.platform.title, "Promo");
    // The upgraded document no longer matches the file it came from, so it counts as modified
    // straight after opening.
    EXPECT_TRUE(fixture.platform.modified);
}

TEST_F(OldDocumentTest, Release11OpensUpgraded)
{
    // The name has two points to show that the title loses only what follows the last one.
    const QSFile file = disk.Put("Promo.v1.av", Fixture(OldHeader(2, 3, 3)));
    ASSERT_EQ(QSAVFileOpener_v1_1().Open(file, fixture.document), 1);
    EXPECT_EQ(Brief(fixture.document.GetDataMgr()),
              (Items{"V*|INT. HALL", "C|ANNA", "D|Hello.", "D|How are you?", "V*|EXT. PARK"}));
    EXPECT_EQ(FieldIDs(*fixture.document.GetFormats()[0]), (std::vector<std::int32_t>{4, 6, 7, 0, 1, 3, 2, 5}));
    EXPECT_EQ(fixture.platform.title, "Promo.v1");
    EXPECT_TRUE(fixture.platform.modified);
}

// The program reads an older document over the last template: a file without
// a single script item must not show the template's script and header under
// the file's own name.
TEST_F(OldDocumentTest, AFileWithoutScriptItemsOpensAsANewScript)
{
    // Taken before the template's shot and header text go in, so it is the state the open must
    // bring back.
    const Items fresh = Brief(fixture.document.GetDataMgr());
    QSAVDataMgr& held = fixture.document.GetDataMgr();
    held.AppendItem(QSAVDataItem("V", "TEMPLATE SHOT", true));
    held.FindFirstItemOfType(kAVElementHeader).SetText("Template header");
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(OldFormat(factory.CreateTwoColumnAVFormat()));
    QSAVDataMgr empty;
    // The file has a format but no items, which makes the empty script the only thing out of the
    // ordinary.
    const QSFile file = disk.Put("Empty.av", WriteOldDocument(OldHeader(2, 3, 3), empty, formats));
    ASSERT_EQ(QSAVFileOpener_v1_1().Open(file, fixture.document), 1);
    EXPECT_EQ(Brief(fixture.document.GetDataMgr()), fresh);
    // The index is kept apart from the item list, so it is checked too: a new document has 14
    // label and entry pairs.
    EXPECT_EQ(fixture.document.GetHeaderItemIndex().GetPairCount(), 14);
    EXPECT_EQ(fixture.platform.title, "Empty");
}

TEST_F(OldDocumentTest, ADamagedFileLeavesTheDocumentAsItWas)
{
    const std::string whole = Fixture(OldHeader(2, 2, -1));
    const Items before = Brief(fixture.document.GetDataMgr());
    // The last cut removes just five bytes, so the damage shows only when nearly everything has
    // been read. The opener therefore cannot change the document until the reading has succeeded.
    // All cuts share one document, so a change made by an early one would also show in the later
    // ones.
    for (const std::size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 5}) {
        SCOPED_TRACE(cut);
        const QSFile file = disk.Put("Promo.av", whole.substr(0, cut));
        EXPECT_THROW(QSAVFileOpener_v1_0().Open(file, fixture.document), QSException);
        EXPECT_EQ(Brief(fixture.document.GetDataMgr()), before);
        EXPECT_FALSE(fixture.platform.modified);
    }
}

TEST_F(OldDocumentTest, TheRegistryOpensThemByTheirContents)
{
    const std::string whole = Fixture(OldHeader(2, 2, -1));
    const Items before = Brief(fixture.document.GetDataMgr());
    // A damaged file is one failure that names the file and keeps its cause.
    try {
        // Used directly, the opener throws a QSException; the registry must turn it into a
        // QSAVOpenException, the only type caught here. Anything else fails the test.
        QSAVOpenerRegistry(fixture.document).OpenFile(disk.Put("Damaged.av", whole.substr(0, whole.size() / 2)));
        ADD_FAILURE() << "a damaged file opened";
    } catch (const QSAVOpenException& e) {
        EXPECT_EQ(e.GetMessage(), "Could not open Damaged.av");
        EXPECT_EQ(e.GetCause(), "Corrupted file");
    }
    EXPECT_EQ(Brief(fixture.document.GetDataMgr()), before);

    // The extension plays no part.
    ASSERT_EQ(QSAVOpenerRegistry(fixture.document).OpenFile(disk.Put("Promo.txt", whole)), 1);
    EXPECT_EQ(Brief(fixture.document.GetDataMgr()),
              (Items{"V*|INT. HALL", "C|ANNA", "D|Hello.", "D|How are you?", "V*|EXT. PARK"}));
    EXPECT_EQ(fixture.platform.title, "Promo");
}
