// Tests of the AV document: new-document content, its saved tree, reading by version, formats, pages and window calls.
#include "QSAVDocument.h"

#include "DocumentTestSupport.h"
#include "QSAVConstants.h"
#include "QSAVFormatFactory.h"
#include "QSUndoObject.h"

#include <gtest/gtest.h>

#include <climits>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;

// The order counts as much as the names: the tests pick formats by position, so 0 is the
// two-column format, 1 the radio two-column one, 2 the radio one and 3 the linear one. A change
// here has to go with the positions passed to KeepFormats and SetFormats.
const Strings kBuiltInNames = {kAVTwoColumnFormatName, kAVRadioTwoColumnFormatName, kAVRadioFormatName,
                               kAVLinearFormatName};

// Keeps the document's order, so comparing the result with a list checks which formats are there
// and also their places.
Strings FormatNames(const QSAVDocument& document)
{
    Strings names;
    for (const QSAVFormat* format : document.GetFormats())
        names.push_back(format->GetName());
    return names;
}

// Turns each item into "type:text#id", so one comparison covers content, order and identifiers. A
// shot "FADE IN:" appended to a new document gives "V:FADE IN:#30".
Strings ItemTexts(QSAVDocument& document)
{
    Strings texts;
    QSAVDataMgr& list = document.GetDataMgr();
    QSAVDataItemHandle item = list.GetItemAt(0);
    // The count ends the loop, not the handle: the handle that Next gives after the last item is
    // not read.
    for (std::int32_t i = 0; i < list.GetItemCount(); ++i, item = item.Next())
        texts.push_back(item.GetType() + ":" + item.GetText() + "#" + std::to_string(item.GetUniqueID()));
    return texts;
}

// The saved document with one header value changed.
std::string WithHeaderValue(std::string xml, const std::string& key, const std::string& value)
{
    // The search takes the first element of that name in the whole text, not just in the header.
    // The damaged-file test relies on this: the first "Size" belongs to the item list, and the
    // first "VectorSize" to the window records, which are stored before the element list.
    const std::string open = "<" + key + ">";
    const std::size_t start = xml.find(open);
    const std::size_t end = xml.find("</" + key + ">", start);
    EXPECT_NE(start, std::string::npos) << key;
    return xml.replace(start + open.size(), end - start - open.size(), value);
}

// The three numbers act separately on reading: the data version decides whether the file is
// refused, the view version whether its layouts are taken over. Release 1.0 is written here as 2,
// 2, -1.
std::string WithVersions(std::string xml, int data, int view, int file)
{
    xml = WithHeaderValue(xml, "CompatibleDataVersion", std::to_string(data));
    xml = WithHeaderValue(xml, "CompatibleViewVersion", std::to_string(view));
    return WithHeaderValue(xml, "FileVersion", std::to_string(file));
}

// Cuts from the opening tag to the first closing tag of the same name, content included, so it
// suits elements that don't contain another of their own name.
std::string Without(std::string xml, const std::string& element)
{
    const std::size_t start = xml.find("<" + element + ">");
    const std::string close = "</" + element + ">";
    const std::size_t end = xml.find(close, start);
    EXPECT_NE(start, std::string::npos) << element;
    return xml.erase(start, end + close.size() - start);
}

// Keeps the formats whose positions are given, in that order.
void KeepFormats(QSAVDocument& document, std::initializer_list<int> places)
{
    // The pointers have to come from the document itself, because SetFormats ignores formats that
    // it doesn't already hold. An empty list of places leaves the document without formats.
    const std::vector<QSAVFormat*> all = document.GetFormats();
    std::vector<QSAVFormat*> kept;
    for (int place : places)
        kept.push_back(all[static_cast<std::size_t>(place)]);
    document.SetFormats(kept);
}

// An undo step without any effect on the document. It writes to a log shared with the windows and
// the platform, which makes the order of the step and the other calls visible.
class LoggingUndo : public QSUndoObject {
public:
    explicit LoggingUndo(std::vector<std::string>& log) : mLog(log) {}
    QSUndoObject* Apply() override
    {
        mLog.push_back("apply");
        // The returned object is the step for the opposite direction. It uses the same log, so a
        // redo after the undo adds a second "apply".
        return new LoggingUndo(mLog);
    }

private:
    std::vector<std::string>& mLog;
};

// Stands in for the record manager and notes the calls as they arrive, with the kind of each
// group, so that nesting can be read from the log.
class LoggingRecorder : public QSAVUndoRecordMgrInterface {
public:
    explicit LoggingRecorder(std::vector<std::string>& log) : mLog(log) {}
    void BeginGroup(std::int32_t kind) override { mLog.push_back("begin " + std::to_string(kind)); }
    void EndGroup() override { mLog.push_back("end"); }

private:
    std::vector<std::string>& mLog;
};

} // namespace

// Fixes the stored form of a new document: names, order and values of the saved elements. A
// failure here means that the file format has changed, not just the code that writes it.
TEST(QSAVDocument, NewDocumentSavesTheGoldenTree)
{
    DocumentFixture f;
    // A window record is written for an open window, so one has to be there for the tree to show
    // what a record holds.
    RecordingWindow& window = f.platform.AddWindow("w1");
    window.record.SetViewName(kAVRadioTwoColumnFormatName);
    window.record.SetMode(kAVWindowMaximized);
    const XmlNode root = ParseXmlTree(SaveDocument(f.document));

    EXPECT_EQ(root.name, "AV");
    Strings top = {"FileHeader", "ScriptData", "WindowDataVector", "ElementVector", "NumberOfFormats"};
    for (const std::string& name : Numbered("Format_", 4))
        top.push_back(name);
    // Vectors compare in order, so an element that is written earlier or later than before fails
    // as well as one that is missing.
    EXPECT_EQ(root.ChildNames(), top);

    const XmlNode& header = root["FileHeader"];
    EXPECT_EQ(header.ChildNames(), (Strings{"FileType", "CompatibleDataVersion", "CompatibleViewVersion",
                                            "ExtraDataStartLocation", "FileVersion", "IsStationery", "XMLVersion"}));
    Strings values;
    for (const XmlNode& value : header.children)
        values.push_back(value.text);
    // The values stand in the order of the names above: 15 is the data, view and file version, -1
    // the start of the extra data, and 25 the XML version.
    EXPECT_EQ(values, (Strings{"QSAV", "15", "15", "-1", "15", "false", "25"}));

    const XmlNode& items = root["ScriptData"]["DataItemList"];
    EXPECT_EQ(root["ScriptData"].ChildNames(), (Strings{"DataItemList", "NextUniqueID"}));
    EXPECT_EQ(root["ScriptData"]["NextUniqueID"].text, "30");
    EXPECT_EQ(items["Size"].text, "30");
    // Builds the items a new document starts with: 14 labels, each followed by an empty value,
    // make 28, and the page header and footer bring them to 30. Their identifiers run from 0 to
    // 29, which is why NextUniqueID is 30.
    Strings expected;
    for (const char* label : kAVDefaultHeaderLabels) {
        expected.push_back(std::string("QSHL:") + label);
        expected.push_back("QSHV:");
    }
    expected.push_back("QSHDR:\t\t");
    expected.push_back("QSFTR:\t\t");
    Strings stored;
    // Starts at 1 because the first child is the list's size. The names count from 1 but the
    // identifiers from 0, so ListItem_1 has UniqueID 0.
    for (std::size_t i = 1; i < items.children.size(); ++i) {
        const XmlNode& item = items.children[i];
        EXPECT_EQ(item.name, "ListItem_" + std::to_string(i));
        EXPECT_EQ(item["UniqueID"].text, std::to_string(i - 1));
        EXPECT_EQ(item["IsSceneSeparator"].text, "false");
        stored.push_back(item["Type"].text + ":" + item["Data"].text);
    }
    EXPECT_EQ(stored, expected);

    const XmlNode& windows = root["WindowDataVector"];
    EXPECT_EQ(windows.ChildNames(), (Strings{"VectorSize", "Object_1"}));
    // View name and mode were set on the window's record above and come from there; the maximized
    // mode is stored as the number 2. The scale of 100 was not set by the test.
    EXPECT_EQ(windows["Object_1"]["ViewName"].text, kAVRadioTwoColumnFormatName);
    EXPECT_EQ(windows["Object_1"]["Mode"].text, "2");
    EXPECT_EQ(windows["Object_1"]["ScaleFactor"].text, "100");

    const XmlNode& elements = root["ElementVector"];
    EXPECT_EQ(elements["VectorSize"].text, "8");
    Strings ids;
    for (const std::string& name : Numbered("Object_", 8)) {
        ids.push_back(elements[name]["Element"].text);
        EXPECT_EQ(elements[name]["SeparatesScene"].text, "false");
    }
    // The four script elements come first, then the four for header labels, header values, page
    // header and page footer.
    EXPECT_EQ(ids, (Strings{"V", "C", "D", "P", "QSHL", "QSHV", "QSHDR", "QSFTR"}));

    EXPECT_EQ(root["NumberOfFormats"].text, "4");
    Strings names;
    for (const std::string& name : Numbered("Format_", 4))
        names.push_back(root[name]["Name"].text);
    EXPECT_EQ(names, kBuiltInNames);
}

// Looks at the same new document in memory, where the header and the window records differ from
// what a save writes.
TEST(QSAVDocument, NewDocumentContent)
{
    DocumentFixture f;
    EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
    EXPECT_EQ(f.document.GetDataMgr().GetNextUniqueID(), 30);
    EXPECT_EQ(f.document.GetHeaderItemIndex().GetPairCount(), 14);
    EXPECT_EQ(f.document.GetHeaderItemIndex().GetLabel(13).GetText(), "Draft");
    // Pair n takes the items 2n and 2n + 1, so the value of the last pair, 13, is item 27 and its
    // label item 26.
    EXPECT_EQ(f.document.GetHeaderItemIndex().GetEntry(13).GetUniqueID(), 27);
    const QSAVElementList elements = f.document.GetElementList();
    for (const QSAVElement& element : elements.GetElements()) {
        EXPECT_FALSE(element.IsDefined()) << element.GetElementID();
        EXPECT_FALSE(element.SeparatesScene()) << element.GetElementID();
    }
    EXPECT_EQ(FormatNames(f.document), kBuiltInNames);
    // One record is there although no window is open, and it gives the scale before any file has
    // been read.
    ASSERT_EQ(f.document.GetWindowDataVector().size(), 1u);
    EXPECT_EQ(f.document.GetWindowDataVector()[0].GetScaleFactor(), 100);
    // The header in memory stays blank, with no file type and version -1, until a file is read.
    // The type and versions seen in a saved file are put in by the save.
    EXPECT_EQ(f.document.GetFileHeader().GetFileType(), "");
    EXPECT_EQ(f.document.GetFileHeader().GetCompatibleDataVersion(), -1);
    EXPECT_NE(f.document.GetMessageDispatcher(), nullptr);
}

TEST(QSAVDocument, SavingChangesNothingAndWritesTheCurrentHeader)
{
    DocumentFixture old;
    old.platform.AddWindow("w");
    // The window is open during this save, so the file carries one window record. The versions are
    // then lowered to make it pass for a release 1.0 file.
    const std::string release10 = WithVersions(SaveDocument(old.document), 2, 2, -1);

    DocumentFixture f;
    ReadDocument(f.document, WithHeaderValue(release10, "XMLVersion", "20"));
    f.platform.modified = true;
    // Drops what reading has logged, so that the check for an empty log below concerns the save
    // alone.
    f.platform.log.clear();
    f.document.SetWriteAsTemplate(true);
    const XmlNode root = ParseXmlTree(SaveDocument(f.document));

    Strings values;
    for (const XmlNode& value : root["FileHeader"].children)
        values.push_back(value.text);
    // The versions 2, 2, -1 and 20 that were read are not written again: the file gets the current
    // ones. The "true" comes from SetWriteAsTemplate.
    EXPECT_EQ(values, (Strings{"QSAV", "15", "15", "-1", "15", "true", "25"}));
    // No window is open: no record is written, and the stored records stay.
    EXPECT_EQ(root["WindowDataVector"].ChildNames(), Strings{"VectorSize"});
    EXPECT_EQ(root["WindowDataVector"]["VectorSize"].text, "0");
    EXPECT_EQ(f.document.GetWindowDataVector().size(), 1u);
    // The save clears the modified flag once the file is on disk, not the writer.
    EXPECT_TRUE(f.platform.modified);
    EXPECT_TRUE(f.platform.log.empty());
    // The save fills in a header of its own for the file and leaves the one in memory as it was
    // read, here still at data version 2.
    EXPECT_EQ(f.document.GetFileHeader().GetCompatibleDataVersion(), 2);
}

TEST(QSAVDocument, WrittenAndReadBackIntoANewDocument)
{
    DocumentFixture source;
    source.platform.AddWindow("w1").record.SetViewName("first");
    source.platform.AddWindow("w2").record.SetViewName("second");
    // Becomes item 31 with identifier 30, which moves the next free identifier to 31. That value
    // has to survive the round trip, or new items could repeat an identifier in use.
    source.document.GetDataMgr().AppendItem(QSAVDataItem("V", "FADE IN:", true));
    QSAVElementList changed;
    // A new document's "V" does not separate scenes, so this change shows after reading whether
    // the file's definitions were taken over.
    changed.AddElement(QSAVElement("V", true));
    source.document.AddElements(changed);
    const std::string xml = SaveDocument(source.document);

    DocumentFixture f;
    ReadDocument(f.document, xml);
    EXPECT_EQ(ItemTexts(f.document), ItemTexts(source.document));
    EXPECT_EQ(f.document.GetDataMgr().GetNextUniqueID(), 31);
    // A current file's definitions are dropped: the document keeps its own.
    EXPECT_FALSE(f.document.GetElementList().FindElement("V").SeparatesScene());
    EXPECT_EQ(f.document.GetElementList().GetElements().size(), 8u);
    EXPECT_EQ(FormatNames(f.document), kBuiltInNames);
    // Both windows were open during the save, and the records come back in the windows' order.
    ASSERT_EQ(f.document.GetWindowDataVector().size(), 2u);
    EXPECT_EQ(f.document.GetWindowDataVector()[1].GetViewName(), "second");
    EXPECT_EQ(f.document.GetHeaderItemIndex().GetPairCount(), 14);
    EXPECT_FALSE(f.document.IsOpenedFromTemplate());
    EXPECT_EQ(f.document.GetFileHeader().GetXMLVersion(), 25);
}

// Without a single script item the writer would get pages without a header,
// footer or detailed header to edit; the rest of the file is still read. What
// the document held before (an older document is read over the last
// template) does not pass for the file's script.
TEST(QSAVDocument, AFileWithoutScriptItemsGetsTheNewDocumentContent)
{
    DocumentFixture source;
    source.platform.AddWindow("w").record.SetViewName(kAVLinearFormatName);
    const std::string saved = SaveDocument(source.document);
    // The order matters: the text saved above still has the items, and the first row cuts them out
    // as a whole. The second row saves after this line and so has a script with an empty list.
    source.document.GetDataMgr().Clear();
    const struct {
        const char* name;
        std::string xml;
    } rows[] = {
        {"no script data", Without(saved, "ScriptData")},
        {"an empty item list", SaveDocument(source.document)},
    };
    DocumentFixture fresh;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        // Makes the receiving document differ from a new one in item count, next identifier and
        // header text, so leftovers of any of them would show.
        f.document.GetDataMgr().AppendItem(QSAVDataItem("V", "The template's opening shot", true));
        f.document.GetDataMgr().FindFirstItemOfType(kAVElementHeader).SetText("Template header");
        ReadDocument(f.document, r.xml);
        // The identifiers are part of the compared texts, so the items have to be numbered from 0
        // again and not continue after the template's.
        EXPECT_EQ(ItemTexts(f.document), ItemTexts(fresh.document));
        EXPECT_EQ(f.document.GetDataMgr().GetNextUniqueID(), 30);
        EXPECT_EQ(f.document.GetHeaderItemIndex().GetPairCount(), 14);
        EXPECT_EQ(f.document.GetDataMgr().FindFirstItemOfType(kAVElementFooter).GetText(), "\t\t");
        ASSERT_EQ(f.document.GetWindowDataVector().size(), 1u);
        // The window record still comes from the file: a missing script does not stop the other
        // parts from being read.
        EXPECT_EQ(f.document.GetWindowDataVector()[0].GetViewName(), kAVLinearFormatName);
    }
}

// Reads one and the same content under different version numbers, so any difference between the
// rows comes from the version rules alone.
TEST(QSAVDocument, VersionRulesOfReading)
{
    struct Row {
        const char* name;
        int data, view, file;
        bool refused;
        Strings formats;
        bool elementsMerged;
    };
    const Strings fileFormats = {"F1", "F2", "F3", "F4"};
    // Later data is refused, while later layouts only cost the file its formats and the script is
    // still read. For release 1.0 the radio and linear formats are added after the file's four;
    // release 1.1 gets none added. Both older releases have their element definitions merged.
    const Row rows[] = {
        {"current release", 15, 15, 15, false, fileFormats, false},
        {"data of a later release", 16, 15, 15, true, kBuiltInNames, false},
        {"layouts of a later release", 15, 16, 15, false, kBuiltInNames, false},
        {"release 1.0", 2, 2, -1, false, {"F1", "F2", "F3", "F4", kAVRadioFormatName, kAVLinearFormatName}, true},
        {"release 1.1", 2, 3, 3, false, fileFormats, true},
    };
    DocumentFixture source;
    source.document.GetDataMgr().AppendItem(QSAVDataItem("V", "FADE IN:", true));
    // With the names F1 to F4 the file's formats can be told from the built-in ones, so built-in
    // names in a result mean that the document kept its own.
    int n = 0;
    for (QSAVFormat* format : source.document.GetFormats())
        format->SetName("F" + std::to_string(++n));
    QSAVElementList changed;
    // The flag is the opposite of a new document's, so after reading it is true only where the
    // file's definitions were merged.
    changed.AddElement(QSAVElement("V", true));
    source.document.AddElements(changed);
    const std::string saved = SaveDocument(source.document);

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        const std::string xml = WithVersions(saved, r.data, r.view, r.file);
        if (r.refused) {
            try {
                ReadDocument(f.document, xml);
                ADD_FAILURE() << "read";
            } catch (const QSFileVersionException& e) {
                EXPECT_EQ(e.GetMessage(), "File version error");
            }
            // The file has 31 items, so 30 together with header version -1 shows that the refusal
            // came before anything was taken over.
            EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
            EXPECT_EQ(f.document.GetFileHeader().GetCompatibleDataVersion(), -1);
        } else {
            ReadDocument(f.document, xml);
            // Holds for the later layouts too: the appended item arrives even when the file's
            // formats are left out.
            EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 31);
            EXPECT_EQ(f.document.GetFileHeader().GetCompatibleViewVersion(), r.view);
        }
        EXPECT_EQ(FormatNames(f.document), r.formats);
        EXPECT_EQ(f.document.GetElementList().FindElement("V").SeparatesScene(), r.elementsMerged);
        // Merging changes the definition of "V" in place and adds no second one, so the count
        // stays at 8 in either case.
        EXPECT_EQ(f.document.GetElementList().GetElements().size(), 8u);
    }
}

// Covers files that bring fewer formats than the built-in four. The missing ones are supplied at
// their usual places: a file with only the first and the last gets the two middle ones between
// them.
TEST(QSAVDocument, ReadingLeavesEveryLayoutCommandItsFormat)
{
    struct Row {
        const char* name;
        // Prepares the given source document and returns its saved text. It may change the
        // document, which is why the loop makes a fresh source for each row.
        std::function<std::string(DocumentFixture&)> file;
        Strings formats;
    };
    const Row rows[] = {
        {"no format count", [](DocumentFixture& s) { return Without(SaveDocument(s.document), "NumberOfFormats"); },
         kBuiltInNames},
        {"no formats", [](DocumentFixture& s) { KeepFormats(s.document, {}); return SaveDocument(s.document); },
         kBuiltInNames},
        {"a format of the writer's own",
         [](DocumentFixture& s) {
             // The format at position 2 gets a name that no built-in one has. After reading, all
             // four built-in formats are there, and "Mine" follows them instead of taking the
             // place of one.
             KeepFormats(s.document, {2});
             s.document.GetFormats()[0]->SetName("Mine");
             return SaveDocument(s.document);
         },
         {kAVTwoColumnFormatName, kAVRadioTwoColumnFormatName, kAVRadioFormatName, kAVLinearFormatName, "Mine"}},
        {"the first and the last only",
         [](DocumentFixture& s) { KeepFormats(s.document, {0, 3}); return SaveDocument(s.document); },
         kBuiltInNames},
        {"release 1.0 with the AV format only",
         [](DocumentFixture& s) {
             // Position 0 is the two-column format. Here the radio two-column format has to be
             // supplied as well, besides the two that a release 1.0 file with four formats
             // receives.
             KeepFormats(s.document, {0});
             return WithVersions(SaveDocument(s.document), 2, 2, -1);
         },
         kBuiltInNames},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture source;
        const std::string xml = r.file(source);
        DocumentFixture f;
        ReadDocument(f.document, xml);
        EXPECT_EQ(FormatNames(f.document), r.formats);
    }
}

TEST(QSAVDocument, DamagedFilesLeaveTheDocumentAsItWas)
{
    DocumentFixture source;
    // One format and 31 items, against four and 30 in a new document: a read that stopped halfway
    // would show in the checks below.
    KeepFormats(source.document, {0});
    source.document.GetDataMgr().AppendItem(QSAVDataItem("V", "FADE IN:", true));
    const std::string saved = SaveDocument(source.document);
    const struct {
        const char* name;
        std::string xml;
    } rows[] = {
        {"format count beyond the file", WithHeaderValue(saved, "NumberOfFormats", "2000000000")},
        {"negative format count", WithHeaderValue(saved, "NumberOfFormats", "-1")},
        {"item count beyond the file", WithHeaderValue(saved, "Size", "100000")},
        {"window count beyond the file", WithHeaderValue(saved, "VectorSize", "100000")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        // The counts are wrong at different depths of the file, some of them after parts that read
        // well. The reader has to hold back what it has read until the whole file is accepted.
        try {
            ReadDocument(f.document, r.xml);
            ADD_FAILURE() << "read";
        } catch (const QSException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
        }
        EXPECT_EQ(f.document.GetDataMgr().GetItemCount(), 30);
        EXPECT_EQ(FormatNames(f.document), kBuiltInNames);
        EXPECT_EQ(f.document.GetFileHeader().GetFileType(), "");
        // The source had no open window, so its file has no records. A size of 1 is therefore the
        // document's own record, still in place.
        EXPECT_EQ(f.document.GetWindowDataVector().size(), 1u);
    }
}

TEST(QSAVDocument, TemplatesAndTheFileType)
{
    DocumentFixture source;
    // Writes the stationery flag as true. On reading, that flag is what makes the document count
    // as opened from a template.
    source.document.SetWriteAsTemplate(true);
    const std::string saved = SaveDocument(source.document);

    DocumentFixture f;
    EXPECT_FALSE(f.document.IsOpenedFromTemplate());
    ReadDocument(f.document, saved);
    EXPECT_TRUE(f.document.IsOpenedFromTemplate());
    EXPECT_TRUE(f.document.GetFileHeader().IsStationery());

    const struct {
        const char* name;
        std::string xml;
        bool canOpen;
    } rows[] = {
        {"saved document", saved, true},
        {"another file type", WithHeaderValue(saved, "FileType", "QSAW"), false},
        {"file type in lower case", WithHeaderValue(saved, "FileType", "qsav"), false},
        {"no header", Without(saved, "FileHeader"), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own memory and stream, because CanOpen reads from the stream and the
        // next check has to start at the beginning.
        QSMemObject memory;
        Fill(memory, r.xml);
        QSXMLIStream in(memory);
        // The type has to match exactly, upper and lower case included, and a file without a
        // header is turned down instead of raising an error.
        EXPECT_EQ(f.document.CanOpen(in), r.canOpen);
    }
}

TEST(QSAVFileHeader, ViewVersionSupport)
{
    // The limit is the current view version, 15, itself included. The -1 of a header that has not
    // been read counts as supported.
    const struct {
        int view;
        bool supported;
    } rows[] = {{-1, true}, {2, true}, {15, true}, {16, false}, {INT_MAX, false}};
    for (const auto& r : rows) {
        QSAVFileHeader header;
        header.SetCompatibleViewVersion(r.view);
        EXPECT_EQ(header.IsViewVersionSupported(), r.supported) << r.view;
    }
}

TEST(QSAVDocument, FindFormat)
{
    DocumentFixture f;
    QSAVFormat* const first = f.document.GetFormats()[0];
    QSAVFormat* const radio = f.document.GetFormats()[1];
    EXPECT_EQ(f.document.FindFormat(kAVRadioTwoColumnFormatName), radio);
    // A name without an exact match gives the first format, so callers get a usable format even
    // for a name that is gone.
    EXPECT_EQ(f.document.FindFormat("radio"), first) << "names compare exactly";
    EXPECT_EQ(f.document.FindFormat("Screenplay"), first);

    // An empty name is the view name of the first window record.
    DocumentFixture withRecord;
    withRecord.platform.AddWindow("w").record.SetViewName(kAVLinearFormatName);
    const std::string saved = SaveDocument(withRecord.document);
    ReadDocument(f.document, saved);
    EXPECT_EQ(f.document.FindFormat("")->GetName(), kAVLinearFormatName);

    // Without a record an empty name looks for a format without a name.
    DocumentFixture noRecord;
    // Saved without a window, the file has an empty record list, and reading it replaces the one
    // record a new document starts with.
    ReadDocument(noRecord.document, SaveDocument(noRecord.document));
    ASSERT_TRUE(noRecord.document.GetWindowDataVector().empty());
    EXPECT_EQ(noRecord.document.FindFormat("")->GetName(), kAVTwoColumnFormatName);
    noRecord.document.GetFormats()[2]->SetName("");
    // Position 2 and not 0 shows that the empty name was really matched here, not answered with
    // the first format.
    EXPECT_EQ(noRecord.document.FindFormat(""), noRecord.document.GetFormats()[2]);

    noRecord.document.SetFormats({});
    // Without any format there is no first one to fall back on. This is the case in which a caller
    // gets null.
    EXPECT_EQ(noRecord.document.FindFormat(kAVTwoColumnFormatName), nullptr);
}

TEST(QSAVDocument, SetFormatsKeepsOnlyItsOwnFormats)
{
    DocumentFixture f;
    const std::vector<QSAVFormat*> formats = f.document.GetFormats();
    QSAVFormat stranger;
    // The given order wins, a repeated format counts once at its first place, and a format the
    // document doesn't hold is left out: positions 3, stranger, 0, 3 become 3, 0.
    f.document.SetFormats({formats[3], &stranger, formats[0], formats[3]});
    EXPECT_EQ(f.document.GetFormats(), (std::vector<QSAVFormat*>{formats[3], formats[0]}));
}

TEST(QSAVDocument, PageNumbers)
{
    DocumentFixture f;
    const struct {
        const char* text;
        // Reads the number at the start of the text: leading blanks are skipped, "12a" stops at
        // the letter, text without a leading number gives 0, and a value too large becomes
        // INT_MAX.
        std::int32_t number;
    } parsed[] = {{"12a", 12}, {"a12", 0}, {"", 0}, {" 7", 7}, {"-3", -3}, {"99999999999", INT_MAX}};
    for (const auto& r : parsed)
        EXPECT_EQ(f.document.ParsePageNumber(r.text), r.number) << r.text;
    EXPECT_EQ(f.document.FormatPageNumber(42), "42");

    // With no window there are no pages.
    EXPECT_EQ(f.document.GetPageCount(), 0);
    EXPECT_EQ(f.document.ClampPageNumber(12), 0);
    EXPECT_EQ(f.document.ClampPageNumber(-3), 0);

    // The first window decides the page count. The second one has 9 pages, so a clamp of 12 to 5
    // shows that it isn't consulted.
    f.platform.AddWindow("w1").pageCount = 5;
    f.platform.AddWindow("w2").pageCount = 9;
    const struct {
        std::int32_t number;
        std::int32_t clamped;
    } clamped[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {12, 5}};
    // Clamping runs from 0 to the page count, both included; 0 stays 0 and is not raised to the
    // first page.
    for (const auto& r : clamped)
        EXPECT_EQ(f.document.ClampPageNumber(r.number), r.clamped) << r.number;
    EXPECT_EQ(f.document.GetPageCount(), 5);
}

TEST(QSAVDocument, WindowsAreToldInTheirOrder)
{
    DocumentFixture f;
    EXPECT_EQ(f.document.GetFirstWindowContainer(), nullptr);
    RecordingWindow& first = f.platform.AddWindow("w1");
    f.platform.AddWindow("w2");
    // In a new document position and identifier agree, so the 5 in the log stands for this item
    // either way.
    QSAVDataItemHandle item = f.document.GetDataMgr().GetItemAt(5);
    f.platform.log.clear();

    f.document.BroadcastSceneToggled(item);
    f.document.BroadcastItemRemoved(item);
    f.document.BroadcastCreateFields(item);
    int selection = 0;
    f.document.BroadcastPlaceSelection(*reinterpret_cast<const QSAVSelectionList*>(&selection));
    f.document.UpdateDetailedHeaderLabels();
    // A call reaches both windows, in the order they were added, before the next call starts.
    EXPECT_EQ(f.platform.log, (Strings{"w1 scene 5", "w2 scene 5", "w1 remove 5", "w2 remove 5", "w1 create 5",
                                       "w2 create 5", "w1 selection", "w2 selection", "w1 labels", "w2 labels"}));
    EXPECT_EQ(f.document.GetFirstWindowContainer(), first.GetDocumentContainer());
}

TEST(QSAVDocument, UndoAndRedoDropTheFocusFirst)
{
    DocumentFixture f;
    f.platform.AddWindow("w1");
    f.platform.AddWindow("w2");
    f.document.PushUndoObject(new LoggingUndo(f.platform.log));
    // Setup and push may have logged something; from here on the log belongs to Undo and Redo.
    f.platform.log.clear();

    f.document.Undo();
    f.document.Redo();
    // Each step is applied on windows without focus, then the modified flag follows the undo position:
    // the undo goes back to the document as it was made.
    EXPECT_EQ(f.platform.log, (Strings{"w1 discard focus", "w2 discard focus", "apply", "not modified",
                                       "w1 discard focus", "w2 discard focus", "apply", "modified"}));
}

TEST(QSAVDocument, UndoGroupsGoToTheRecordManager)
{
    DocumentFixture f;
    // No record manager has been set by the test yet, and the group calls still have to pass
    // without one.
    f.document.BeginUndoGroup(15);
    f.document.EndUndoGroup();

    std::vector<std::string> log;
    f.document.SetUndoRecordMgr(std::make_unique<LoggingRecorder>(log));
    f.document.BeginUndoGroup(15);
    f.document.BeginUndoGroup(1);
    f.document.EndUndoGroup();
    f.document.EndUndoGroup();
    // Nested groups are passed on one by one and not merged into the outer one, so the manager has
    // to keep track of the depth itself.
    EXPECT_EQ(log, (Strings{"begin 15", "begin 1", "end", "end"}));
}
