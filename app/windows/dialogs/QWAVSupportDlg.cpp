// The Customer Support dialog.
#include "QWAVSupportDlg.h"

#include "Cp1252.h"
#include "MfcConstants.h"
#include "NativePath.h"
#include "PathText.h"
#include "QSDirectoryFactory.h"
#include "QSDirectorySpec.h"
#include "QSLinguisticHooks.h"
#include "QSSpellCheckService.h"
#include "QWAVWebAddresses.h"
#include "QWStaticLink.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

// Shows the program's version and a knowledge-base link, and on request a text describing the
// system. BuildWindow creates the controls empty, and OnInitDialog fills in the version and the
// link. The System Info button builds its text afresh at each click and hands it to a replaceable
// viewer, which by default is the read-only window made here. The text is plain lines: program, Qt
// and platform first, then one line for each folder the directory factory knows.
void ShowInTextWindow(const std::string& text, QWidget* parent)
{
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("System Info"));
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QPlainTextEdit(kernel::TextToQString(text), &window);
    view->setReadOnly(true);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    // The Close button has the reject role, so the box emits rejected for it, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    window.resize(560, 360);
    // Blocks until the window is closed, which is what lets the window live on the stack; its
    // child widgets are destroyed with it.
    window.exec();
}

} // namespace

QWAVSupportDlg::QWAVSupportDlg()
{
    SetWindowText("Customer Support");
    // GetWindow() is called when the viewer runs, not here, because BuildWindow has not run yet
    // during construction.
    mShowSystemInfo = [this](const std::string& text) { ShowInTextWindow(text, GetWindow()); };
    // Goes through the member at click time, so a viewer set later with SetSystemInfoViewer takes
    // effect without mapping the command again.
    MapCommand(kSystemInfo, [this] { mShowSystemInfo(SystemInfoText()); });
}

QWAVSupportDlg::~QWAVSupportDlg() = default;

void QWAVSupportDlg::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Version:"), &window), 0, 0);
    auto* version = new QLabel(&window);
    // Keeps QLabel from guessing at rich text, so characters such as < in the version are shown as
    // they are.
    version->setTextFormat(Qt::PlainText);
    grid->addWidget(version, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Knowledge Base:"), &window), 1, 0);
    auto* link = new QWStaticLink(&window);
    grid->addWidget(link, 1, 1);
    auto* systemInfo = new QPushButton(QStringLiteral("&System Info..."), &window);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}}));
    // The layout already holds the grid at 0 and the button row at 1; inserting at 1 pushes the
    // row to 2, so System Info sits between them.
    layout->insertWidget(1, systemInfo, 0, Qt::AlignLeft);
    AddControl(kVersion, version);
    AddControl(kKnowledgeBase, link);
    AddControl(kSystemInfo, systemInfo);
}

bool QWAVSupportDlg::OnInitDialog()
{
    mfc::Dialog::OnInitDialog();
    SetDlgItemText(kVersion, QWAVWebAddresses::kVersionText);
    const std::string address = QWAVWebAddresses::KnowledgeBase();
    if (auto* link = GetItem<QWStaticLink>(kKnowledgeBase)) {
        // The label needs Unicode and is converted from Windows-1252, while the target gets the
        // address as it came.
        link->setText(cp1252::ToQString(address));
        link->SetTarget(address);
    }
    return true;
}

std::string QWAVSupportDlg::SystemInfoText()
{
    std::string text = "Tavrin AV " + std::string(QWAVWebAddresses::kVersionText) + "\n";
    text += "Qt " + std::string(qVersion()) + "\n";
    text += "Platform: " + cp1252::FromQString(QSysInfo::prettyProductName()) + " (" +
            cp1252::FromQString(QSysInfo::currentCpuArchitecture()) + ")\n";
    // Without a directory factory the text ends after the platform line.
    if (QSDirectoryFactory* folders = QSDirectoryFactory::GetInstance()) {
        // Pairs each label with the getter for its folder. The order here is the order of the
        // lines, and a new folder needs only a new row.
        const std::pair<const char*, QSDirectorySpec (QSDirectoryFactory::*)()> rows[] = {
            {"Program", &QSDirectoryFactory::GetApplicationFolder},
            {"Data", &QSDirectoryFactory::GetDataFolder},
            {"Templates", &QSDirectoryFactory::GetTemplatesFolder},
            {"User data", &QSDirectoryFactory::GetUserAppDataFolder},
            {"Documents", &QSDirectoryFactory::GetDocumentsFolder},
            {"Shared data", &QSDirectoryFactory::GetCommonAppDataFolder},
            {"Spelling", &QSDirectoryFactory::GetSpellingFolder},
            {"Temporary files", &QSDirectoryFactory::GetTempFolder},
        };
        for (const auto& [name, get] : rows) {
            const std::string path = (folders->*get)().GetPath();
            // Only the spelling row has a fallback: an empty path there means the shared
            // dictionaries are in use. An empty path in another row goes through PathInText like
            // any other.
            const bool shared = get == &QSDirectoryFactory::GetSpellingFolder && path.empty();
            const std::string shown = shared ? SharedSpellingFolder() : kernel::PathInText(path);
            text += std::string(name) + " folder: " + shown + "\n";
        }
    }
    return text;
}

// Without a spelling folder of the program's own, the dictionaries come from
// the system's shared folders: the folder of the spelling language's, or
// "none" when no dictionary serves it.
std::string QWAVSupportDlg::SharedSpellingFolder()
{
    const std::string language = QSSpellCheckService::Instance().GetSpellingLanguage();
    const linguistic::LanguageCatalog catalog = InstalledLanguageCatalog();
    const linguistic::LanguageFiles* files = catalog.Find(language);
    // A language that is in the catalogue but has no words file counts as having no dictionary.
    if (!files || files->wordsFile.empty())
        return "none";
    // The folder is taken from the words file's path, and the language follows in brackets, as in
    // "<folder> (<language>)".
    return kernel::PathInText(kernel::FolderOf(files->wordsFile)) + " (" + language + ")";
}

void RunSupportDialog(QWidget* parent)
{
    // OK is the only button and nothing is stored, so the result of DoModal is not needed.
    QWAVSupportDlg dialog;
    dialog.DoModal(parent);
}
