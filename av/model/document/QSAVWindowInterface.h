// What the document asks of each editing window that shows it; the editing window implements it.
#pragma once

#include "QSAVWindowData.h"

#include <cstdint>

class QSAVDataItemHandle;
class QSAVDocumentContainer;
class QSAVSelectionList;

class QSAVWindowInterface {
public:
    virtual ~QSAVWindowInterface() = default;

    // Lays out again the fields of an item whose scene start (or content) changed.
    virtual void OnSceneStartChanged(const QSAVDataItemHandle& item) = 0;
    // Drops the fields of an item that left the script.
    virtual void RemoveItemFields(const QSAVDataItemHandle& item) = 0;
    // Makes the fields of an item that entered the script. The walk that
    // brought it back may still change it, so it takes no focus here: the
    // RestoreSelection that ends the walk places the caret.
    virtual void CreateItemFields(const QSAVDataItemHandle& item) = 0;
    // Ends an undo walk: the selection is placed and its field focused with
    // the items' final text.
    virtual void RestoreSelection(const QSAVSelectionList& selection) = 0;
    // Deletes the focus object without its lose-focus step.
    virtual void DiscardFocus() = 0;
    // Hands the detailed-header label texts to the current format's specification.
    virtual void UpdateDetailedHeaderLabels() = 0;
    virtual QSAVDocumentContainer* GetDocumentContainer() = 0;
    virtual std::int32_t GetPageCount() = 0;
    // A fresh record of the window's frame, format and zoom.
    virtual QSAVWindowData CaptureWindowData() = 0;
};
