// The document template: documents, their frames and their end.
#include "DocTemplate.h"

#include "Document.h"
#include "MDIChildFrame.h"
#include "WinApp.h"
#include "MfcConstants.h"
#include "View.h"

#include <QMdiArea>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace mfc {
namespace {

// Creates documents with their frames, keeps the open ones in mDocuments and parks closed ones in
// mClosed until their frames are gone. OpenDocumentFile makes a document, then its frame, then
// fills the document, and only then lets the view do its initial update. Closing runs the other
// way: Document::OnCloseDocument calls RemoveDocument, which destroys the frames and moves the
// document to mClosed. DeleteClosedDocuments must be called later, outside the closing code, to
// free it.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream lines(text);
    std::string part;
    // An empty line in the middle keeps its place, so later parts keep their index: "\nText" gives
    // "" and "Text".
    while (std::getline(lines, part))
        parts.push_back(part);
    return parts;
}

std::unique_ptr<Document> TakeFrom(std::vector<std::unique_ptr<Document>>& documents, Document* document)
{
    const auto at = std::find_if(documents.begin(), documents.end(),
                                 [document](const auto& held) { return held.get() == document; });
    if (at == documents.end())
        return nullptr;
    // Moved out first, so that erase removes an empty slot instead of deleting the document.
    std::unique_ptr<Document> taken = std::move(*at);
    documents.erase(at);
    return taken;
}

// The frames showing the document, found through its views.
std::vector<MDIChildFrame*> FramesOf(Document& document)
{
    std::vector<MDIChildFrame*> frames;
    for (View* view : document.GetViews()) {
        QWidget* widget = view->GetWidget();
        // The nearest frame at or above the view's widget counts; a view without a widget adds
        // nothing.
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* frame = dynamic_cast<MDIChildFrame*>(w)) {
                // Two views in one frame, such as split panes, must give that frame once.
                if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                    frames.push_back(frame);
                break;
            }
        }
    }
    return frames;
}

// Two names of one file: "a/./b", "a/../a/b" and links to it included.
bool IsSameFile(const std::string& first, const std::string& second)
{
    namespace fs = std::filesystem;
    const fs::path a(first);
    const fs::path b(second);
    std::error_code failure;
    // With an error code a missing file gives false here instead of throwing.
    if (fs::equivalent(a, b, failure))
        return true;
    // A file that has gone since it was opened is still known by its name.
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

} // namespace

std::string FailedToCreateDocumentText() { return "Failed to create empty document."; }

DocTemplate::DocTemplate(int resourceId, const std::string& templateString, DocumentFactory makeDocument,
                         FrameFactory makeFrame)
    : mResourceId(resourceId),
      mStrings(SplitLines(templateString)),
      mMakeDocument(std::move(makeDocument)),
      mMakeFrame(std::move(makeFrame))
{
}

DocTemplate::~DocTemplate()
{
    // Frames still waiting for the event loop go now, before their documents.
    for (Closed& closed : mClosed) {
        // A frame the event loop has already deleted reads as null here, and deleting null does
        // nothing.
        for (QPointer<MDIChildFrame>& frame : closed.frames)
            delete frame.data();
    }
    for (auto& document : mDocuments)
        document->SetDocTemplate(nullptr);
}

std::string DocTemplate::GetDocString(DocString index) const
{
    // docName is index 1, so "Main\nText" gives "Text"; a part the string lacks gives an empty
    // string.
    const auto i = static_cast<std::size_t>(index);
    return i < mStrings.size() ? mStrings[i] : std::string();
}

Document* DocTemplate::CreateNewDocument()
{
    std::unique_ptr<Document> document = mMakeDocument ? mMakeDocument() : nullptr;
    if (!document)
        return nullptr;
    document->SetDocTemplate(this);
    mDocuments.push_back(std::move(document));
    // The pointer stays good when mDocuments grows, since the vector moves only the owners.
    return mDocuments.back().get();
}

MDIChildFrame* DocTemplate::CreateNewFrame(Document& document) { return mMakeFrame ? mMakeFrame(document) : nullptr; }

void DocTemplate::InitialUpdateFrame(MDIChildFrame& frame, Document& /*document*/, bool makeVisible)
{
    // Done before show, so the window first appears with its view already set up.
    if (View* view = frame.GetActiveView())
        view->OnInitialUpdate();
    if (makeVisible) {
        frame.show();
        if (frame.mdiArea())
            frame.mdiArea()->setActiveSubWindow(&frame);
    }
}

void DocTemplate::SetDefaultTitle(Document& document)
{
    // The count goes up even if OnNewDocument then fails, so a number is not reused: "Text1" may
    // be followed by "Text3".
    document.SetTitle(GetDocString(docName) + std::to_string(++mUntitledCount));
}

Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible)
{
    Document* document = CreateNewDocument();
    if (!document) {
        AppMessageBox(FailedToCreateDocumentText(), MB_OK | MB_ICONHAND);
        return nullptr;
    }
    MDIChildFrame* frame = CreateNewFrame(*document);
    if (!frame) {
        AppMessageBox(FailedToCreateDocumentText(), MB_OK | MB_ICONHAND);
        DeleteDocument(document);
        return nullptr;
    }
    // A document that does not open goes with its frame: the frame may already
    // show it (a layout the writer cancelled), so the document is kept until
    // the frame is gone.
    if (path.empty()) {
        SetDefaultTitle(*document);
        if (!document->OnNewDocument()) {
            // RemoveDocument finds frames only through attached views, so this frame is also
            // destroyed directly.
            RemoveDocument(document);
            frame->DestroyWindow();
            return nullptr;
        }
    } else if (!document->OnOpenDocument(path)) {
        RemoveDocument(document);
        frame->DestroyWindow();
        return nullptr;
    } else {
        document->SetPathName(path);
    }
    InitialUpdateFrame(*frame, *document, makeVisible);
    return document;
}

void DocTemplate::RemoveDocument(Document* document)
{
    // Taken out first: a second call for the same document during the closing finds nothing and
    // returns.
    std::unique_ptr<Document> taken = TakeFrom(mDocuments, document);
    if (!taken)
        return;
    Closed closed;
    for (MDIChildFrame* frame : FramesOf(*taken)) {
        // The QPointer turns null when the frame is deleted, which is what DeleteClosedDocuments
        // waits for.
        closed.frames.emplace_back(frame);
        frame->DestroyWindow();
    }
    taken->SetDocTemplate(nullptr);
    closed.document = std::move(taken);
    mClosed.push_back(std::move(closed));
}

void DocTemplate::DeleteDocument(Document* document)
{
    // No frames are looked for here; the document dies at the end of this function.
    std::unique_ptr<Document> taken = TakeFrom(mDocuments, document);
    if (taken)
        taken->SetDocTemplate(nullptr);
}

void DocTemplate::DeleteClosedDocuments()
{
    const auto framesGone = [](const Closed& closed) {
        // A document that had no frames passes at once, since all_of is true for an empty list.
        return std::all_of(closed.frames.begin(), closed.frames.end(),
                           [](const QPointer<MDIChildFrame>& frame) { return frame.isNull(); });
    };
    mClosed.erase(std::remove_if(mClosed.begin(), mClosed.end(), framesGone), mClosed.end());
}

std::vector<Document*> DocTemplate::GetDocuments() const
{
    std::vector<Document*> documents;
    for (const auto& document : mDocuments)
        documents.push_back(document.get());
    return documents;
}

Document* DocTemplate::FindOpenDocument(const std::string& path) const
{
    for (const auto& document : mDocuments) {
        // Untitled documents have no path and so are passed over.
        if (!document->GetPathName().empty() && IsSameFile(document->GetPathName(), path))
            return document.get();
    }
    return nullptr;
}

void DocTemplate::ActivateDocument(Document& document)
{
    const std::vector<MDIChildFrame*> frames = FramesOf(document);
    if (!frames.empty())
        frames.front()->ActivateFrame();
}

bool DocTemplate::SaveAllModified()
{
    for (Document* document : GetDocuments()) {
        // Stops at the first refusal; documents saved before it stay saved.
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void DocTemplate::CloseAllDocuments()
{
    // Walks a copy, because closing a document takes it out of mDocuments. Nothing is asked here,
    // so changes are lost unless SaveAllModified ran first.
    for (Document* document : GetDocuments())
        document->OnCloseDocument();
}

} // namespace mfc
