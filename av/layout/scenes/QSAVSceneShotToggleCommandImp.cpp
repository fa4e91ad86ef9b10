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
    if (QSMessageDispatcher* dispatcher = mField->GetMessageDispatcher())
        dispatcher->Dispatch(QSAVSceneToggledMessage(AsLayoutField(mField)));
    return true;
}
