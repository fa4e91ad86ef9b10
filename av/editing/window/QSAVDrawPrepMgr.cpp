// Keeps the text object a focused text field has borrowed in step with where the field now lies in the editing window.
#include "QSAVDrawPrepMgr.h"

#include "QSAVDocumentContainer.h"
#include "QSAVPlatformWindow.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QSTextDraw.h"

QSAVWindow* FindAVWindow(const QSAVContainable& node)
{
    for (QSAVContainer* parent = node.GetParent(); parent; parent = parent->GetParent()) {
        if (auto* window = dynamic_cast<QSAVWindow*>(parent))
            return window;
    }
    return nullptr;
}

QSPaintSurface NewFocusPaintSurface(QSAVField& field)
{
    // Through the document container, which knows its window also before the
    // field has been placed on a page.
    QSAVDocumentContainer* container = field.GetDocumentContainer();
    auto* window = container ? dynamic_cast<QSAVWindow*>(container->GetWindow()) : nullptr;
    QSAVPlatformWindow* platform = window ? window->GetPlatform() : nullptr;
    if (!platform)
        return QSPaintSurface();
    return QSPaintSurface::OnWindow(platform, field.GetWindowBounds(), QSPoint(), 1.0);
}

QSAVDrawPrepMgr::QSAVDrawPrepMgr(QSAVTextField& field, QSTextDraw& text) : mField(field), mText(text) {}

QSAVDrawPrepMgr::~QSAVDrawPrepMgr() { mText.SetActive(false); }

void QSAVDrawPrepMgr::BeginDraw()
{
    const QSRect rect = mField.GetTextRect(mField.GetWindowBounds());
    if (rect == mLast)
        return;
    // Remembered first: making the text active again draws, and that drawing
    // comes back here.
    const QSRect old = mLast;
    mLast = rect;
    const bool active = mText.IsActive();
    if (active)
        mText.SetActive(false);
    mText.SetBounds(rect);
    mText.SetVisibleRect(rect);
    if (active)
        mText.SetActive(true);
    if (QSAVWindow* window = FindAVWindow(mField)) {
        // The window takes content coordinates; the frames are in window coordinates.
        const QSPoint scroll = window->GetScrollPosition();
        window->Invalidate(QSRect(old.left + scroll.x, old.top + scroll.y, old.width, old.height), 0);
        window->Invalidate(QSRect(rect.left + scroll.x, rect.top + scroll.y, rect.width, rect.height), 0);
    }
}
