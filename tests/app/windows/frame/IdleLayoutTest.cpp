// Layout work the idle loop puts off runs when it is due in the started program, with the writer doing nothing.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "Document.h"
#include "DocTemplate.h"
#include "MDIFrame.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVPage.h"
#include "QSAVWindow.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWPlatformServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPaste = 57637;

// The program as Run turns it: once its first idle series has ended, the
// writer clicks into the page header and pastes a line that wraps and makes it taller,
// then does nothing. The test watches, from timer ticks that start no idle
// pass of their own, until the body has moved below the taller header.
class HeaderPastingApp : public CTavrinAVApp {
public:
    bool pasted = false;
    bool currentAfterPaste = true;
    int headerBefore = 0;
    int headerAfter = 0;
    int bodyTopBefore = 0;
    bool laidOut = false;
    bool guardFired = false;

    bool InitInstance() override
    {
        if (!CTavrinAVApp::InitInstance())
            return false;
        if (QSAVAppPrefs* prefs = GetPrefs())
            prefs->SetLastTemplate(QSFileSpec());
        // Only if the layout never comes: the test then fails instead of hanging.
        QTimer::singleShot(15000, GetMainWnd(), [this] {
            guardFired = true;
            Finish();
        });
        return true;
    }

    bool OnIdle(long count) override
    {
        const bool more = CTavrinAVApp::OnIdle(count);
        if (!more && !mQueued) {
            mQueued = true;
            QMetaObject::invokeMethod(GetMainWnd(), [this] { Paste(); }, Qt::QueuedConnection);
        }
        return more;
    }

private:
    QSAVWindow& Window() const { return *GetMainFrame()->GetActiveAVView()->GetAVWindow(); }
    QSAVDocumentContainer& Container() const { return *Window().GetDocumentContainer(); }
    int BodyTop() const { return Container().GetFirstField()->GetDocumentBounds().top; }
    QSAVField& Header() const { return *dynamic_cast<QSAVField*>(Container().GetFirstPage()->FindHeaderField()); }

    void Paste()
    {
        headerBefore = Header().GetFrame().height;
        bodyTopBefore = BodyTop();
        QApplication::clipboard()->setText(QStringLiteral("TAVRIN AV, EPISODE ONE, THIRD DRAFT FOR REVIEW BY THE PRODUCER, THE DIRECTOR AND THE "
                                                        "WRITERS OF THE SERIES BEFORE THE READ-THROUGH"));
        QWidget& page = *GetMainFrame()->GetActiveAVView()->GetHost()->viewport();
        const QSRect header = Header().GetWindowBounds();
        QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier, QPoint(header.left + 2, header.top + header.height / 2));
        pasted = GetMainFrame()->GetRouter().Execute(kPaste);
        headerAfter = Header().GetFrame().height;
        currentAfterPaste = Container().IsLayoutCurrent();
        QObject::connect(&mWatch, &QTimer::timeout, GetMainWnd(), [this] {
            if (BodyTop() > bodyTopBefore && Container().IsLayoutCurrent()) {
                laidOut = true;
                Finish();
            }
        });
        mWatch.start(50);
    }

    void Finish()
    {
        mWatch.stop();
        for (mfc::Document* document : GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        GetMainWnd()->close();
    }

    bool mQueued = false;
    QTimer mWatch;
};

} // namespace

// The header grew less than the container's idle interval after its last
// look; nothing the writer does starts another idle pass, yet the pages take
// the new layout once the interval has passed.
TEST(IdleLayout, AHeaderThatGrewMovesTheBodyWithoutFurtherInput)
{
    QFile::remove(QString::fromStdString(TestFolders().registryFile));
    auto services = std::make_unique<QWPlatformServices>();
    auto dialogs = std::make_unique<RecordingDialogFactory>();
    auto app = std::make_unique<HeaderPastingApp>();
    app->Run();
    ASSERT_TRUE(app->pasted);
    ASSERT_GT(app->headerAfter, app->headerBefore) << "the pasted lines make the header taller";
    EXPECT_FALSE(app->currentAfterPaste) << "the container lays the script out again on a later idle pass";
    EXPECT_TRUE(app->laidOut) << "the body still stands where the shorter header left it";
    EXPECT_FALSE(app->guardFired);
    app->CloseAllDocuments();
    app.reset();
    dialogs.reset();
    services.reset();
}
