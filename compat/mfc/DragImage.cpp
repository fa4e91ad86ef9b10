// The drag picture: a frameless window that lets the pointer's events through.
#include "DragImage.h"

#include "ImageList.h"

#include <QLabel>
#include <QPixmap>

namespace mfc {

// Shows a picture that follows the pointer during a drag: Begin makes the window, Move keeps it at
// the pointer and End removes it.
class DragImage::Window : public QLabel {
public:
    Window() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

DragImage::DragImage() = default;

DragImage::~DragImage() { End(); }

void DragImage::Begin(const ImageList& list, int index, gdi::Point hotSpot, gdi::Point screenPoint)
{
    End();
    // Set even if the picture is null; the drag then runs without a window.
    mActive = true;
    mHotSpot = hotSpot;
    const QPixmap picture = list.GetPixmap(index);
    if (picture.isNull())
        return;
    mWindow = std::make_unique<Window>();
    mWindow->setPixmap(picture);
    mWindow->resize(picture.size());
    // Placed before show, so it does not appear elsewhere first.
    Move(screenPoint);
    mWindow->show();
}

void DragImage::Move(gdi::Point screenPoint)
{
    // Pointer (300, 200) with hot spot (8, 8) puts the corner at (292, 192).
    if (mWindow)
        mWindow->move(screenPoint.x - mHotSpot.x, screenPoint.y - mHotSpot.y);
}

void DragImage::End()
{
    mWindow.reset();
    mActive = false;
}

} // namespace mfc
