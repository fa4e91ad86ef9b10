// The file dialog over Qt's own (not the desktop's) file dialog, so that it can check a name before it closes.
#include "QWFileDialog.h"

#include "Cp1252.h"
#include "KnownFolders.h"
#include "MainWindow.h"
#include "MfcConstants.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"
#include "Profile.h"
#include "QSDialogFactory.h"
#include "QSException.h"
#include "QWDirectoryFactory.h"
#include "QWFileDialogRules.h"
#include "QWPlatformTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace rules = QWFileDialogRules;

namespace {

// Where the dialogs of a run start. As with the system's own dialogs, a file
// chosen becomes the current folder of the dialogs, and the folder the last
// dialog was left in is where the next one opens, in this run and the next.
struct StartFolders {
    bool openUsed = false;
    bool saveUsed = false;
    std::string current;  // the folder of the last file chosen in this run
    std::string last;     // the folder the last dialog was left in
};

StartFolders& Folders()
{
    static StartFolders folders;
    return folders;
}

constexpr char kProfileSection[] = "File Dialogs";
constexpr char kLastFolderEntry[] = "Last Folder";

// The folder a program started from the desktop's menu sits in (the home or
// the root folder), or one that starts it from its own folder, is none the
// user chose: its dialogs start where the last run left them, or in the
// user's documents.
bool IsLaunchFolder(const std::string& folder)
{
    const std::string home = kernel::WithTrailingSeparator(kernel::PathFromQString(QDir::homePath()));
    return folder == home || folder == std::string(1, kernel::kPathSeparator) || folder == kernel::ProgramFolder();
}

std::string LastFolder()
{
    if (!Folders().last.empty())
        return Folders().last;
    const std::string remembered = kernel::PathFromText(mfc::GetProfileString(kProfileSection, kLastFolderEntry));
    if (!remembered.empty() && kernel::PathExists(remembered))
        return remembered;
    return kernel::DocumentsFolder();
}

void RememberLastFolder(const std::string& folder)
{
    Folders().last = folder;
    mfc::WriteProfileString(kProfileSection, kLastFolderEntry, kernel::PathInText(folder));
}

QString ToNative(const std::string& path) { return kernel::PathToQString(path); }

std::string FromNative(const QString& path) { return kernel::PathFromQString(path); }

// "Description (*.a *.b)": Qt reads the patterns from the parentheses at the end
// and is told to hide them, so the list shows the description as given.
QStringList QtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const rules::FilterEntry& entry : rules::ParseFilter(filter)) {
        QStringList patterns = cp1252::ToQString(entry.pattern)
                                   .split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts);
        // "*.*" means every file on Windows; here it would leave out the names without a dot.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << cp1252::ToQString(entry.description) + " (" + patterns.join(QLatin1Char(' ')) + ")";
    }
    return filters;
}

} // namespace

// Confirming goes through the owner's checks first; a folder name still opens the folder.
class QWFileDialog::Window : public QFileDialog {
public:
    Window(QWFileDialog& owner, QWidget* parent) : QFileDialog(parent), mOwner(owner) {}

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        if (QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();
            return;
        }
        if (mOwner.OnFileNameOK(mOwner.ChosenPath(files.first())))
            QDialog::accept();
    }

private:
    QWFileDialog& mOwner;
};

QWFileDialog::QWFileDialog(bool openDialog, const std::string& defaultExtension, const std::string& initialName,
                           std::uint32_t flags, const std::string& filter, QWidget* parent,
                           const std::string& enforcedExtension, const std::string& title)
    : mOpen(openDialog), mFlags(flags), mFilter(filter), mExtensions(rules::ParseExtensions(filter)),
      mEnforced(enforcedExtension), mTitle(title), mDefaultExtension(defaultExtension),
      mFileName(rules::InitialName(initialName, defaultExtension)), mProposedStem(kernel::StemOf(mFileName)),
      mParent(parent)
{
    try {
        mStartFolder = Folders().current.empty() ? GetCurrentFolder().GetPath() : Folders().current;
    } catch (const QSException&) {
        mStartFolder.clear();  // a folder that has gone since: the dialog starts where it will
    }
    if (IsLaunchFolder(mStartFolder))
        mStartFolder.clear();
}

QWFileDialog::~QWFileDialog() = default;

int QWFileDialog::DoModal()
{
    if (!mfc::HasWidgetApplication())
        return mfc::IDCANCEL;
    Window window(*this, mfc::GetSafeOwner(mParent));
    window.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    window.setAcceptMode(mOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    window.setFileMode(mOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!mTitle.empty())
        window.setWindowTitle(cp1252::ToQString(mTitle));
    if (!mFilter.empty())
        window.setNameFilters(QtNameFilters(mFilter));
    const std::string folder = InitialFolder();
    if (!folder.empty())
        window.setDirectory(ToNative(folder));
    if (!mFileName.empty())
        window.selectFile(ToNative(mFileName));
    if (!mOpen) {
        QObject::connect(&window, &QFileDialog::filterSelected, &window,
                         [this, &window](const QString& name) { OnTypeChange(window.nameFilters().indexOf(name)); });
    }
    mWindow = &window;
    mOpeningType = SelectedType();
    const int result = window.exec();
    mFilterIndex = SelectedType() + 1;
    mWindow = nullptr;
    // The folder of the file chosen, also when its full path was typed into
    // the name box and the dialog went on showing another; else the folder
    // the dialog was left in.
    const std::string chosenFolder = result == QDialog::Accepted ? kernel::FolderOf(mFileName) : std::string();
    RememberLastFolder(chosenFolder.empty()
                           ? kernel::WithTrailingSeparator(FromNative(window.directory().absolutePath()))
                           : chosenFolder);
    if (result == QDialog::Accepted)
        Folders().current = chosenFolder;
    return result == QDialog::Accepted ? mfc::IDOK : mfc::IDCANCEL;
}

std::string QWFileDialog::GetPathName() const
{
    if (mWindow) {
        const QStringList files = mWindow->selectedFiles();
        if (!files.isEmpty())
            return ChosenPath(files.first());
    }
    return mFileName;
}

std::string QWFileDialog::ChosenPath(const QString& chosen) const
{
    const std::string path = FromNative(chosen);
    if (mProposedStem.empty() || ToNative(kernel::StemOf(path)) != ToNative(mProposedStem))
        return path;
    const std::string name = kernel::FileNameOf(path);
    return kernel::FolderOf(path) + mProposedStem + name.substr(kernel::StemOf(path).size());
}

std::string QWFileDialog::GetFileName() const { return kernel::FileNameOf(GetPathName()); }

void QWFileDialog::ResetStartFolders() { Folders() = StartFolders(); }

std::string QWFileDialog::InitialFolder()
{
    bool& used = mOpen ? Folders().openUsed : Folders().saveUsed;
    if (!used && !mStartFolder.empty()) {
        used = true;
        return mStartFolder;
    }
    return LastFolder();
}

void QWFileDialog::OnTypeChange(int index)
{
    if (mOpen || !mWindow || index < 0 || index >= static_cast<int>(mExtensions.size()))
        return;
    const std::string name = GetFileName();
    if (name.empty())
        return;
    mWindow->selectFile(ToNative(rules::NameForType(name, mExtensions[static_cast<std::size_t>(index)], mExtensions)));
}

int QWFileDialog::SelectedType() const
{
    if (!mWindow)
        return -1;
    // Qt answers the filter as listed, without its patterns.
    const QString selected = mWindow->selectedNameFilter();
    const QStringList filters = mWindow->nameFilters();
    const std::vector<rules::FilterEntry> entries = rules::ParseFilter(mFilter);
    for (int i = 0; i < filters.size(); ++i) {
        const bool listed = static_cast<std::size_t>(i) < entries.size() &&
                            cp1252::ToQString(entries[static_cast<std::size_t>(i)].description) == selected;
        if (filters.at(i) == selected || listed)
            return i;
    }
    return -1;
}

void QWFileDialog::SelectType(int type)
{
    const QStringList filters = mWindow->nameFilters();
    if (type >= 0 && type < filters.size())
        mWindow->selectNameFilter(filters.at(type));
}

bool QWFileDialog::OnFileNameOK(const std::string& typedPath)
{
    std::string path = typedPath;
    if (!mOpen) {
        // The file is written as the type chosen, so its name says that type; a name
        // typed with another type's extension, the list left as it opened, chooses that type.
        const int type = rules::TypeForName(typedPath, SelectedType(), mOpeningType, mExtensions);
        if (type != SelectedType())
            SelectType(type);
        if (type >= 0 && type < static_cast<int>(mExtensions.size()))
            path = rules::NameForType(path, mExtensions[static_cast<std::size_t>(type)], mExtensions);
        if (rules::ExtensionOf(path).empty() && !mDefaultExtension.empty())
            path += "." + mDefaultExtension;
    }
    path = rules::EnforceExtension(path, mEnforced);
    if (!mOpen && kernel::PathExists(path)) {
        if (!rules::IsWritableTarget(path)) {
            ShowAlert(LoadPlatformText(kTextCannotWriteStart) + kernel::PathInText(kernel::FileNameOf(path)) +
                          LoadPlatformText(kTextCannotWriteEnd),
                      "", kAlertOK, QSDialogType::Information, 0, "", "");
            return false;
        }
        if ((mFlags & kOverwritePrompt) != 0 &&
            ShowAlert(kernel::PathInText(kernel::FileNameOf(path)) + " already exists.", "Do you want to replace it?",
                      kAlertYesNo, QSDialogType::Warning, 0, "", "") != kAlertResultYes)
            return false;
    }
    mFileName = path;
    return true;
}
