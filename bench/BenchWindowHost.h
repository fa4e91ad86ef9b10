// A host for one editing window without a widget: it draws into a back buffer and copies it to a screen image the way the program's host widget paints.
#pragma once

#include "Caret.h"
#include "DeviceContext.h"
#include "GdiQt.h"
#include "QSAVPlatformWindow.h"
#include "QSAVWindow.h"
#include "QSGraphics.h"
#include "QWGraphicsImp.h"
#include "QWBackBufferPaint.h"
#include "WindowHost.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>

namespace scriptbench {

// The widget's paint without the widget: what the editing window invalidated is
// drawn by it into the back buffer, then the changed part of the buffer is copied
// to the screen image with the caret over it. Repaint() is the paint event the
// event loop would deliver; a repaint asked for at once is made at once.
class BenchWindowHost : public QSAVPlatformWindow, public gdi::WindowHost {
public:
    BenchWindowHost(QSAVDocument* document, QSAVTextMeasurer* measurer, int width, int height,
                    QSAVWindow::Clock clock)
        : mScreen(width, height, QImage::Format_RGB32), mViewport(0, 0, width, height)
    {
        mBuffer = gdi::Bitmap::Create(width, height);
        mBuffer.Data()->image.fill(Qt::white);
        mScreen.fill(Qt::white);
        mWindow = std::make_unique<QSAVWindow>(document, this, std::move(clock), measurer);
        mWindow->SetFrameAndInvalidate(QSRect(0, 0, width, height));
        mInvalid = mViewport;
    }
    BenchWindowHost(const BenchWindowHost&) = delete;
    BenchWindowHost& operator=(const BenchWindowHost&) = delete;
    ~BenchWindowHost() override
    {
        mWindow.reset();
        gdi::ForgetCaretWindow(this);
    }

    QSAVWindow& Window() { return *mWindow; }

    // The paint event: draws what was invalidated, then shows what changed.
    void Repaint()
    {
        const QRegion dirty = mInvalid;
        mInvalid = QRegion();
        if (!dirty.isEmpty()) {
            mPainting = true;
            {
                std::unique_ptr<gdi::DeviceContext> device = gdi::DeviceContext::ForWindow(*this);
                QSGraphics graphics(std::make_shared<QWGraphicsImp>(*device));
                for (const QRect& rect : RectsToRedraw(dirty))
                    mWindow->Draw(graphics, QSRect(rect.x(), rect.y(), rect.width(), rect.height()));
            }
            mPainting = false;
        }
        const QRegion shown = dirty + mChanged;
        mChanged = QRegion();
        if (shown.isEmpty())
            return;
        QPainter painter(&mScreen);
        for (const QRect& rect : shown)
            painter.drawImage(rect, gdi::ImageOf(mBuffer), rect);
        const gdi::CaretView caret = gdi::CaretOf(this);
        if (caret.visible) {
            const gdi::Rect& r = caret.rect;
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::white);
        }
    }

    // The platform window.
    void UpdateScrollBars() override {}
    void ScrollContent(const QSPoint& change) override
    {
        if (change.x == 0 && change.y == 0)
            return;
        // As the host does: the whole view is drawn again.
        mInvalid += mViewport;
        Repaint();
    }
    std::int32_t GetShowState() const override { return kNormal; }
    QSRect GetFrameRect() const override { return QSRect(0, 0, mViewport.width(), mViewport.height()); }
    std::string GetPlatformData() const override { return {}; }
    QSRect GetClientRectOnScreen() const override { return GetFrameRect(); }
    void* GetNativeWindow() const override { return nullptr; }
    void InvalidateRect(const QSRect& rect, bool repaintNow) override
    {
        const QRect area = QRect(rect.left, rect.top, rect.width, rect.height).intersected(mViewport);
        if (area.isEmpty())
            return;
        mInvalid += area;
        if (repaintNow)
            Repaint();
    }

    // The device layer's window.
    gdi::Bitmap BackBuffer() override { return mBuffer; }
    void BackBufferChanged(const gdi::Rect& deviceRect) override
    {
        if (!mPainting)
            mChanged += gdi::ToQRect(deviceRect).intersected(mViewport);
    }
    // As the host widget does: the caret's old and new place are shown again.
    void CaretChanged() override
    {
        const gdi::CaretView caret = gdi::CaretOf(this);
        const QRect place = caret.visible ? gdi::ToQRect(caret.rect) : QRect();
        mChanged += mCaretPlace;
        mChanged += place;
        mCaretPlace = place;
    }

private:
    gdi::Bitmap mBuffer;
    QImage mScreen;
    QRect mViewport;
    QRegion mInvalid;
    QRegion mChanged;
    QRect mCaretPlace;
    bool mPainting = false;
    std::unique_ptr<QSAVWindow> mWindow;
};

} // namespace scriptbench
