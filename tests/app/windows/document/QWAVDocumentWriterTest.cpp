// The document's XML written in pieces as it is printed: the same file as printed whole, and a write refused midway leaves the old file.
#include "FileBytes.h"
#include "QSAVDataItem.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSAVScriptTooLarge.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSParagraphDesc.h"
#include "QSXMLOStream.h"
#include "QWAVDocument.h"
#include "QWAVDocumentWriter.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"
#include "StoredBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using testsupport::ReadAll;

class DocumentWriterTest : public StartedProgramTest {
protected:
    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument()); }

    // A script whose XML runs to a few hundred kilobytes, several of the printer's pieces.
    QSAVDocument& LongScript()
    {
        QSAVDocument& document = *Active()->GetAVDocument();
        for (int i = 0; i < 600; ++i) {
            const std::string text = "Shot " + std::to_string(i) + ": " + std::string(300, 'a' + i % 26) + " & <done>";
            document.GetDataMgr().AppendItem(QSAVDataItem(i % 2 ? "D" : "V", text));
        }
        return document;
    }

    // The file as it was written before it went out in pieces: printed whole into memory.
    static std::string PrintedWhole(QSAVDocument& document)
    {
        QSMemObject memory;
        QSXMLOStream xml("AV", memory);
        document.WriteToStream(xml);
        xml.Close();
        return testsupport::Contents(memory);
    }

    std::string PathOf(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

    QTemporaryDir folder;
};

// Makes the system refuse any write past the size, as a full disk would, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size)
    {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit capped = mOld;
        capped.rlim_cur = size;
        mSet = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    bool IsSet() const { return mSet; }

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
    bool mSet = false;
};

} // namespace

TEST_F(DocumentWriterTest, PiecesMakeTheFilePrintedWholeAndNoneHoldsItAll)
{
    QSAVDocument& document = LongScript();
    const std::string whole = PrintedWhole(document);
    ASSERT_GT(whole.size(), 150u * 1024);

    std::vector<std::string> pieces;
    QWAVDocumentWriter::Write(document, [&](const void* bytes, std::int32_t count) {
        pieces.emplace_back(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
    });
    std::string joined;
    std::size_t largest = 0;
    for (const std::string& piece : pieces) {
        joined += piece;
        largest = std::max(largest, piece.size());
    }
    EXPECT_EQ(joined, whole);
    EXPECT_GE(pieces.size(), 3u);
    EXPECT_LT(largest, whole.size() / 2);
}

TEST_F(DocumentWriterTest, AFailingOutputStopsTheWritingAndReachesTheCaller)
{
    QSAVDocument& document = LongScript();
    int calls = 0;
    EXPECT_THROW(QWAVDocumentWriter::Write(document,
                                           [&](const void*, std::int32_t) {
                                               ++calls;
                                               throw std::runtime_error("refused");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST_F(DocumentWriterTest, AWriteRefusedMidwayLeavesTheOldFileAndTheSaveFails)
{
    QWAVDocument* active = Active();
    const std::string path = PathOf("Script.qvx");
    ASSERT_TRUE(active->SaveAsKind(QWAVSaveKind::Document, path));
    const std::string old = ReadAll(path);
    ASSERT_FALSE(old.empty());

    QSAVDocument& document = LongScript();
    const std::string whole = PrintedWhole(document);
    active->SetModifiedFlag(true);
    {
        // Room for the first pieces, not for the whole file.
        FileSizeLimit limit(100 * 1024);
        ASSERT_TRUE(limit.IsSet());
        ASSERT_GT(whole.size(), 200u * 1024);
        EXPECT_FALSE(active->DoFileSave());
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(active->IsModified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Script.qvx"});
    EXPECT_FALSE(dialogs->alerts.empty());

    // With room again, the same save writes the whole file.
    ASSERT_TRUE(active->DoFileSave());
    EXPECT_EQ(ReadAll(path), whole);
    EXPECT_FALSE(active->IsModified());
}

// A script grown past what a script's file may hold (by what no paste or open checks, such as a
// Replace All) is not saved into a file the program would refuse to open, whatever kind of script
// file the Save As box offers (a PDF is no script and is not read back): the save fails before
// anything is written, says why, and leaves the old file byte for byte. So is a script within
// the limit whose teleprompter text would be more than a text file opens as a script.
TEST_F(DocumentWriterTest, AScriptTooLargeToOpenAgainIsNotSavedAsAnyKind)
{
    const std::string refusal = "The script is too large to save into a file that opens again.";
    // Stored beside the first paragraph's text, never laid out nor exported: "&" takes five bytes in the file.
    const auto pastTheLimit = [](QSAVDocument& document) {
        QSAVDataItemHandle first = document.GetDataMgr().GetItemAt(0);
        QSAVDataItem grown = first.GetItem();
        const std::int64_t room = kAVMaxDocumentFileBytes - QSAVScriptTooLarge::StoredBytes(document);
        grown.SetMetaData(std::string(static_cast<std::size_t>(room / 5 + 1), '&'));
        first.CopyItemFrom(grown);
    };
    // Spoken text more than a text file opened as a script may hold, the script well within its limit.
    const auto longSpeech = [](QSAVDocument& document) {
        document.GetDataMgr().AppendItem(QSAVDataItem("D", std::string(static_cast<std::size_t>(kAVMaxPlainTextFileBytes), 'a')));
    };
    const struct Row {
        const char* name;
        QWAVSaveKind kind;
        const char* file;
        std::function<void(QSAVDocument&)> grow;
    } rows[] = {
        {"the script's own file", QWAVSaveKind::Document, "Script.qvx", pastTheLimit},
        {"a template", QWAVSaveKind::Template, "Script.qvxt", pastTheLimit},
        {"a File Converter file", QWAVSaveKind::FileConverter, "Script.fcf", pastTheLimit},
        {"RTF", QWAVSaveKind::Rtf, "Script.rtf", pastTheLimit},
        {"teleprompter text", QWAVSaveKind::Teleprompter, "Script.txt", pastTheLimit},
        {"teleprompter text longer than a text file opens", QWAVSaveKind::Teleprompter, "Long.txt", longSpeech},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        app->CloseAllDocuments();
        ASSERT_NE(app->OpenDocumentFile(""), nullptr);
        QWAVDocument* active = Active();
        QSAVDocument& document = *active->GetAVDocument();
        document.GetDataMgr().AppendItem(QSAVDataItem("D", "The boats are in."));
        const std::string path = PathOf(r.file);
        ASSERT_TRUE(active->SaveAsKind(r.kind, path));
        const std::string old = ReadAll(path);
        const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        r.grow(document);
        active->SetModifiedFlag(true);
        if (r.kind == QWAVSaveKind::Document) {
            int pieces = 0;
            EXPECT_THROW(QWAVDocumentWriter::Write(document, [&](const void*, std::int32_t) { ++pieces; }), QSAVScriptTooLarge);
            EXPECT_EQ(pieces, 0);
        }
        dialogs->alerts.clear();
        EXPECT_FALSE(active->SaveAsKind(r.kind, path));
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_TRUE(active->IsModified());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].detail, refusal);
        if (r.kind == QWAVSaveKind::Document) {
            dialogs->alerts.clear();
            EXPECT_FALSE(active->DoFileSave());
            EXPECT_EQ(ReadAll(path), old);
            ASSERT_EQ(dialogs->alerts.size(), 1u);
            EXPECT_EQ(dialogs->alerts[0].detail, refusal);
        }
        active->SetModifiedFlag(false);
    }
}
