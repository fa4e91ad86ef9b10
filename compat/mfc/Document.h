// The framework's document: path, title, modified flag, views, and the open, save and save-changes flows.
#pragma once

#include "Archive.h"
#include "CommandTarget.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mfc {

class DocTemplate;
class File;
class FileException;
class View;

// Ends an open or a save without a further report: the code that throws it has told the user already.
class UserException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was abandoned."; }
};

// Answers of the save-changes question.
enum class SaveChangesAnswer { Save, Discard, Cancel };

// The application's services a document uses: the file-name prompt of the
// Save command and the recent-file list. Unset, a prompt is cancelled and
// nothing is recorded. The prompt is given the document's file, or the file
// name its title proposes.
using FileNamePrompt = std::function<bool(std::string& path)>;
using RecentFileRecorder = std::function<void(const std::string& path)>;
void SetFileNamePrompt(FileNamePrompt prompt);
void SetRecentFileRecorder(RecentFileRecorder recorder);

// Derived documents serialise their content in Serialize and may take over
// how files are found and released (GetFile, ReleaseFile) and how failures and
// questions reach the user.
class Document : public CommandTarget {
public:
    Document();
    // Its views lose their document.
    ~Document() override;

    // Text (Windows-1252), as shown: a file's name in it stands as kernel::PathInText puts it.
    const std::string& GetTitle() const { return mTitle; }
    virtual void SetTitle(const std::string& title);
    // The document's file as the file system names it; empty for a document never saved.
    const std::string& GetPathName() const { return mPath; }
    // The file becomes the document's: its name becomes the title and, when
    // asked, it goes to the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
    bool IsModified() const { return mModified; }
    virtual void SetModifiedFlag(bool modified = true);

    // The template that made the document; closing the document hands it back to it.
    DocTemplate* GetDocTemplate() const { return mTemplate; }
    void SetDocTemplate(DocTemplate* docTemplate) { mTemplate = docTemplate; }

    void AddView(View* view);
    void RemoveView(View* view);
    const std::vector<View*>& GetViews() const { return mViews; }
    void UpdateAllViews(View* sender, std::intptr_t hint = 0);

    virtual bool OnNewDocument();
    // Reads the file through Serialize; on failure reports it and leaves an empty document.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document through Serialize into the file GetFile gives for the
    // path; on failure reports it and leaves the modified flag as it was.
    virtual bool OnSaveDocument(const std::string& path);
    // Empties the document; one made by a template also loses its frames and
    // is deleted by the template once the current command has ended.
    virtual void OnCloseDocument();
    // Saves to the path (asking for one when empty); with replace the path
    // becomes the document's file. A failed save leaves every file as it was.
    virtual bool DoSave(const std::string& path, bool replace);
    // The Save command: asks for a name when the document has no file or its
    // file cannot be written.
    virtual bool DoFileSave();
    // Asks whether to save a modified document; false when the user cancels
    // or the save fails.
    virtual bool SaveModified();

protected:
    virtual void Serialize(Archive& archive);
    virtual void DeleteContents();
    // The file to read or write for the path, or none with the reason.
    virtual File* GetFile(const std::string& path, unsigned flags, FileException* error);
    // After reading or writing: closes and deletes the file; with abort
    // without reporting anything.
    virtual void ReleaseFile(File* file, bool abort);
    // defaultText is used when the failure does not say more itself.
    virtual void ReportSaveLoadException(const std::string& path, const std::exception* failure, bool saving,
                                         const std::string& defaultText);
    // The name as text (see GetTitle).
    virtual SaveChangesAnswer AskSaveChanges(const std::string& name);
    virtual bool DoPromptFileName(std::string& path);

private:
    // Reads or writes through Serialize and releases the file; false after
    // reporting a failure.
    bool SerializeAndRelease(File* file, Archive::Mode mode, const std::string& path);
    void ReportCurrentException(const std::string& path, bool saving, const std::string& defaultText);

    std::string mTitle;
    std::string mPath;
    bool mModified = false;
    std::vector<View*> mViews;
    DocTemplate* mTemplate = nullptr;
};

} // namespace mfc
