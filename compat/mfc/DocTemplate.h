// The document template: makes documents of one kind with their frames and views, and owns the documents it made.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mfc {

class Document;
class MDIChildFrame;

class DocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    // Makes the frame of a document, with its view, inside the main frame; null when it cannot.
    using FrameFactory = std::function<MDIChildFrame*(Document& document)>;

    // The template string's parts are separated by line breaks (see DocString).
    DocTemplate(int resourceId, const std::string& templateString, DocumentFactory makeDocument,
                FrameFactory makeFrame);
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;
    // Deletes every document it still holds.
    virtual ~DocTemplate();

    enum DocString { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    std::string GetDocString(DocString index) const;
    int GetResourceId() const { return mResourceId; }

    // A new empty document held by the template, not yet initialised; null when none can be made.
    Document* CreateNewDocument();
    MDIChildFrame* CreateNewFrame(Document& document);
    // Shows the frame and tells its view the document is new to it.
    void InitialUpdateFrame(MDIChildFrame& frame, Document& document, bool makeVisible = true);
    // "<docName><n>": the n-th untitled document of the run.
    void SetDefaultTitle(Document& document);

    // An empty path makes a new document; else the file is read into a new
    // one. Null, with the user told, when that fails.
    virtual Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);

    // The document's frames go at once; the document itself is deleted
    // later (DeleteClosedDocuments), since the closing code still runs in it
    // and its frames are deleted only when control returns to the event loop.
    void RemoveDocument(Document* document);
    // Deletes a document that never got a frame, at once.
    void DeleteDocument(Document* document);
    void DeleteClosedDocuments();

    std::vector<Document*> GetDocuments() const;
    // The document whose file the path names (however it is spelt), or none.
    Document* FindOpenDocument(const std::string& path) const;
    // Brings the first window of the document to the front.
    static void ActivateDocument(Document& document);
    // Asks for every modified document in turn; false when the user cancels.
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    int mResourceId;
    std::vector<std::string> mStrings;
    DocumentFactory mMakeDocument;
    FrameFactory mMakeFrame;
    std::vector<std::unique_ptr<Document>> mDocuments;
    // A closed document lives until the frames that showed it are gone: their
    // views still reach it while they are being destroyed.
    struct Closed {
        std::unique_ptr<Document> document;
        std::vector<QPointer<MDIChildFrame>> frames;
    };
    std::vector<Closed> mClosed;
    int mUntitledCount = 0;
};

// Standard framework messages, as the framework words them.
std::string FailedToCreateDocumentText();

} // namespace mfc
