// The platform-independent half of an open document: its undo history, messages and file state.
#include "QSDocument.h"

#include "QSDialogFactory.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMessageDispatcher.h"
#include "QSOStream.h"
#include "QSPlatformDocument.h"
#include "QSStringResource.h"

namespace {

const std::int32_t kDiskFullTextBefore = 65010;
const std::int32_t kDiskFullTextAfter = 65011;

} // namespace

void QSDocumentSecurity::ReadFromStream(QSIStream& stream) { stream.ReadBool(mValue); }

void QSDocumentSecurity::WriteToStream(QSOStream& stream) const { stream.WriteBool(mValue); }

QSDocument::QSDocument() = default;

QSDocument::~QSDocument() { mDispatcher.reset(); }

void QSDocument::SetSecurityValue(bool value) { mSecurity.SetValue(value); }

void QSDocument::UpdateAllViews() { mPlatformDocument->UpdateAllViews(); }

void QSDocument::AttachPlatformDocument(QSPlatformDocument* platformDocument) {
    mPlatformDocument = platformDocument;
    mReadOnly = true;
    mInUseElsewhere = true;
    mWriteAsTemplate = false;
    mOpenedFromTemplate = false;
}

void QSDocument::SetModified(bool modified)
{
    // The save point is settled first, so code reached from the platform's SetModified already
    // sees the new one.
    NoteModifiedFlag(modified);
    ForwardModified(modified);
}

void QSDocument::NoteModifiedFlag(bool modified)
{
    // A recorded change keeps the save point, because undo can lead back to it: save, make one
    // recorded edit, undo it, and the document counts as unmodified again.
    if (!modified)
        MarkSavePoint();
    else if (!IsRecordingChange())
        ForgetSavePoint();
}

void QSDocument::UndoPositionChanged()
{
    // Skips NoteModifiedFlag, since moving through the history must neither mark nor forget the
    // save point. The history may also move before a platform document is attached.
    if (mPlatformDocument)
        ForwardModified(!IsAtSavePoint());
}

void QSDocument::ForwardModified(bool modified)
{
    // The former value is restored rather than false, so a nested forward does not end the outer
    // one's marking early.
    const bool outer = mForwardingModified;
    mForwardingModified = true;
    try {
        mPlatformDocument->SetModified(modified);
    } catch (...) {
        // Left set after a throw, the flag would make later changes by the platform look like
        // echoes.
        mForwardingModified = outer;
        throw;
    }
    mForwardingModified = outer;
}

void QSDocument::SetTitle(const std::string& title) { mPlatformDocument->SetTitle(title); }

std::string QSDocument::GetTitle() const { return mPlatformDocument->GetTitle(); }

// Replacing a dispatcher destroys the old one, which detaches its handlers; they are not carried
// over to the new one.
void QSDocument::SetMessageDispatcher(QSMessageDispatcher* dispatcher) { mDispatcher.reset(dispatcher); }

void QSDocument::ReportDiskFull() {
    ShowDiskFullMessage(GetTitle());
    throw QSDiskFullException(0);
}

void ShowDiskFullMessage(const std::string& title) {
    // The title stands between two texts that hold its quotes: with the wording given here, Draft
    // yields "Cannot save the file 'Draft'. The selected disk is full."
    const std::string text = GetNumberedText(kDiskFullTextBefore, "Cannot save the file '") + title +
                             GetNumberedText(kDiskFullTextAfter,
                                          "'. The selected disk is full.\nSave the file to another location.");
    ShowAlert(text, "", kAlertOK, QSDialogType::Stop, 0, "", "");
}
