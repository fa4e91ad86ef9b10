// The platform document: the open rule, the held file and the safe save.
#include "QWDocument.h"

#include "CmdUI.h"
#include "NativePath.h"
#include "PathText.h"
#include "QSDialogFactory.h"
#include "QSDocument.h"
#include "QSException.h"
#include "QSFileSpec.h"
#include "QSStringResource.h"
#include "QSStringResourceMgr.h"
#include "QWCoreMainFrame.h"
#include "QWPrintFactory.h"

#include <cstring>
#include <utility>

namespace {

// Ties the framework's document to the core document and keeps the document's file open between
// operations. Opening stores the file in mHeldFile, and the framework then reaches it through
// GetFile and ReleaseFile. Saving lends the framework a SafeSaveFile in place of the held file,
// and CommitSave replaces the target only once the writing has succeeded. mFlagReachesCore holds
// back the modified flag from the core meanwhile, and mSavingCopy marks a save that must leave the
// document as modified as it was.
const char kFailedToOpen[] = "Failed to open document.";
const char kFailedToSave[] = "Failed to save document.";
const char kErrorSaving[] = "error saving file";
const std::int32_t kDiscardChangesText = 65008;
const std::int32_t kInUseText = 65027;
const std::int32_t kInUseElsewhereText = 99;
const std::int32_t kReadOnlyText = 100;

std::string CoreText(std::int32_t index, const char* fallback)
{
    const std::string text = LoadResourceString(QSStringResID{"Core", index});
    // An empty resource text counts as missing, so the message is never blank.
    return text.empty() ? fallback : text;
}

mfc::FileException ExceptionOf(const kernel::FileError& e, const std::string& path)
{
    // A failure that carries no system error number is treated as ENOSPC, no space left on the
    // device.
    const int code = e.code != 0 ? e.code : ENOSPC;
    return mfc::FileException(mfc::FileException::CauseOfErrno(code), code, path);
}

void ShowInformation(const std::string& text)
{
    ShowAlert(text, "", kAlertOK, QSDialogType::Information, 0, "", "");
}

} // namespace

void ShowFileInUseMessage(const std::string& name)
{
    ShowInformation(name + GetNumberedText(kInUseText, " is in use. Please save the file with another name."));
}

QWDocument::QWDocument(std::unique_ptr<QSDocument> core)
    : mCore(std::move(core)), mWindowState(kWindowShowNone, QSRect(0, 0, 0, 0), false)
{
    MapCommand(
        kRevertCommand, [this] { OnRevert(); }, [this](mfc::CmdUI& ui) { UpdateRevertCommand(ui); });
}

// The held file goes before the core document that records its state.
QWDocument::~QWDocument() { CloseHeldFile(); }

void QWDocument::UpdateAllViews() { mfc::Document::UpdateAllViews(nullptr, 0); }

void QWDocument::SetModified(bool modified) { SetModifiedFlag(modified); }

void QWDocument::SetModifiedFlag(bool modified)
{
    mfc::Document::SetModifiedFlag(modified);
    // The core is skipped when it is the one forwarding the change, which would otherwise come
    // back to it, and while a save holds the flag back.
    if (mCore && mFlagReachesCore && !mCore->IsForwardingModified())
        mCore->NoteModifiedFlag(modified);
}

bool QWDocument::IsModified() { return mfc::Document::IsModified(); }

std::string QWDocument::GetTitle() { return mfc::Document::GetTitle(); }

void QWDocument::SetTitle(const std::string& title) { mfc::Document::SetTitle(title); }

void QWDocument::SetStatusText(const std::string& text) { SetMainFrameStatusText(text, true); }

void QWDocument::RestoreStatusText() { RestoreMainFrameStatusText(); }

void QWDocument::Save() { DoFileSave(); }

QSWindowState QWDocument::GetWindowState()
{
    QWCoreMainFrame* frame = GetCoreMainFrame();
    return frame ? frame->GetActiveChildState() : QSWindowState(kWindowShowNone, QSRect(0, 0, 0, 0), false);
}

void QWDocument::SetWindowState(const QSWindowState& state) { mWindowState = state; }

QSPageFormatState QWDocument::GetPageFormatState() { return QSPageFormatState(); }

void QWDocument::SetPageFormatState(const QSPageFormatState&) {}

void QWDocument::SaveAs(const QSFileSpec& spec)
{
    bool saved = false;
    try {
        saved = DoSave(spec.GetFullPath(), false);
    } catch (const QSException&) {
        // Core exceptions keep their own type; whatever else is thrown, or a false result, becomes
        // a QSFileException.
        throw;
    } catch (...) {
        throw QSFileException(kErrorSaving);
    }
    if (!saved)
        throw QSFileException(kErrorSaving);
}

QSDocument* QWDocument::GetCoreDocument() { return mCore.get(); }

void QWDocument::SaveToFile(const QSFileSpec& spec)
{
    const std::string path = spec.GetFullPath();
    if (!OnSaveDocument(path))
        throw QSFileException(kErrorSaving);
    // The name changes only after a successful save. SetPathName then also takes hold of the new
    // file.
    SetPathName(path, true);
}

std::shared_ptr<QSPrintSpecImp> QWDocument::NewPrintSpec() { return QWPrintFactory::MakePrintSpec(); }

std::unique_ptr<mfc::File> QWDocument::OpenDocumentFile(const std::string& path, bool forSaving)
{
    auto file = std::make_unique<mfc::File>();
    mfc::FileException error;
    const unsigned readWrite = mfc::File::modeReadWrite | mfc::File::shareDenyWrite;
    bool readOnly = false;
    bool inUse = false;
    // First try: read and write, with other writers shut out. When saving, the file is also
    // created.
    if (!file->Open(path, readWrite | (forSaving ? mfc::File::modeCreate : 0u), &error)) {
        // The cause must be read before the second Open, which may overwrite the error. A sharing
        // violation means another program has the file; other causes make it read-only without
        // being in use.
        inUse = error.GetCause() == mfc::FileException::sharingViolation;
        readOnly = true;
        // Falls back to reading beside other users of the file. A save has no use for a read-only
        // file, so it fails at once.
        if (forSaving || !file->Open(path, mfc::File::modeRead | mfc::File::shareDenyNone, &error)) {
            SetFileState(true, inUse);
            ReportSaveLoadException(path, &error, false, kFailedToOpen);
            return nullptr;
        }
    }
    file->SeekToBegin();
    SetFileState(readOnly, inUse);
    return file;
}

void QWDocument::SetFileState(bool readOnly, bool inUseElsewhere)
{
    if (!mCore)
        return;
    mCore->SetReadOnly(readOnly);
    mCore->SetInUseElsewhere(inUseElsewhere);
}

void QWDocument::CloseHeldFile()
{
    if (mHeldFile)
        mHeldFile->Abort();
    mHeldFile.reset();
}

bool QWDocument::OnOpenDocument(const std::string& path)
{
    // The old file goes first, since ReopenFromFile opens the same path again and could otherwise
    // meet the document's own hold on it.
    CloseHeldFile();
    mHeldFile = OpenDocumentFile(path, false);
    if (!mHeldFile)
        return false;
    // The file must be held before this call, as the framework's loading asks GetFile for it.
    if (!mfc::Document::OnOpenDocument(path)) {
        CloseHeldFile();
        return false;
    }
    WarnIfNotWritable();
    return true;
}

void QWDocument::WarnIfNotWritable()
{
    if (!mCore || mCore->IsOpenedFromTemplate())
        return;
    // A file in use elsewhere is marked read-only too, so this test has to come first to give the
    // more exact message.
    if (mCore->IsInUseElsewhere())
        ShowInformation(CoreText(kInUseElsewhereText, "The file is in use by another user. It has been opened read-only."));
    else if (mCore->IsReadOnly())
        ShowInformation(CoreText(kReadOnlyText, "The file has been opened read-only."));
}

bool QWDocument::OnSaveDocument(const std::string& path)
{
    kernel::SafeSaveFile save;
    const kernel::FileError begun = save.Begin(path);
    if (begun.Failed()) {
        const mfc::FileException error = ExceptionOf(begun, path);
        ReportSaveLoadException(path, &error, true, kFailedToSave);
        return false;
    }
    // Remembered here because the framework clears the flag once it has written, before the new
    // content has replaced the file.
    const bool wasModified = mfc::Document::IsModified();
    // The flag is set back quietly when the save fails: the saved position of
    // the history stays the one of the file still on disk.
    const auto restoreFlag = [this, wasModified] {
        mFlagReachesCore = false;
        SetModifiedFlag(wasModified);
        mFlagReachesCore = true;
    };
    // The framework writes through the held file: for the save, the new content.
    std::unique_ptr<mfc::File> ownFile = std::move(mHeldFile);
    mHeldFile = std::make_unique<mfc::File>();
    // GetFile now hands out the save's descriptor, so the framework's writing goes there and not
    // into the document's present file.
    mHeldFile->Attach(save.GetDescriptor(), path);
    // Written is not yet saved: the core must not hear of the cleared flag until the commit has
    // succeeded.
    mFlagReachesCore = false;
    bool written = false;
    try {
        written = mfc::Document::OnSaveDocument(path);
    } catch (...) {
        mFlagReachesCore = true;
        mHeldFile = std::move(ownFile);
        throw;
    }
    mFlagReachesCore = true;
    // The document's own file has to be back before CommitSave, where IsHeldByOthers compares its
    // path with the target.
    mHeldFile = std::move(ownFile);
    if (!written)
        return false;
    bool committed = false;
    try {
        committed = CommitSave(save, path);
    } catch (...) {
        restoreFlag();
        throw;
    }
    // A copy leaves the document itself unsaved, so its flag is restored even though the copy
    // succeeded and true is returned.
    if (!committed || mSavingCopy) {
        restoreFlag();
        return committed;
    }
    // The framework's own clearing was kept from the core, so it is told here, after the commit.
    if (mCore)
        mCore->NoteModifiedFlag(false);
    return true;
}

bool QWDocument::SaveCopy(const std::string& path)
{
    // The earlier value is put back on both ways out, so a nested call does not end the outer
    // one's copy mode.
    const bool outer = std::exchange(mSavingCopy, true);
    try {
        const bool saved = OnSaveDocument(path);
        mSavingCopy = outer;
        return saved;
    } catch (...) {
        mSavingCopy = outer;
        throw;
    }
}

// Replaces the file at the path by the new content. A file another program
// holds is left to it, as the original platform refused to replace it.
bool QWDocument::CommitSave(kernel::SafeSaveFile& save, const std::string& path)
{
    // Asked before the commit, while the old file is still in place. A refusal shows its message
    // here and returns false, so the caller need not report it again.
    if (IsHeldByOthers(path)) {
        ShowFileInUseMessage(kernel::PathInText(kernel::FileNameOf(path)));
        return false;
    }
    const kernel::FileError e = save.Commit();
    if (e.Failed()) {
        const mfc::FileException error = ExceptionOf(e, path);
        switch (error.GetCause()) {
        case mfc::FileException::accessDenied:
        case mfc::FileException::sharingViolation:
            ShowFileInUseMessage(kernel::PathInText(kernel::FileNameOf(path)));
            return false;
        // ReportDiskFull always leaves by an exception, so control does not fall into the default
        // case.
        case mfc::FileException::diskFull: ReportDiskFull();
        default: throw QSFileException(e.code != 0 ? std::strerror(e.code) : kErrorSaving);
        }
    }
    // The document's own file was replaced: hold the new one in its place.
    if (path == GetPathName()) {
        CloseHeldFile();
        // Opening again also renews the read-only and in-use state in the core.
        mHeldFile = OpenDocumentFile(path, false);
    }
    return true;
}

bool QWDocument::IsHeldByOthers(const std::string& path)
{
    // For the document's own file the handle already held is asked, with no second opening.
    if (mHeldFile && mHeldFile->GetFilePath() == path)
        return mHeldFile->IsLockedByOthers();
    mfc::File probe;
    // The probe denies others nothing. A file that cannot be opened, such as one that does not
    // exist yet, counts as not held.
    return probe.Open(path, mfc::File::modeRead | mfc::File::shareDenyNone) && probe.IsLockedByOthers();
}

void QWDocument::ReportDiskFull()
{
    // The core hears of it before the user does, and the exception then ends the save, so this
    // method does not return normally.
    if (mCore)
        mCore->ReportDiskFull();
    ShowDiskFullMessage(GetTitle());
    throw QSDiskFullException(0);
}

void QWDocument::SetPathName(const std::string& path, bool addToRecentFiles)
{
    mfc::Document::SetPathName(path, addToRecentFiles);
    // Already the case after an ordinary open, or after a save to the same path, where CommitSave
    // has renewed the file.
    if (mHeldFile && mHeldFile->GetFilePath() == path)
        return;
    // Saved under a new name: that file is now the one the document holds.
    CloseHeldFile();
    mHeldFile = OpenDocumentFile(path, false);
}

void QWDocument::OnCloseDocument()
{
    // Must come first: the framework's closing may delete this document, after which no member can
    // be touched.
    CloseHeldFile();
    mfc::Document::OnCloseDocument();
}

bool QWDocument::DoFileSave()
{
    // A read-only document cannot be saved over its file; the empty path makes DoSave ask for a
    // new name.
    if (mCore && mCore->IsReadOnly())
        return DoSave("", true);
    return mfc::Document::DoFileSave();
}

void QWDocument::ReopenFromFile()
{
    OnOpenDocument(GetPathName());
    UpdateAllViews();
}

// Reverting needs both changes to discard and a file to read back.
void QWDocument::UpdateRevertCommand(mfc::CmdUI& ui) { ui.Enable(IsModified() && !GetPathName().empty()); }

void QWDocument::OnRevert()
{
    const std::string question =
        GetNumberedText(kDiscardChangesText, "Do you want to discard changes to \"") + GetTitle() + "\"?";
    if (ShowAlert(question, "", kAlertOKCancel, QSDialogType::Warning, 0, "", "") == kAlertResultOK)
        ReopenFromFile();
}

void QWDocument::Serialize(mfc::Archive& archive)
{
    if (archive.IsLoading())
        mWindowState = QSWindowState(kWindowShowNone, QSRect(0, 0, 0, 0), false);
}

mfc::File* QWDocument::GetFile(const std::string& path, unsigned flags, mfc::FileException* error)
{
    // With a file held, the flags are not looked at. The pointer returned stays owned by
    // mHeldFile, and is null when the framework could not open the file.
    if (!mHeldFile)
        mHeldFile.reset(mfc::Document::GetFile(path, flags, error));
    return mHeldFile.get();
}

// The held file stays open after reading or writing; it is flushed unless
// the document only reads it.
void QWDocument::ReleaseFile(mfc::File* file, bool abort)
{
    // A file other than the held one belongs to the framework, which closes it in its own way.
    if (file != mHeldFile.get()) {
        mfc::Document::ReleaseFile(file, abort);
        return;
    }
    if (abort) {
        CloseHeldFile();
        return;
    }
    if (!mCore || !mCore->IsReadOnly())
        file->Flush();
}

void QWDocument::ReportSaveLoadException(const std::string&, const std::exception* failure, bool,
                                         const std::string& defaultText)
{
    // MFC raises a UserException when the user has already been told or has cancelled, so a second
    // message would be wrong. A null failure passes all the casts and shows the default text
    // alone.
    if (dynamic_cast<const mfc::UserException*>(failure))
        return;
    std::string detail;
    if (const auto* fileError = dynamic_cast<const mfc::FileException*>(failure)) {
        if (fileError->GetCause() == mfc::FileException::diskFull) {
            ShowDiskFullMessage(GetTitle());
            return;
        }
        if (fileError->GetCause() != mfc::FileException::none)
            detail = fileError->GetErrorMessage();
    } else if (const auto* error = dynamic_cast<const QSException*>(failure)) {
        detail = error->GetMessage();
    }
    ShowAlert(defaultText, detail, kAlertOK, QSDialogType::Warning, 0, "", "");
}

void QWDocument::ReportOpenFailure(const mfc::FileException& error)
{
    ShowAlert(kFailedToOpen, error.GetErrorMessage(), kAlertOK, QSDialogType::Warning, 0, "", "");
}

void QWDocument::ReportSaveFailure(const std::string& path, const std::exception& failure)
{
    ReportSaveLoadException(path, &failure, true, kFailedToSave);
}

mfc::SaveChangesAnswer QWDocument::AskSaveChanges(const std::string& name)
{
    switch (ShowAlert("Save changes to " + name + "?", "", kAlertYesNoCancel, QSDialogType::Warning, 0, "", "")) {
    case kAlertResultYes: return mfc::SaveChangesAnswer::Save;
    case kAlertResultNo: return mfc::SaveChangesAnswer::Discard;
    // An alert dismissed in another way counts as Cancel, so changes are not dropped without a
    // clear No.
    default: return mfc::SaveChangesAnswer::Cancel;
    }
}
