// The platform-independent half of an open document: its undo history, messages and file state.
#pragma once

#include "QSStreamObject.h"
#include "QSUndoCmdHandler.h"
#include "QSUndoMgr.h"

#include <cstdint>
#include <memory>
#include <string>

class QSIStream;
class QSMessageDispatcher;
class QSOStream;
class QSPlatformDocument;

// The document's security flag, stored as one unnamed boolean.
class QSDocumentSecurity : public QSStreamObject {
public:
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    bool GetValue() const { return mValue; }
    void SetValue(bool value) { mValue = value; }

private:
    bool mValue = false;
};

class QSDocument : public QSUndoMgr, public QSUndoCmdHandler {
public:
    QSDocument();
    // Deletes the dispatcher (its handlers are detached), then the undo records.
    ~QSDocument() override;

    virtual void ReadFromStream(QSIStream& stream) = 0;
    virtual void WriteToStream(QSOStream& stream) = 0;
    virtual bool CanOpen(QSIStream& stream) = 0;
    virtual std::int32_t GetPageCount() = 0;
    virtual void SetSecurityValue(bool value);
    virtual void UpdateAllViews();

    QSUndoMgr* GetUndoMgr() override { return this; }

    // Links the platform document, which owns this one. The file state is
    // reset: read-only and in use elsewhere until the platform's open code
    // says otherwise, so a document without a file saves through Save As.
    void AttachPlatformDocument(QSPlatformDocument* platformDocument);
    QSPlatformDocument* GetPlatformDocument() const { return mPlatformDocument; }

    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool IsInUseElsewhere() const { return mInUseElsewhere; }
    void SetInUseElsewhere(bool inUse) { mInUseElsewhere = inUse; }
    // Whether the writer marks the file as a template, and whether the last file read was one.
    bool IsWriteAsTemplate() const { return mWriteAsTemplate; }
    void SetWriteAsTemplate(bool asTemplate) { mWriteAsTemplate = asTemplate; }
    bool IsOpenedFromTemplate() const { return mOpenedFromTemplate; }
    void SetOpenedFromTemplate(bool fromTemplate) { mOpenedFromTemplate = fromTemplate; }
    bool GetSecurityValue() const { return mSecurity.GetValue(); }

    // The document is modified exactly when its undo position is not the
    // saved one (QSUndoMgr); the platform's flag follows every move.
    // SetModified reports a change (true) or a save (false): a change while
    // no group records and no record is applied is one the history does not
    // hold, and the saved position becomes unreachable until the next save.
    // The platform document must be attached.
    void SetModified(bool modified);
    // The platform's own flag was set by the platform or the application:
    // the same bookkeeping as SetModified, without forwarding it back.
    void NoteModifiedFlag(bool modified);
    // True while the document itself sets the platform's flag, whose echo is then not news.
    bool IsForwardingModified() const { return mForwardingModified; }
    // Forwarders to the platform document, which must be attached.
    void SetTitle(const std::string& title);
    std::string GetTitle() const;

    // The document takes ownership.
    void SetMessageDispatcher(QSMessageDispatcher* dispatcher);
    QSMessageDispatcher* GetMessageDispatcher() const { return mDispatcher.get(); }

    // Tells the user the disk is full, then throws QSDiskFullException; never returns.
    [[noreturn]] void ReportDiskFull();

protected:
    void UndoPositionChanged() override;

private:
    void ForwardModified(bool modified);

    QSPlatformDocument* mPlatformDocument = nullptr;
    QSDocumentSecurity mSecurity;
    bool mReadOnly = true;
    // Both flags stay set until the platform's open code has the file open.
    bool mInUseElsewhere = true;
    bool mWriteAsTemplate = false;
    bool mOpenedFromTemplate = false;
    std::unique_ptr<QSMessageDispatcher> mDispatcher;
    bool mForwardingModified = false;
};

// The disk-full alert for a document title.
void ShowDiskFullMessage(const std::string& title);
