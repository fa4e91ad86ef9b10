// Tests of the Help menu's dialogs and addresses: About, Customer Support with its system information, and the web addresses.
#include "CAboutDlg.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSPreference.h"
#include "QWAVSupportDlg.h"
#include "QWAVWebAddresses.h"
#include "QWPlatformServices.h"
#include "QWStaticLink.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Gives each test reset folders and its own platform services, so a preference written by one test
// does not reach the next.
class HelpCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the services are made, so they start on the fresh folders.
        ResetTestFolders();
        services = std::make_unique<QWPlatformServices>();
    }
    // A pointer, because a plain member would be constructed before SetUp runs and so before the
    // reset.
    std::unique_ptr<QWPlatformServices> services;
};

} // namespace

TEST_F(HelpCommands, AboutShowsTheVersion)
{
    std::string version;
    CAboutDlg dialog;
    // DoModal blocks until the dialog closes, so the handler is registered first; it reads the
    // version while the dialog is up, and its OK click makes DoModal return IDOK.
    testsupport::OnNextModal([&](QWidget& window) {
        version = dialog.GetDlgItemText(CAboutDlg::kVersion);
        testsupport::FindByText<QPushButton>(window, "OK")->click();
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(dialog.GetWindowText(), "About Tavrin AV");
    EXPECT_EQ(version, "2.5.2 build 53");
}

TEST_F(HelpCommands, SupportShowsVersionLinkAndSystemInformation)
{
    QWAVSupportDlg dialog;
    std::vector<std::string> shown;
    // The viewer collects the text in place of showing it, so no second window has to be closed.
    dialog.SetSystemInfoViewer([&](const std::string& text) { shown.push_back(text); });
    std::string version;
    std::string target;
    testsupport::OnNextModal([&](QWidget& window) {
        version = dialog.GetDlgItemText(QWAVSupportDlg::kVersion);
        target = dialog.GetItem<QWStaticLink>(QWAVSupportDlg::kKnowledgeBase)->GetTarget();
        // The label is matched with its mnemonic ampersand. This click must precede OK, which ends
        // the dialog.
        testsupport::FindByText<QPushButton>(window, "&System Info...")->click();
        testsupport::FindByText<QPushButton>(window, "OK")->click();
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(version, "2.5.2 build 53");
    EXPECT_EQ(target, QWAVWebAddresses::KnowledgeBase());
    // An assertion that stops the test, since shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    // The parts are all made std::string because a braced list in a range for needs one element
    // type.
    for (const std::string& part : {std::string("Tavrin AV 2.5.2 build 53\n"), "Qt " + std::string(qVersion()) + "\n",
                                    std::string("Platform: "), "Temporary files folder: " + TestFolders().root + "temp/"})
        EXPECT_NE(shown[0].find(part), std::string::npos) << part << "\nin:\n" << shown[0];
    // Every folder line names one, also where the program has no spelling
    // folder of its own and the system's dictionaries serve.
    EXPECT_EQ(shown[0].find(": \n"), std::string::npos) << shown[0];
    // The check above would also pass if this line were absent, so its label is looked for
    // separately.
    EXPECT_NE(shown[0].find("Spelling folder: "), std::string::npos) << shown[0];
}

TEST_F(HelpCommands, AddressesAreSettingsWithPlaceholders)
{
    EXPECT_EQ(QWAVWebAddresses::HomePage(), "https://tavrin.example/");
    EXPECT_EQ(QWAVWebAddresses::KnowledgeBase(), "https://tavrin.example/support/kbase.html");
    EXPECT_EQ(QWAVWebAddresses::UpdateCheck(),
              "https://tavrin.example/support/checkupdate.php4?product=av&platform=windows&version=2.5.2 build 53");

    // The knowledge base and update addresses are built on this setting, so writing it alone moves
    // them too. The new values are seen at once, without restarting the services.
    QSPreference().WriteString("WebHomePage", "https://scripts.example.org/");
    // This setting holds a whole address, which is returned as written.
    QSPreference().WriteString("WebScriptRegistration", "https://scripts.example.org/enrol");
    EXPECT_EQ(QWAVWebAddresses::HomePage(), "https://scripts.example.org/");
    EXPECT_EQ(QWAVWebAddresses::KnowledgeBase(), "https://scripts.example.org/support/kbase.html");
    // Searching backward from position 0 can match only at the start, so this tests the prefix and
    // leaves the platform and version unchecked.
    EXPECT_EQ(QWAVWebAddresses::UpdateCheck().rfind("https://scripts.example.org/support/checkupdate.php4?product=av&", 0),
              0u);
    EXPECT_EQ(QWAVWebAddresses::ScriptRegistration(), "https://scripts.example.org/enrol");
}
