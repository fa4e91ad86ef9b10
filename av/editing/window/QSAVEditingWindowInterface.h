// What the body fields ask of the editing window that shows them, beyond what the document container asks.
#pragma once

#include <cstdint>

class QSAVDocumentContainer;
class QSAVField;
class QSAVFocusMgr;
class QSAVSelectionContext;
class QSAVTextFieldSelectionContext;

// Implemented by the editing window, next to QSAVContainerWindowInterface;
// fields find it through their container's window.
class QSAVEditingWindowInterface {
public:
    virtual ~QSAVEditingWindowInterface() = default;

    // The selection context of the script's body paragraphs; none while the window has none.
    virtual QSAVSelectionContext* GetBodySelectionContext() = 0;
    // A paragraph whose scene-separator flag may have changed (a split, a join).
    virtual void OnSceneStartChanged(QSAVField& field) = 0;

    // What the key handlers ask of the window.
    virtual QSAVFocusMgr& GetEditingFocusMgr() = 0;
    virtual QSAVDocumentContainer& GetEditingDocumentContainer() = 0;
    virtual QSAVSelectionContext* GetDetailedHeaderSelectionContext() = 0;
    // The one selection of the page header and footer fields.
    virtual QSAVTextFieldSelectionContext& GetHeaderFooterSelectionContext() = 0;
    // Focuses the context's first selected field and clears the other contexts' selections.
    virtual void ActivateSelectionContext(QSAVSelectionContext& context) = 0;
    virtual void Beep() = 0;
    // The NavKeysMimicWord preference: Home, End and the paging keys move the caret instead of scrolling.
    virtual bool GetNavKeysMimicWord() = 0;
    // Scrolls the window without moving the caret: vertical kinds 3 page down,
    // 4 page up, 5 to the start and 6 to the end of the document.
    virtual void ScrollVertically(std::int32_t kind) = 0;
};
