// A view of a document: what the document tells when its content changes.
#pragma once

#include <cstdint>

namespace mfc {

class Document;

class View {
public:
    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    // Leaves its document's view list.
    virtual ~View();

    Document* GetDocument() const { return mDocument; }

    // The document changed; the hint says how (0 for everything).
    virtual void OnUpdate(View* sender, std::intptr_t hint) = 0;

private:
    friend class Document;
    Document* mDocument = nullptr;
};

} // namespace mfc
