// Opening addresses: only web and mail addresses reach the desktop, and the hyperlink control's states.
#include "CountingUserLiaison.h"
#include "QWInternetLauncher.h"
#include "QWStaticLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

// Stands in for the browser and the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so Open must be a slot of a Q_OBJECT class. The schemes
    // that ought to be refused are caught too: if one slipped through, it would be recorded here
    // instead of starting a program on the desktop.
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // The handlers are registered for the whole process and point at this object, so they have to
    // be removed before it goes.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<std::string> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

namespace {

// Sends a press and a release at the same point inside the widget. sendEvent delivers at once, so
// the caller can check the effect without running an event loop. The release reports no button as
// held, as a real one would.
void Click(QWidget& widget)
{
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

} // namespace

TEST(QWInternetLauncher, OnlyWebAndMailAddressesAreOpened)
{
    struct Row {
        const char* address;
        bool opens;
    };
    const Row rows[] = {
        {"https://tavrin.example/support/kbase.html", true},
        {"http://tavrin.example/support/checkupdate.php4?product=av&platform=windows", true},
        {"https://tavrin.example/support/checkupdate.php4?product=av&version=2.5.2 build 53", true},
        {"mailto:support@tavrin.example", true},
        {"HTTPS://TAVRIN.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://tavrin.example/", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    UrlCatcher catcher;
    QWInternetLauncher launcher;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.address);
        // One catcher serves all rows, so it is emptied before each of them.
        catcher.opened.clear();
        EXPECT_EQ(IsOpenableAddress(r.address), r.opens);
        EXPECT_EQ(launcher.OpenURL(r.address), r.opens);
        // The check, the launcher's answer and what actually reached the desktop must agree; a
        // refused address has to leave the catcher empty.
        EXPECT_EQ(catcher.opened.size(), r.opens ? 1u : 0u);
    }
}

TEST(QWStaticLink, OpensItsAddressAndShowsItsState)
{
    UrlCatcher catcher;
    testsupport::CountingUserLiaison liaison;
    QWStaticLink link;
    link.setText("https://tavrin.example/support/kbase.html");
    // The size makes sure that the click at (2, 2) falls inside the control.
    link.resize(200, 20);
    EXPECT_EQ(link.CurrentColor(), QColor(0, 0, 255));
    EXPECT_TRUE(link.font().underline());

    Click(link);
    EXPECT_EQ(catcher.opened, std::vector<std::string>{"https://tavrin.example/support/kbase.html"})
        << "an empty target opens the control's own text";
    // Visited is set by an opening that succeeded; the refused address in the next test leaves it
    // false.
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(link.CurrentColor(), QColor(128, 0, 128));

    // While the pointer is inside, the hover colour wins over the visited one. Leaving must bring
    // back the visited colour, not the initial blue.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.CurrentColor(), QColor(0, 128, 128));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.CurrentColor(), QColor(128, 0, 128));
    EXPECT_EQ(liaison.beeps, 0);
}

TEST(QWStaticLink, AnAddressThatOpensNothingBeeps)
{
    UrlCatcher catcher;
    testsupport::CountingUserLiaison liaison;
    QWStaticLink link;
    link.resize(200, 20);
    // The control has no text here, so the target alone decides what is opened. Its file scheme is
    // refused, and the user hears one beep instead.
    link.SetTarget("file:///etc/passwd");
    Click(link);
    EXPECT_TRUE(catcher.opened.empty());
    EXPECT_EQ(liaison.beeps, 1);
    EXPECT_FALSE(link.IsVisited());
}

#include "QWInternetLauncherTest.moc"
