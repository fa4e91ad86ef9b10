// Undo of the format dialogs' changes.
#include "QWAVFormatUndo.h"

#include "QSAVDocument.h"
#include "QSAVFormat.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"

QWAVFormatState QWAVFormatState::Capture(const QSAVFormat& format)
{
    QWAVFormatState state;
    state.rules = format.GetFieldRulesMgr();
    QSMemObject memory;
    {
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

namespace {

// Releases the windows' fields now and builds them again when the scope
// ends, also when restoring throws, so no window is left without fields.
class RebuildAtEnd {
public:
    explicit RebuildAtEnd(const QWAVFormatRefresh& refresh) : mRefresh(refresh) { mRefresh.Release(); }
    RebuildAtEnd(const RebuildAtEnd&) = delete;
    RebuildAtEnd& operator=(const RebuildAtEnd&) = delete;
    ~RebuildAtEnd() { mRefresh.Rebuild(); }

private:
    const QWAVFormatRefresh& mRefresh;
};

} // namespace

QWAVFormatUndo::QWAVFormatUndo(QSAVDocument& document, std::string formatName, QWAVFormatState state,
                               std::string name, QWAVFormatRefresh refresh)
    : mDocument(document), mFormatName(std::move(formatName)), mState(std::move(state)), mName(std::move(name)),
      mRefresh(std::move(refresh))
{
}

QSUndoObject* QWAVFormatUndo::Apply()
{
    QSAVFormat* format = mDocument.FindFormat(mFormatName);
    if (!format)
        return nullptr;
    auto* reverse = new QWAVFormatUndo(mDocument, mFormatName, QWAVFormatState::Capture(*format), mName, mRefresh);
    const RebuildAtEnd rebuild(mRefresh);
    mState.RestoreInto(*format);
    mDocument.SetModified(true);
    return reverse;
}

bool ChangeFormat(QSAVDocument& document, QSAVFormat& format, const std::string& undoName,
                  const std::function<bool()>& change, const QWAVFormatRefresh& refresh)
{
    QWAVFormatState before = QWAVFormatState::Capture(format);
    if (!change())
        return false;
    // The step moves the undo position, which marks the document modified;
    // undoing it back to the saved position unmarks it.
    document.PushUndoObject(new QWAVFormatUndo(document, format.GetName(), std::move(before), undoName, refresh));
    refresh.Rebuild();
    return true;
}
