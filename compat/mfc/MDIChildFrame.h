// The frame of one document window inside the main frame: a sub-window of its MDI area showing one view.
#pragma once

#include "CommandTarget.h"

#include <QMdiSubWindow>

class QMdiArea;

namespace mfc {

class Document;
class View;

// Destroyed by DestroyWindow (deleted once control returns to the event loop);
// closing the last frame of a document asks to save it and closes the document.
class MDIChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    MDIChildFrame();
    ~MDIChildFrame() override;

    // The view's widget fills the frame and the view joins the document.
    void SetView(View& view, Document& document);
    View* GetActiveView() const { return mView; }
    Document* GetActiveDocument() const;

    // Shows the frame (restored when minimised) as the active document window, its view with the focus.
    void ActivateFrame();
    // Where the frame stands when shown normal, also while it is maximised or minimised.
    QRect NormalGeometry() const;
    // Leaves the document at once and goes when control returns to the event loop.
    // The window that becomes active in its place is maximised when this one was.
    void DestroyWindow();
    // A share of the frame's document area, as a new, cascaded or restored window takes it.
    QSize sizeHint() const override;
    bool IsDestroyed() const { return mDestroyed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The close box or the Close command: false to keep the frame.
    virtual bool OnClose();

private:
    void RememberNormalGeometry();
    // The other document window of the area activated most recently, or none.
    MDIChildFrame* PreviouslyActive(const QMdiArea& area) const;

    View* mView = nullptr;
    // A child widget has no normal geometry of its own (Qt keeps one for top-level windows only).
    QRect mNormalGeometry;
    bool mDestroyed = false;
};

} // namespace mfc
