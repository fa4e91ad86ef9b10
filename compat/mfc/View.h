// A view of a document: what the document tells when its content changes, and the view's own commands.
#pragma once

#include "CommandTarget.h"

#include <cstdint>

class QWidget;

namespace mfc {

class Document;

// A view is the first link of the command chain while its frame is active.
// A view shown in a window answers its widget; a plain observer has none.
class View : public CommandTarget {
public:
    View() = default;
    // Leaves its document's view list.
    ~View() override;

    Document* GetDocument() const { return mDocument; }

    // The document changed; the hint says how (0 for everything).
    virtual void OnUpdate(View* sender, std::intptr_t hint) = 0;
    // Once, after the frame showing the view was made: the whole document is new to it.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    // The view's frame became (or stopped being) the active one.
    virtual void OnActivateView(bool /*active*/) {}
    virtual QWidget* GetWidget() { return nullptr; }

private:
    friend class Document;
    Document* mDocument = nullptr;
};

} // namespace mfc
