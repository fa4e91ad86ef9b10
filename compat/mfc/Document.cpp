// The framework's document flows: open, save, save as, the Save command and the save-changes question.
#include "Document.h"

#include "DocTemplate.h"

#include "File.h"
#include "MessageBox.h"
#include "MfcConstants.h"
#include "NativePath.h"
#include "PathText.h"
#include "View.h"

#include <algorithm>
#include <unistd.h>

namespace mfc {
namespace {

// Carries a document through opening, saving and closing, and keeps the links between documents
// and views matching on both sides. SaveModified calls DoFileSave, which calls DoSave to settle
// the path and run OnSaveDocument. Opening and saving both get a File from GetFile and hand it to
// SerializeAndRelease, which runs Serialize and gives the file back through ReleaseFile. Failures
// there end in ReportSaveLoadException and come back as false. The prompt and the recorder are
// shared by all documents of the process.
FileNamePrompt& Prompt()
{
    // Built on first use, so it can be set even from another static initialiser.
    static FileNamePrompt prompt;
    return prompt;
}

RecentFileRecorder& Recorder()
{
    static RecentFileRecorder recorder;
    return recorder;
}

const char kFailedToOpen[] = "Failed to open document.";
const char kFailedToSave[] = "Failed to save document.";
const char kInvalidFileName[] = "The file name is not valid.";

// A file that exists but cannot be written is "read-only on disk".
bool IsReadOnlyOnDisk(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}

} // namespace

void SetFileNamePrompt(FileNamePrompt prompt) { Prompt() = std::move(prompt); }

void SetRecentFileRecorder(RecentFileRecorder recorder) { Recorder() = std::move(recorder); }

View::~View()
{
    // Without this the document would keep a pointer to a dead view.
    if (mDocument)
        mDocument->RemoveView(this);
}

Document::Document()
{
    // The framework's own File commands of a document.
    MapCommand(57603, [this] { DoFileSave(); });
    MapCommand(57602, [this] {
        // A cancelled question or a failed save leaves the document open.
        if (SaveModified())
            OnCloseDocument();
    });
}

Document::~Document()
{
    // Set directly, since RemoveView would change mViews during the walk; a view deleted later
    // then finds no document to call.
    for (View* view : mViews)
        view->mDocument = nullptr;
}

void Document::SetTitle(const std::string& title) { mTitle = title; }

void Document::SetPathName(const std::string& path, bool addToRecentFiles)
{
    mPath = path;
    SetTitle(kernel::PathInText(kernel::FileNameOf(path)));
    if (addToRecentFiles && Recorder())
        Recorder()(path);
}

void Document::SetModifiedFlag(bool modified) { mModified = modified; }

void Document::AddView(View* view)
{
    if (view->mDocument == this)
        return;
    // A view belongs to one document at a time, so it leaves the old list first.
    if (view->mDocument)
        view->mDocument->RemoveView(view);
    mViews.push_back(view);
    view->mDocument = this;
}

void Document::RemoveView(View* view)
{
    mViews.erase(std::remove(mViews.begin(), mViews.end(), view), mViews.end());
    // A view that is attached to another document keeps that link.
    if (view->mDocument == this)
        view->mDocument = nullptr;
}

void Document::UpdateAllViews(View* sender, std::intptr_t hint)
{
    // A view may close itself on an update: walk a copy.
    const std::vector<View*> views = mViews;
    // With a null sender every view is updated.
    for (View* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint);
}

bool Document::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path)
{
    FileException error;
    // Opened before DeleteContents, so a file that cannot be opened leaves the current content in
    // place.
    File* file = GetFile(path, File::modeRead | File::shareDenyWrite, &error);
    if (!file) {
        ReportSaveLoadException(path, &error, false, kFailedToOpen);
        return false;
    }
    DeleteContents();
    // Modified while the content is replaced: a failure leaves a document to discard.
    SetModifiedFlag(true);
    if (!SerializeAndRelease(file, Archive::load, path)) {
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::string& path)
{
    FileException error;
    File* file = GetFile(path, File::modeCreate | File::modeReadWrite | File::shareExclusive, &error);
    if (!file) {
        ReportSaveLoadException(path, &error, true, kInvalidFileName);
        return false;
    }
    if (!SerializeAndRelease(file, Archive::store, path))
        return false;
    // Cleared only once Serialize and ReleaseFile have both succeeded.
    SetModifiedFlag(false);
    return true;
}

bool Document::SerializeAndRelease(File* file, Archive::Mode mode, const std::string& path)
{
    // ReleaseFile takes the file even when closing it fails.
    bool released = false;
    try {
        Archive archive(*file, mode);
        Serialize(archive);
        // Set before the call, not after, or a throwing Close would make the handler release a
        // deleted file.
        released = true;
        ReleaseFile(file, false);
        return true;
    } catch (...) {
        // Unwinding has already destroyed the archive, so it is gone before its file is.
        if (!released)
            ReleaseFile(file, true);
        const bool saving = mode == Archive::store;
        ReportCurrentException(path, saving, saving ? kFailedToSave : kFailedToOpen);
        return false;
    }
}

// Inside a catch block: reports the failure being handled, whatever was thrown.
void Document::ReportCurrentException(const std::string& path, bool saving, const std::string& defaultText)
{
    try {
        // Rethrows the exception in flight to learn its type; with none in flight this ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        ReportSaveLoadException(path, &e, saving, defaultText);
    } catch (...) {
        ReportSaveLoadException(path, nullptr, saving, defaultText);
    }
}

void Document::OnCloseDocument()
{
    DeleteContents();
    // RemoveDocument moves this object to mClosed instead of deleting it, so control can still
    // return here. A document without a template is only emptied.
    if (mTemplate)
        mTemplate->RemoveDocument(this);
}

bool Document::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        // The prompt starts from the current file, or from the title of a document never saved,
        // and puts the chosen path into target.
        target = mPath.empty() ? kernel::PathFromText(mTitle) : mPath;
        if (!DoPromptFileName(target))
            return false;
    }
    // A failed save leaves the chosen file alone: the framework this stands in
    // for deleted it, which lost a file the user had only meant to replace.
    if (!OnSaveDocument(target))
        return false;
    // Without replace the document keeps its old path and title, as when writing a copy.
    if (replace)
        SetPathName(target);
    return true;
}

bool Document::DoFileSave()
{
    // The empty path makes DoSave ask. A file that no longer exists is not read-only, so it is
    // saved under the same path without a question.
    if (mPath.empty() || IsReadOnlyOnDisk(mPath))
        return DoSave("", true);
    return DoSave(mPath, true);
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string name = mPath.empty() ? mTitle : kernel::PathInText(kernel::FileNameOf(mPath));
    switch (AskSaveChanges(name)) {
    case SaveChangesAnswer::Cancel: return false;
    case SaveChangesAnswer::Save: return DoFileSave();
    // The modified flag stays set; true just lets the caller go on.
    case SaveChangesAnswer::Discard: return true;
    }
    // An answer outside the enum counts as a cancel.
    return false;
}

void Document::Serialize(Archive&) {}

void Document::DeleteContents() {}

File* Document::GetFile(const std::string& path, unsigned flags, FileException* error)
{
    auto file = std::make_unique<File>();
    if (!file->Open(path, flags, error))
        return nullptr;
    // The caller owns the file from here and must hand it to ReleaseFile.
    return file.release();
}

void Document::ReleaseFile(File* file, bool abort)
{
    if (abort) {
        file->Abort();
        delete file;
        return;
    }
    // Deleted whatever Close says; the failure still reaches the caller.
    std::unique_ptr<File> owned(file);
    owned->Close();
}

void Document::ReportSaveLoadException(const std::string&, const std::exception* failure, bool,
                                       const std::string& defaultText)
{
    // A null failure, from something thrown that is not a std::exception, gives null in this cast
    // and the next, and so gets the default text.
    if (dynamic_cast<const UserException*>(failure))
        return;
    const auto* fileError = dynamic_cast<const FileException*>(failure);
    const std::string text = fileError && fileError->GetCause() != FileException::none
                                 ? fileError->GetErrorMessage()
                                 : defaultText;
    MessageBox(nullptr, text, "", MB_OK | MB_ICONEXCLAMATION);
}

SaveChangesAnswer Document::AskSaveChanges(const std::string& name)
{
    switch (MessageBox(nullptr, "Save changes to " + name + "?", "", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return SaveChangesAnswer::Save;
    case IDNO: return SaveChangesAnswer::Discard;
    // A result other than yes or no cancels, so changes are dropped only on a clear no.
    default: return SaveChangesAnswer::Cancel;
    }
}

// The first test is needed because calling an empty std::function throws.
bool Document::DoPromptFileName(std::string& path) { return Prompt() && Prompt()(path); }

} // namespace mfc
