// What the body fields ask of the editing window that shows them, beyond what the document container asks.
#pragma once

class QSAVField;
class QSAVSelectionContext;

// Implemented by the editing window, next to QSAVContainerWindowInterface;
// fields find it through their container's window.
class QSAVEditingWindowInterface {
public:
    virtual ~QSAVEditingWindowInterface() = default;

    // The selection context of the script's body paragraphs; none while the window has none.
    virtual QSAVSelectionContext* GetBodySelectionContext() = 0;
    // A paragraph whose scene-separator flag may have changed (a split, a join).
    virtual void OnSceneStartChanged(QSAVField& field) = 0;
};
