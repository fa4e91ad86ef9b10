// Through this the undo records make every window of a document show what they changed in the script.
#pragma once

class QSAVDataItemHandle;
class QSAVDocumentContainer;
class QSAVSelectionList;

class QSAVFieldUpdater {
public:
    virtual ~QSAVFieldUpdater() = default;

    // Every window lays out again the fields of the item.
    virtual void BroadcastSceneToggled(const QSAVDataItemHandle& item) = 0;
    // Every window drops the fields of the item.
    virtual void BroadcastItemRemoved(const QSAVDataItemHandle& item) = 0;
    // Every window makes the fields of an item that entered the script.
    virtual void BroadcastCreateFields(const QSAVDataItemHandle& item) = 0;
    virtual void BroadcastPlaceSelection(const QSAVSelectionList& selection) = 0;
    // The document container of the first window; none without windows.
    virtual QSAVDocumentContainer* GetFirstWindowContainer() = 0;
};
