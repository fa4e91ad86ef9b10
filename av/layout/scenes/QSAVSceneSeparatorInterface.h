// The part of a field that can start a scene or shot: it owns the scene separator line and the scene marker shown for it.
#pragma once

#include "QSAVContainable.h"
#include "QSGenericRect.h"

#include <memory>

class QSAVContainer;
class QSAVUndoRecordMgrInterface;
class QSMessageDispatcher;

// The separator and the marker are made when first needed and placed by the
// body that fits the field; they go with the field.
class QSAVSceneSeparatorInterface {
public:
    QSAVSceneSeparatorInterface();
    QSAVSceneSeparatorInterface(const QSAVSceneSeparatorInterface&) = delete;
    QSAVSceneSeparatorInterface& operator=(const QSAVSceneSeparatorInterface&) = delete;
    virtual ~QSAVSceneSeparatorInterface();

    // The field's top-left corner in the ancestor's coordinates, one point higher.
    virtual QSPoint GetSceneSeparatorPosition(const QSAVContainable* ancestor) const = 0;
    virtual bool CanStartScene() const = 0;
    virtual bool IsSceneStart() const = 0;
    virtual void SetSceneStart(bool sceneStart) = 0;
    virtual QSMessageDispatcher* GetMessageDispatcher() const = 0;
    virtual QSAVUndoRecordMgrInterface* GetUndoRecordMgr() const = 0;

    // The separator and the marker, made on first use with the field's
    // message dispatcher and no parent.
    QSAVContainable* GetSceneSeparator();
    QSAVContainable* GetSceneMarker();
    // Detaches the separators and markers among the container's children
    // without deleting or redrawing them: they belong to their fields, and a
    // body or page that goes before a field must not take them along.
    static void ReleaseSceneParts(QSAVContainer& container);
    // The separator and the marker made so far; none before.
    QSAVContainable* FindSceneSeparator() const { return mSeparator.get(); }
    QSAVContainable* FindSceneMarker() const { return mMarker.get(); }

protected:
    void AdoptSceneSeparator(std::unique_ptr<QSAVContainable> separator);
    void AdoptSceneMarker(std::unique_ptr<QSAVContainable> marker);
    // The separator and the marker ask the field where they are while they
    // leave their parents: a field deletes them while it is still whole.
    void DeleteSceneParts();

private:
    std::unique_ptr<QSAVContainable> mSeparator;
    std::unique_ptr<QSAVContainable> mMarker;
};
