// The core document: file state, its dispatcher, forwarding to the platform document, disk full.
#include "CoreServiceDoubles.h"
#include "QSDocument.h"
#include "QSException.h"
#include "QSMessage.h"
#include "QSMessageDispatcher.h"
#include "QSPlatformDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks what a QSDocument keeps itself, such as its file state and dispatcher, and what it passes
// on to an attached platform document. FakePlatformDocument stores the forwarded values in public
// fields, TestDocument supplies just enough methods to be instantiated, and Handler is attached to
// a dispatcher to see it go away. The tests attach the fake before they use anything that is
// forwarded to it.
class FakePlatformDocument : public QSPlatformDocument {
public:
    void UpdateAllViews() override { ++updates; }
    void SetModified(bool m) override { modified = m; }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return title; }
    void SetTitle(const std::string& t) override { title = t; }

    int updates = 0;
    bool modified = false;
    std::string title = "Script.qvx";
};

class TestDocument : public QSDocument {
public:
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream&) override {}
    bool CanOpen(QSIStream&) override { return true; }
    std::int32_t GetPageCount() override { return 1; }
};

class Handler : public QSMessageHandler {
public:
    Handler() { AddHandledMessageName("M"); }
    void HandleMessage(const QSMessage&) override {}
};

} // namespace

TEST(QSDocument, AttachingResetsTheFileStateUntilTheOpenSetsIt) {
    FakePlatformDocument platform;
    TestDocument doc;
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_TRUE(doc.IsInUseElsewhere());
    // Moves the three flags away from the values that attaching must give, so the checks after it
    // prove a reset and not a leftover.
    doc.SetReadOnly(false);
    doc.SetInUseElsewhere(false);
    doc.SetOpenedFromTemplate(true);
    doc.AttachPlatformDocument(&platform);
    EXPECT_TRUE(doc.IsReadOnly()) << "a document without a file saves through Save As";
    EXPECT_TRUE(doc.IsInUseElsewhere());
    EXPECT_FALSE(doc.IsOpenedFromTemplate());

    doc.SetReadOnly(false);
    doc.SetInUseElsewhere(false);
    EXPECT_FALSE(doc.IsReadOnly());

    doc.SetTitle("Other.qvx");
    doc.SetModified(true);
    doc.UpdateAllViews();
    EXPECT_EQ(doc.GetTitle(), "Other.qvx");
    EXPECT_TRUE(platform.modified);
    EXPECT_EQ(platform.updates, 1);
    // The document is its own undo manager, so the expected pointer is the document seen as that
    // base class.
    EXPECT_EQ(doc.GetUndoMgr(), static_cast<QSUndoMgr*>(&doc));
    EXPECT_EQ(doc.GetUndoVeto(), nullptr);
}

TEST(QSDocument, DestroyingTheDocumentDetachesHandlersOfItsDispatcher) {
    // Declared outside the block so that it outlives the document and can still be asked for its
    // dispatcher.
    Handler handler;
    {
        TestDocument doc;
        // The test does not delete the dispatcher: it goes with the document at the end of the
        // block, and the handler's pointer must then be null.
        doc.SetMessageDispatcher(new QSMessageDispatcher);
        handler.SetDispatcher(doc.GetMessageDispatcher());
    }
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
}

TEST(QSDocument, DiskFullAlertsThenThrows) {
    RecordingDialogFactory dialogs;
    FakePlatformDocument platform;
    TestDocument doc;
    doc.AttachPlatformDocument(&platform);
    try {
        doc.ReportDiskFull();
        ADD_FAILURE() << "returned normally";
    } catch (const QSDiskFullException& e) {
        EXPECT_EQ(e.GetCode(), 0);
    }
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    // The file name in the message is the fake's title, which this test leaves at its initial
    // value.
    EXPECT_EQ(dialogs.alerts[0].message,
              "Cannot save the file 'Script.qvx'. The selected disk is full.\nSave the file to another location.");
}

TEST(QSDocument, SecurityValueStartsFalse) {
    TestDocument doc;
    EXPECT_FALSE(doc.GetSecurityValue());
    doc.SetSecurityValue(true);
    EXPECT_TRUE(doc.GetSecurityValue());
}
