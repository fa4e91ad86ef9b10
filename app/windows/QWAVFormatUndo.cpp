// Undo of the format dialogs' changes.
#include "QWAVFormatUndo.h"

#include "QSAVDocument.h"
#include "QSAVFormat.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"

// Keeps a format's rules and page layout as a value that can be put back later, and makes undo
// steps from such values. ChangeFormat captures the format before it runs the change and pushes a
// step only when the change answers true. Applying a step captures the present state first and
// then restores its own, so the step it returns leads back again: undo and redo run through the
// same code.
QWAVFormatState QWAVFormatState::Capture(const QSAVFormat& format)
{
    QWAVFormatState state;
    state.rules = format.GetFieldRulesMgr();
    QSMemObject memory;
    {
        // The stream ends with this block, so its work is finished before the bytes are taken from
        // the memory.
        QSOStream out(memory);
        out.WriteObject(format.GetPageContainerSpec());
    }
    state.pageSpec.assign(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
    return state;
}

void QWAVFormatState::RestoreInto(QSAVFormat& format) const
{
    // The rules are assigned whole: reading them would keep rules the state
    // lacks and change their order.
    format.GetFieldRulesMgr() = rules;
    QSMemObject memory;
    memory.Write(pageSpec.data(), static_cast<std::int32_t>(pageSpec.size()));
    memory.SetPosition(0);
    QSIStream in(memory);
    in.ReadObject(format.GetPageContainerSpec());
}

QWAVFormatUndo::QWAVFormatUndo(QSAVDocument& document, std::string formatName, QWAVFormatState state,
                               std::string name, std::function<void()> refresh)
    : mDocument(document), mFormatName(std::move(formatName)), mState(std::move(state)), mName(std::move(name)),
      mRefresh(std::move(refresh))
{
}

QSUndoObject* QWAVFormatUndo::Apply()
{
    QSAVFormat* format = mDocument.FindFormat(mFormatName);
    // A format deleted or renamed since then is not found: there is no reverse step, and nothing
    // is changed.
    if (!format)
        return nullptr;
    // Must come before the restore, or the reverse step would hold the state just restored.
    auto* reverse = new QWAVFormatUndo(mDocument, mFormatName, QWAVFormatState::Capture(*format), mName, mRefresh);
    mState.RestoreInto(*format);
    mDocument.SetModified(true);
    if (mRefresh)
        mRefresh();
    return reverse;
}

bool ChangeFormat(QSAVDocument& document, QSAVFormat& format, const std::string& undoName,
                  const std::function<bool()>& change, const std::function<void()>& refresh)
{
    QWAVFormatState before = QWAVFormatState::Capture(format);
    // Nothing is restored here, so a change that answers false must have left the format as it
    // was.
    if (!change())
        return false;
    document.PushUndoObject(new QWAVFormatUndo(document, format.GetName(), std::move(before), undoName, refresh));
    document.SetModified(true);
    if (refresh)
        refresh();
    return true;
}
