// Tests of the opener registry and the XML document openers: which opener reads a file, titles, progress and failures.
#include "QSAVOpenerRegistry.h"

#include "DocumentTestSupport.h"
#include "DialogFactoryDouble.h"
#include "FormatsTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVFileOpener_v1.h"
#include "QSAVFormatFactory.h"
#include "QSAVNativeFileOpener.h"
#include "QSAVOpenProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSFileConverterOpener.h"
#include "PersistenceTestHelpers.h"
#include "QSMessage.h"
#include "XmlShapes.h"
#include "OldDocumentWriter.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;

using formatstest::Disk;

std::string Replace(std::string xml, const std::string& from, const std::string& to)
{
    const std::size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
}

// A saved document whose Video rules of the first format are justified (which the release-2.0 upgrade undoes).
std::string SavedDocument(bool asTemplate = false)
{
    DocumentFixture source;
    for (const auto& rules : source.document.GetFormats()[0]->GetFieldRulesMgr().GetRulesList()) {
        if (auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(rules.get()); body && body->GetFieldID() == 0) {
            QSAVParagraphSpec spec = body->GetParagraphSpec();
            spec.SetAlignment(3);
            body->SetParagraphSpec(spec);
        }
    }
    source.document.SetWriteAsTemplate(asTemplate);
    return SaveDocument(source.document);
}

std::int32_t VideoAlignment(QSAVDocument& document)
{
    for (const auto& rules : document.GetFormats()[0]->GetFieldRulesMgr().GetRulesList()) {
        if (rules->GetFieldID() == 0)
            return dynamic_cast<QSAVBodyTextFieldRules&>(*rules).GetParagraphSpec().GetAlignment();
    }
    return -1;
}

class RecordingProgress : public QSAVOpenProgressFactory {
public:
    class Shown : public QSAVOpenProgress {
    public:
        explicit Shown(Strings& log) : mLog(log) {}
        ~Shown() override { mLog.push_back("closed"); }

    private:
        Strings& mLog;
    };

    std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) override
    {
        log.push_back("shown " + title);
        return std::make_unique<Shown>(log);
    }

    Strings log;
};

// Records the range of every "Start Progress" posted while it lives.
class StartProgressRecorder : public QSObserver {
public:
    StartProgressRecorder()
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kStartProgress, nullptr);
    }
    ~StartProgressRecorder() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override
    {
        const auto* start = static_cast<const QSProgressMessages::QSStartProgressMessage*>(notification.message);
        ranges.push_back(start->GetTitle() + ":" + std::to_string(start->GetMinimum()) + "-" +
                         std::to_string(start->GetMaximum()));
    }
    Strings ranges;
};

} // namespace

TEST(QSAVOpenerRegistry, TheOpenerThatReadsAFile)
{
    struct Row {
        const char* name;
        std::string xml;
        std::int32_t result;
        std::int32_t firstUniqueID;  // -1: the document was not touched
        std::int32_t videoAlignment;
    };
    const std::string saved = SavedDocument();
    const Row rows[] = {
        // Renumbered once after the ids 0 to 29 of the file.
        {"release 2.5", saved, 1, 30, 3},
        // Renumbered by the opener and again by the upgrades, which also undo justification.
        {"release 2.0", Replace(saved, "<XMLVersion>25<", "<XMLVersion>20<"), 1, 60, 0},
        {"no XML version", Replace(saved, "<XMLVersion>25</XMLVersion>", ""), 1, 60, 0},
        {"data of a later release", Replace(saved, "<CompatibleDataVersion>15<", "<CompatibleDataVersion>16<"), 0,
         -1, 0},
        {"an older view version", Replace(saved, "<CompatibleViewVersion>15<", "<CompatibleViewVersion>14<"), 0, -1,
         0},
        {"another file type", Replace(saved, "<FileType>QSAV<", "<FileType>qsav<"), 0, -1, 0},
        {"not XML", "FADE IN:\r\n", 0, -1, 0},
        {"an empty file", "", 0, -1, 0},
        {"XML without a header", "<AV><ScriptData/></AV>", 0, -1, 0},
        // Damage is met by the parse after the header: the file is none of ours, as when it was parsed whole first.
        {"damaged after the header", Replace(saved, "</ScriptData>", "</Damaged>"), 0, -1, 0},
        {"damaged after the script", Replace(saved, "</AV>", "</AV><AV/>"), 0, -1, 0},
        {"release 2.0, damaged after the header",
         Replace(Replace(saved, "<XMLVersion>25<", "<XMLVersion>20<"), "</ScriptData>", "</Damaged>"), 0, -1, 0},
        {"of a later release, damaged after the header",
         Replace(Replace(saved, "<CompatibleDataVersion>15<", "<CompatibleDataVersion>16<"), "</ScriptData>", "</Damaged>"),
         0, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Disk disk;
        DocumentFixture f;
        RecordingDialogFactory alerts;
        f.platform.title = "before";
        QSAVOpenerRegistry registry(f.document);
        EXPECT_EQ(registry.OpenFile(disk.Put("Promo.qvx", r.xml)), r.result);
        EXPECT_TRUE(alerts.alerts.empty());
        const std::int32_t first = f.document.GetDataMgr().GetItemAt(0).GetUniqueID();
        if (r.firstUniqueID < 0) {
            EXPECT_EQ(first, 0);
            EXPECT_EQ(f.platform.title, "before");
            continue;
        }
        EXPECT_EQ(first, r.firstUniqueID);
        EXPECT_EQ(f.document.GetDataMgr().GetNextUniqueID(), r.firstUniqueID + 30);
        EXPECT_EQ(VideoAlignment(f.document), r.videoAlignment);
        EXPECT_EQ(f.platform.title, "Promo.qvx");
    }
}

// The tree an opener parsed to accept a file serves only the open of that file, once.
TEST(QSAVOpenerRegistry, AnOpenerReadsTheFileItIsGiven)
{
    const std::string saved = SavedDocument();
    Disk disk;
    const QSFile first = disk.Put("First.qvx", Replace(saved, "<Data>Agency<", "<Data>First<"));
    const QSFile second = disk.Put("Second.qvx", Replace(saved, "<Data>Agency<", "<Data>Second<"));
    struct Row {
        const char* name;
        const QSFile* accepted;  // none: Open without CanOpen
        const QSFile* opened;
        const char* label;
    };
    const Row rows[] = {
        {"accepted, then opened", &first, &first, "First"},
        {"another file opened than accepted", &first, &second, "Second"},
        {"opened without asking", nullptr, &second, "Second"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVFileOpener_v2_5 opener(nullptr);
        if (r.accepted) {
            EXPECT_TRUE(opener.CanOpen(*r.accepted));
        }
        // The second open of the same opener reads the file anew.
        for (int open = 0; open < 2; ++open) {
            DocumentFixture f;
            EXPECT_EQ(opener.Open(*r.opened, f.document), 1);
            EXPECT_EQ(f.document.GetDataMgr().GetItemAt(0).GetText(), r.label);
            EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
            EXPECT_EQ(f.platform.title, r.opened->GetName());
        }
    }
}

// A File Converter file cut in the middle of a record opens the records
// before the cut and says the file was incomplete; a whole file and a native
// document say nothing.
TEST(QSAVOpenerRegistry, AFileCutShortOpensWithAWordOfWhatWasLost)
{
    using formatstest::Int32;
    const std::string header = "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0);
    const auto text = [](const std::string& body) {
        return "FTXT" + Int32(static_cast<std::int32_t>(body.size()) + 4) + Int32(5) + body;
    };
    const std::string whole = header + text("Hello.\r") + text("Goodbye, then.\r");
    Disk disk;
    struct Row {
        const char* name;
        QSFile file;
        bool warned;
    };
    const Row rows[] = {
        {"a whole file", disk.Put("Whole.fcf", whole), false},
        {"cut in the middle of a record", disk.Put("Cut.fcf", whole.substr(0, whole.size() - 5)), true},
        {"cut after a record's length", disk.Put("Cut.fcf", header + text("Hello.\r") + "FTXT" + Int32(40)), true},
        {"a native document", disk.Put("Promo.qvx", SavedDocument()), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        QSAVOpenerRegistry registry(f.document);
        ASSERT_EQ(registry.OpenFile(r.file), 1);
        if (r.warned) {
            EXPECT_EQ(registry.GetReadWarning(), "\"Cut.fcf\" was incomplete: it ends in the middle of a paragraph, and "
                                                 "only the paragraphs before that were opened.");
            QSAVDataMgr& data = f.document.GetDataMgr();
            EXPECT_EQ(data.GetItemAt(data.GetItemCount() - 1).GetText(), "Hello.") << "the records before the cut";
        } else {
            EXPECT_EQ(registry.GetReadWarning(), "");
        }
    }
}

TEST(QSAVOpenerRegistry, OpenersInTheirOrder)
{
    DocumentFixture f;
    QSAVOpenerRegistry registry(f.document);
    const auto& openers = registry.GetOpeners();
    ASSERT_EQ(openers.size(), 5u);
    EXPECT_NE(dynamic_cast<QSAVFileOpener_v2_5*>(openers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<QSAVFileOpener_v2_0*>(openers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<QSFileConverterOpener*>(openers[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<QSAVFileOpener_v1_1*>(openers[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<QSAVFileOpener_v1_0*>(openers[4].get()), nullptr);
    Strings versions;
    for (const auto& opener : openers)
        versions.push_back(opener->GetVersionName());
    EXPECT_EQ(versions, (Strings{"1.5", "1.5", "unknown", "1.1", "1.0"}));
}

TEST(QSAVOpenerRegistry, TitlesOfDocumentsAndTemplates)
{
    const struct {
        const char* file;
        bool asTemplate;
        const char* title;
    } rows[] = {
        {"Promo.qvxt", true, "Untitled Promo"},
        {"Promo.long.qvxt", true, "Untitled Promo.long"},
        {"Promo", true, "Untitled Promo"},
        {"Promo.long.qvx", false, "Promo.long.qvx"},
        // The header says what a file is, not its name.
        {"Promo.qvxt", false, "Promo.qvxt"},
    };
    const std::string document = SavedDocument(false);
    const std::string stationery = SavedDocument(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        Disk disk;
        DocumentFixture f;
        QSAVOpenerRegistry registry(f.document);
        ASSERT_EQ(registry.OpenFile(disk.Put(r.file, r.asTemplate ? stationery : document)), 1);
        EXPECT_EQ(f.platform.title, r.title);
        EXPECT_EQ(f.document.IsOpenedFromTemplate(), r.asTemplate);
    }
}

TEST(QSAVOpenerRegistry, ProgressWhileOpening)
{
    Disk disk;
    DocumentFixture f;
    RecordingProgress progress;
    StartProgressRecorder starts;
    const std::string saved = SavedDocument();
    QSAVOpenerRegistry registry(f.document, &progress);
    ASSERT_EQ(registry.OpenFile(disk.Put("Promo.qvx", saved)), 1);
    // One dialog for the parse and the reading that follows it; the reading's range is the last.
    EXPECT_EQ(progress.log, (Strings{"shown Opening Promo.qvx", "closed"}));
    ASSERT_FALSE(starts.ranges.empty());
    EXPECT_EQ(starts.ranges.back().substr(0, 3), ":0-");
    EXPECT_GT(std::stoi(starts.ranges.back().substr(3)), 1000) << "every element of the document counts";
}

TEST(QSAVOpenerRegistry, EveryFailureIsOneOpenFailure)
{
    const std::string saved = SavedDocument();
    const struct {
        const char* name;
        std::string xml;  // empty: no such file
        const char* cause;
    } rows[] = {
        {"missing file", "", nullptr},
        {"item count beyond the file", Replace(saved, "<Size>30<", "<Size>3000000<"), "Corrupted file"},
        // A count that leaves out items of the file disagrees with it: the file is damaged.
        {"item count below the items", Replace(saved, "<Size>30<", "<Size>19<"), "Corrupted file"},
        {"format count beyond the file", Replace(saved, "<NumberOfFormats>4<", "<NumberOfFormats>99999999<"),
         "Corrupted file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Disk disk;
        DocumentFixture f;
        RecordingProgress progress;
        RecordingDialogFactory alerts;
        f.platform.title = "before";
        const QSFile file = r.xml.empty() ? disk.Missing("Promo.qvx") : disk.Put("Promo.qvx", r.xml);
        QSAVOpenerRegistry registry(f.document, &progress);
        try {
            registry.OpenFile(file);
            ADD_FAILURE() << "opened";
        } catch (const QSAVOpenException& e) {
            EXPECT_EQ(e.GetMessage(), "Could not open Promo.qvx");
            EXPECT_FALSE(e.GetCause().empty());
            if (r.cause) {
                EXPECT_EQ(e.GetCause(), r.cause);
            }
            EXPECT_FALSE(e.IsVersionRefused());
            EXPECT_FALSE(e.IsTooLarge());
        }
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
        EXPECT_EQ(f.document.GetDataMgr().GetItemAt(0).GetUniqueID(), 0);
        EXPECT_EQ(f.document.GetFormats().size(), 4u);
        EXPECT_EQ(f.platform.title, "before");
        if (!progress.log.empty()) {
            EXPECT_EQ(progress.log.back(), "closed");
        }
    }
}

// A script's file of more paragraphs than a script holds is refused as too large while it is
// parsed, before its tree holds the rest: what follows the paragraph past the limit, damaged
// here, is never reached (a damaged file is no script file). One within the count whose
// script would be stored larger than the largest file the openers read (a paragraph left
// out of a file is read as an empty one, stored in a thousand bytes) is refused too, before
// the document changes.
TEST(QSAVOpenerRegistry, AScriptFileOfMoreThanAScriptHoldsIsRefusedAsTooLarge)
{
    const std::string saved = SavedDocument();
    const std::size_t start = saved.find("<DataItemList>");
    const std::size_t end = saved.find("</DataItemList>");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Every element named alike: the parse counts paragraphs by their names' beginning.
    const auto withItems = [&](std::int64_t count, const std::string& element, const std::string& after) {
        std::string items = "<DataItemList><Size>" + std::to_string(count) + "</Size>";
        for (std::int64_t i = 1; i <= count; ++i)
            items += "<" + element + "/>";
        return saved.substr(0, start) + items + after + saved.substr(end);
    };
    const struct {
        const char* name;
        std::string xml;
        bool tooLarge;
    } rows[] = {
        {"one paragraph past the limit, then damage", withItems(kAVMaxScriptParagraphs + 1, "ListItem_1", "</Damaged>"),
         true},
        {"as many paragraphs as the limit, then damage", withItems(kAVMaxScriptParagraphs, "ListItem_1", "</Damaged>"),
         false},
        {"as many paragraphs as the limit, each stored larger", withItems(kAVMaxScriptParagraphs, "Other", ""), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Disk disk;
        DocumentFixture f;
        QSAVOpenerRegistry registry(f.document, nullptr);
        try {
            EXPECT_EQ(registry.OpenFile(disk.Put("Vast.qvx", r.xml)), 0) << "opened";
            EXPECT_FALSE(r.tooLarge) << "not refused";
        } catch (const QSAVOpenException& e) {
            EXPECT_EQ(e.IsTooLarge(), r.tooLarge);
            EXPECT_EQ(e.GetCause(), r.tooLarge ? "The file is too large to open as a script." : "Corrupted file");
        }
        EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
    }
}

// Elements a script's file does not hold are passed over wherever they lie, with their
// attributes and all they hold, and the script reads as it did without them; nested deeper than
// a script's objects lie, or as attributes of megabytes in one start tag, the file is refused as
// too large where the parse meets the level past that, or the megabytes, whatever follows (damage
// here, never reached).
TEST(QSAVOpenerRegistry, ElementsAScriptDoesNotHoldAreReadPastOrRefusedAsTooLarge)
{
    const std::string saved = SavedDocument();
    std::string unknowns;
    for (int i = 0; i < 3000; ++i)
        unknowns += "<Unknown" + std::to_string(i % 7) + (i % 2 ? " at=\"x\"/>" : "/>");
    // The first paragraph's metadata lies five levels below the root ("AV", the script data, its
    // list, the paragraph, its metadata).
    const std::int32_t below = kAVMaxStoredDepth - 4;
    const struct {
        const char* name;
        std::string xml;
        bool tooLarge;
    } rows[] = {
        {"inside the list, before its count", Replace(saved, "<Size>30<", unknowns + "<Size>30<"), false},
        {"inside the list, among its items", Replace(saved, "<ListItem_2>", unknowns + "<ListItem_2>"), false},
        {"inside a paragraph, before its element", Replace(saved, "<Type>QSHV<", unknowns + "<Type>QSHV<"), false},
        {"inside a paragraph's style runs", Replace(saved, "<VectorSize>0</VectorSize>", "<VectorSize>0</VectorSize>" + unknowns), false},
        {"at the root", Replace(saved, "</AV>", unknowns + "</AV>"), false},
        {"nested as deep as a script's file may",
         Replace(saved, "<MetaData/>", "<MetaData>" + NestedElements(below, "deep") + "</MetaData>"), false},
        {"nested one level deeper, then damage",
         Replace(saved, "<MetaData/>", "<MetaData>" + NestedElements(below + 1, "</Damaged>") + "</MetaData>"), true},
        {"nested ten thousand levels deep",
         Replace(saved, "<MetaData/>", "<MetaData>" + NestedElements(10000, "deep") + "</MetaData>"), true},
        {"a start tag of megabytes of attributes",
         Replace(saved, "<MetaData/>", "<MetaData" + ManyAttributes(2 * 1024 * 1024) + "/>"), true},
    };
    Disk disk;
    DocumentFixture plain;
    QSAVOpenerRegistry plainRegistry(plain.document);
    ASSERT_EQ(plainRegistry.OpenFile(disk.Put("Plain.qvx", saved)), 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        QSAVOpenerRegistry registry(f.document);
        try {
            EXPECT_EQ(registry.OpenFile(disk.Put("Unknown.qvx", r.xml)), 1);
            EXPECT_FALSE(r.tooLarge) << "opened";
            EXPECT_EQ(SaveDocument(f.document), SaveDocument(plain.document));
        } catch (const QSAVOpenException& e) {
            EXPECT_TRUE(r.tooLarge) << e.GetCause();
            EXPECT_TRUE(e.IsTooLarge());
            EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
            EXPECT_EQ(f.document.GetDataMgr().GetItemAt(0).GetUniqueID(), 0);
        }
    }
}

// Opened, a script's file gives every value it holds, as read whole: the colours of its formats'
// fonts too, which are read as values that may be absent.
TEST(QSAVOpenerRegistry, TheColoursOfAFileAreOpened)
{
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    const std::string coloured =
        Replace(Replace(SavedDocument(), "<Blue>65535</Blue>", "<Blue>32767</Blue>"), "<Red>0</Red>", "<Red>7</Red>");
    ASSERT_GT(count(coloured, "<Blue>32767</Blue>"), 0u);
    ASSERT_GT(count(coloured, "<Red>7</Red>"), 0u);
    Disk disk;
    DocumentFixture opened;
    QSAVOpenerRegistry registry(opened.document);
    ASSERT_EQ(registry.OpenFile(disk.Put("Coloured.qvx", coloured)), 1);
    DocumentFixture whole;
    ReadDocument(whole.document, coloured);
    for (const char* value : {"<Blue>32767</Blue>", "<Red>7</Red>"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(count(SaveDocument(opened.document), value), count(coloured, value));
        EXPECT_EQ(count(SaveDocument(whole.document), value), count(coloured, value));
    }
}

TEST(StripExtension, FromTheLastPoint)
{
    const struct {
        const char* name;
        const char* stripped;
    } rows[] = {{"Promo.qvx", "Promo"}, {"Promo.long.qvxt", "Promo.long"}, {"Promo", "Promo"}, {".qvx", ""},
                {"Promo.", "Promo"}, {"", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(StripExtension(r.name), r.stripped) << r.name;
}

// A File Converter file shows the dialog of its open while its records are
// read; one of more paragraphs than a script holds is refused as too large,
// before anything is shown.
TEST(QSAVOpenerRegistry, AFileConverterFileShowsItsProgressOrIsRefusedAsTooLarge)
{
    using testsupport::Int32;
    const auto record = [](const std::string& text) {
        return "FTXT" + Int32(static_cast<std::int32_t>(text.size()) + 5) + Int32(1) + text + "\r";
    };
    const std::string header = "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0);
    std::string script;
    for (int i = 0; i < 200; ++i)
        script += record("Shot " + std::to_string(i));
    std::string huge;
    for (std::int64_t i = 0; i <= kAVMaxScriptParagraphs; ++i)
        huge += record("v");
    Disk disk;
    {
        DocumentFixture f;
        RecordingProgress progress;
        StartProgressRecorder starts;
        QSAVOpenerRegistry registry(f.document, &progress);
        EXPECT_EQ(registry.OpenFile(disk.Put("Harbour.fcf", header + script)), 1);
        EXPECT_EQ(progress.log, (Strings{"shown Opening Harbour.fcf", "closed"}));
        EXPECT_EQ(starts.ranges, Strings{":0-" + std::to_string(header.size() + script.size())});
    }
    DocumentFixture f;
    RecordingProgress progress;
    QSAVOpenerRegistry registry(f.document, &progress);
    try {
        registry.OpenFile(disk.Put("Huge.fcf", header + huge));
        ADD_FAILURE() << "opened";
    } catch (const QSAVOpenException& e) {
        EXPECT_TRUE(e.IsTooLarge());
        EXPECT_FALSE(e.IsVersionRefused());
        EXPECT_EQ(e.GetCause(), "The file is too large to open as a script.");
    }
    EXPECT_TRUE(progress.log.empty());
}

// A document of release 1.0 or 1.1 is read in one pass of its binary stream:
// the dialog of its open shows while it is read, and the progress it is given
// moves with the reading to the file's end.
TEST(QSAVOpenerRegistry, AnOlderBinaryDocumentShowsItsProgressWhileItIsRead)
{
    using namespace olddocument;
    DocumentFixture source;
    QSAVFormatFactory factory{source.metrics};
    QSAVDataMgr data;
    FillOldScript(data);
    for (int i = 0; i < 2000; ++i)
        data.AppendItem(QSAVDataItem(i % 2 ? "V" : "D", "Shot " + std::to_string(i) + ": the harbour at dawn."));
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(OldFormat(factory.CreateTwoColumnAVFormat()));
    const struct {
        const char* name;
        QSAVFileHeader header;
    } rows[] = {{"release 1.0", OldHeader(2, 2, -1)}, {"release 1.1", OldHeader(2, 3, 3)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string bytes = WriteOldDocument(r.header, data, formats);
        // Each "Increment Progress" after the "Start Progress", told in the dialog's log.
        class Reading : public QSObserver {
        public:
            explicit Reading(Strings& log) : mLog(log)
            {
                QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
                QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kStartProgress, nullptr);
            }
            ~Reading() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
            void Notify(QSNotification& notification) override
            {
                if (const auto* start =
                        dynamic_cast<const QSProgressMessages::QSStartProgressMessage*>(notification.message)) {
                    mLog.push_back("start to " + std::to_string(start->GetMaximum()));
                    return;
                }
                ++steps;
                done += static_cast<const QSProgressMessages::QSIncrementProgressMessage*>(notification.message)
                            ->GetAmount();
                if (mLog.back() != "reading")
                    mLog.push_back("reading");
            }
            int steps = 0;
            std::int64_t done = 0;

        private:
            Strings& mLog;
        };
        Disk disk;
        DocumentFixture f;
        RecordingProgress progress;
        Reading reading(progress.log);
        QSAVOpenerRegistry registry(f.document, &progress);
        ASSERT_EQ(registry.OpenFile(disk.Put("Promo.av", bytes)), 1);
        EXPECT_EQ(progress.log, (Strings{"shown Opening Promo.av", "start to " + std::to_string(bytes.size()),
                                         "reading", "closed"}));
        EXPECT_EQ(reading.done, static_cast<std::int64_t>(bytes.size())) << "to the file's end";
        EXPECT_GE(reading.steps, 50) << "in steps of a hundredth";
        QSAVDataMgr& read = f.document.GetDataMgr();
        EXPECT_EQ(read.GetItemAt(read.GetItemCount() - 1).GetText(), "Shot 1999: the harbour at dawn.");
    }
}
