// The open and save dialog: the filter's types, the enforced extension, the type swap, refusal of unwritable targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QFileDialog;
class QString;
class QWidget;

// The first open dialog and the first save dialog of a run start in the
// current folder: the one the program was started in, or that of the last
// file chosen in a dialog. Later ones, and those of a program started from
// the desktop's menu, start where the last dialog was left (the folder of
// the file chosen in it, however it was chosen), remembered across runs (at
// first the user's documents folder).
class QWFileDialog {
public:
    // Flags the program passes, as the Windows file dialog knows them.
    static constexpr std::uint32_t kOverwritePrompt = 0x2;
    static constexpr std::uint32_t kHideReadOnly = 0x4;

    // defaultExtension without its dot ("qvx"); enforcedExtension with it (".qvx").
    QWFileDialog(bool openDialog, const std::string& defaultExtension, const std::string& initialName,
                 std::uint32_t flags, const std::string& filter, QWidget* parent,
                 const std::string& enforcedExtension, const std::string& title);
    QWFileDialog(const QWFileDialog&) = delete;
    QWFileDialog& operator=(const QWFileDialog&) = delete;
    ~QWFileDialog();

    // IDOK when a file was chosen, IDCANCEL when cancelled or when no dialog can be shown.
    int DoModal();
    // The chosen file's full path as the file system names it, or while the dialog runs the name being typed.
    std::string GetPathName() const;
    std::string GetFileName() const;
    // The file type chosen, counted from 1 in the order of the filter; 0 without one.
    int GetFilterIndex() const { return mFilterIndex; }

    const std::vector<std::string>& GetExtensions() const { return mExtensions; }
    const std::string& GetStartFolder() const { return mStartFolder; }

    // Forgets which kinds of dialog have used their start folder and where the
    // dialogs were left (a new run; the remembered folder of earlier runs stays).
    static void ResetStartFolders();

private:
    class Window;
    friend class Window;

    void OnTypeChange(int index);
    // The file type selected in the dialog now, from 0; -1 without one.
    int SelectedType() const;
    void SelectType(int type);
    // False keeps the dialog open (the name was refused or not confirmed).
    bool OnFileNameOK(const std::string& typedPath);
    std::string InitialFolder();
    // The path of a file chosen in the window. Qt cannot hold a name whose bytes are not UTF-8:
    // a name left as proposed (its extension may have changed with the type) keeps the bytes of
    // the proposal, which the window could only show.
    std::string ChosenPath(const QString& chosen) const;

    bool mOpen;
    std::uint32_t mFlags;
    std::string mFilter;
    std::vector<std::string> mExtensions;
    std::string mEnforced;
    std::string mStartFolder;
    std::string mTitle;
    std::string mDefaultExtension;
    std::string mFileName;  // the initial name, then the chosen path
    std::string mProposedStem;  // the initial name's, without its extension
    int mFilterIndex = 0;
    int mOpeningType = -1;  // the type the list showed when the dialog opened
    QWidget* mParent;
    Window* mWindow = nullptr;
};
