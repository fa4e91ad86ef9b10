// The mouse pointer on Qt's application-wide override cursor.
#include "Cursor.h"

#include "GuiApplication.h"

#include <QCursor>
#include <QImage>
#include <QGuiApplication>
#include <QPixmap>
#include <algorithm>

namespace user {

namespace {

Qt::CursorShape ShapeOf(StandardCursor shape)
{
    switch (shape) {
    case StandardCursor::Wait: return Qt::WaitCursor;
    case StandardCursor::IBeam: return Qt::IBeamCursor;
    case StandardCursor::SizeAll: return Qt::SizeAllCursor;
    case StandardCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case StandardCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case StandardCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// One override cursor is kept and changed, never stacked, so each call replaces the
// pointer the way SetCursor does.
void Show(const QCursor& cursor)
{
    if (!HasGuiApplication())
        return;
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

QImage ImageOf(const CursorArt& art)
{
    int width = 1;
    for (const std::string& row : art.rows)
        width = std::max(width, static_cast<int>(row.size()));
    QImage image(width, static_cast<int>(art.rows.size()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        const std::string& row = art.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] == 'X')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (row[static_cast<std::size_t>(x)] == '.')
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return image;
}

} // namespace

void SetStandardCursor(StandardCursor shape) { Show(QCursor(ShapeOf(shape))); }

void SetArtCursor(const CursorArt& art)
{
    if (art.rows.empty() || !HasGuiApplication()) {
        SetStandardCursor(StandardCursor::Arrow);
        return;
    }
    Show(QCursor(QPixmap::fromImage(ImageOf(art)), art.hotX, art.hotY));
}

// Qt keeps override cursors on a stack: the wait pointer goes on top of the one kept there.
void BeginWaitCursor()
{
    if (HasGuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor()
{
    if (HasGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace user
