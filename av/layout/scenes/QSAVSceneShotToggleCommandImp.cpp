// The command that switches a Video paragraph between starting a scene and starting a shot, as one undo step.
#include "QSAVSceneShotToggleCommandImp.h"

#include "QSAVLayoutField.h"
#include "QSAVSceneMessage.h"
#include "QSAVUndoGroupGuard.h"
#include "QSMessageDispatcher.h"

QSAVLayoutField* AsLayoutField(QSAVSceneSeparatorInterface* field) { return dynamic_cast<QSAVLayoutField*>(field); }

QSAVSceneShotToggleCommandImp::QSAVSceneShotToggleCommandImp(QSAVSceneSeparatorInterface* field) : mField(field) {}

QSAVSceneShotToggleCommandImp::~QSAVSceneShotToggleCommandImp() = default;

bool QSAVSceneShotToggleCommandImp::Execute()
{
    if (!mField)
        return false;
    QSAVUndoGroupGuard group(mField->GetUndoRecordMgr(), kAVUndoSceneShotToggle);
    mField->SetSceneStart(!mField->IsSceneStart());
    const QSAVSceneToggledMessage toggled(AsLayoutField(mField));
    // The field's own marker is not registered with the dispatcher (one for every scene and shot laid out).
    if (auto* marker = dynamic_cast<QSMessageHandler*>(mField->FindSceneMarker()))
        marker->HandleMessage(toggled);
    if (QSMessageDispatcher* dispatcher = mField->GetMessageDispatcher())
        dispatcher->Dispatch(toggled);
    return true;
}
