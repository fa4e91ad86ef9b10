// The platform document: the framework's document carrying a core document, holding its file open and saving through a temporary file.
#pragma once

#include "Document.h"
#include "File.h"
#include "QSPlatformDocument.h"
#include "QSWindowState.h"
#include "SafeSaveFile.h"

#include <memory>
#include <string>

class QSDocument;
class QSPrintSpecImp;

// The document file stays open from opening to closing, read/write with
// writing denied to others (an advisory lock), or read-only when that is
// refused; the core document says which. Every save writes a new file beside
// the target and renames it over the target only once it is complete, so the
// file on disk is always either the old one or the whole new one. A save to a
// path that is not the document's own (a copy, a template) leaves the
// document holding its own file.
class QWDocument : public mfc::Document, public QSPlatformDocument {
public:
    static constexpr int kRevertCommand = 50057;

    // Takes the core document; none is allowed.
    explicit QWDocument(std::unique_ptr<QSDocument> core = nullptr);
    ~QWDocument() override;

    // The platform document.
    void UpdateAllViews() override;
    void SetModified(bool modified) override;
    bool IsModified() override;
    std::string GetTitle() override;
    void SetTitle(const std::string& title) override;
    void SetStatusText(const std::string& text) override;
    void RestoreStatusText() override;
    void Save() override;
    QSWindowState GetWindowState() override;
    void SetWindowState(const QSWindowState& state) override;
    // Page setup is not kept by this platform: always the empty state.
    QSPageFormatState GetPageFormatState() override;
    void SetPageFormatState(const QSPageFormatState& state) override;
    // A failed save throws QSFileException "error saving file" after the user was told.
    void SaveAs(const QSFileSpec& spec) override;
    QSDocument* GetCoreDocument() override;
    void SaveToFile(const QSFileSpec& spec) override;
    std::shared_ptr<QSPrintSpecImp> NewPrintSpec();

    // The framework's document.
    // Every change of the flag reaches the core document too, which keeps the
    // saved position of the undo history; its own settings are not echoed back.
    void SetModifiedFlag(bool modified = true) override;
    bool OnOpenDocument(const std::string& path) override;
    // The safe save.
    bool OnSaveDocument(const std::string& path) override;
    // The safe save of a copy under another name (a template): the document's
    // own file is not written, so its modified flag and the saved position of
    // its history stay as they were.
    bool SaveCopy(const std::string& path);
    void OnCloseDocument() override;
    void SetPathName(const std::string& path, bool addToRecentFiles = true) override;
    bool DoFileSave() override;
    virtual void ReopenFromFile();

    void OnRevert();
    void UpdateRevertCommand(mfc::CmdUI& ui);

    // The file held open, or none.
    mfc::File* GetHeldFile() const { return mHeldFile.get(); }

protected:
    void Serialize(mfc::Archive& archive) override;
    mfc::File* GetFile(const std::string& path, unsigned flags, mfc::FileException* error) override;
    void ReleaseFile(mfc::File* file, bool abort) override;
    void ReportSaveLoadException(const std::string& path, const std::exception* failure, bool saving,
                                 const std::string& defaultText) override;
    mfc::SaveChangesAnswer AskSaveChanges(const std::string& name) override;
    // A save that failed before it was begun, told as any failed save is.
    void ReportSaveFailure(const std::string& path, const std::exception& failure);

public:
    // A file that did not open to be read, told as the open of a document tells it; no document is needed.
    static void ReportOpenFailure(const mfc::FileException& error);

protected:

    // Opens the document file: read/write with writing denied to others,
    // else (not for saving) read-only; records the outcome in the core
    // document. None after reporting when neither open succeeds.
    std::unique_ptr<mfc::File> OpenDocumentFile(const std::string& path, bool forSaving);
    void CloseHeldFile();

private:
    bool CommitSave(kernel::SafeSaveFile& save, const std::string& path);
    bool IsHeldByOthers(const std::string& path);
    [[noreturn]] void ReportDiskFull();
    void SetFileState(bool readOnly, bool inUseElsewhere);
    void WarnIfNotWritable();

    std::unique_ptr<mfc::File> mHeldFile;
    std::unique_ptr<QSDocument> mCore;
    QSWindowState mWindowState;
    // Off while a save sets the flag before the new file is committed: only a committed save is news.
    bool mFlagReachesCore = true;
    // On while SaveCopy writes: the save is not the document's own.
    bool mSavingCopy = false;
};

// The save-error alerts, given a file's name as text (kernel::PathInText).
void ShowFileInUseMessage(const std::string& name);
