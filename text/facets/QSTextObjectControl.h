// The platform-neutral half of a small editable text control used by dialogs: one leased editing facet and the operations on it.
#pragma once

#include "QSAVTextObjectLease.h"
#include "QSFontDesc.h"
#include "QSGenericRange.h"
#include "QSGenericRect.h"
#include "QSPaintSurface.h"

#include <cstdint>
#include <string>

class QSKeyEvent;
class QSMouseEvent;
class QSParagraphDesc;
class QSRangeSpec;

// Holds its editing facet from construction to destruction; the end of the
// lease wipes the facet and detaches it, so the next control starts clean. The
// platform control supplies its rectangle and invalidation.
class QSTextObjectControl {
public:
    QSTextObjectControl() = default;
    QSTextObjectControl(const QSTextObjectControl&) = delete;
    QSTextObjectControl& operator=(const QSTextObjectControl&) = delete;
    virtual ~QSTextObjectControl();

    virtual void MouseDown(QSMouseEvent& event);
    virtual void HandleKey(QSKeyEvent& event);
    // Scrolling runs with updates suspended and always resumes them, also when it fails;
    // the text object resumes without redrawing, so the platform control redraws itself.
    virtual void ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind);
    virtual void ScrollToBarValues(const QSPoint& values);
    virtual std::int32_t GetVerticalScrollUnit();
    virtual std::int32_t GetHorizontalScrollUnit();
    virtual QSPoint GetScrollPosition();
    virtual QSPoint GetScrollMaximum();
    virtual void SetText(const std::string& text, const QSRangeSpec& range);
    // Without case styles and without embed marks.
    virtual std::string GetText(const QSRangeSpec& range);
    virtual void SuspendUpdates();
    virtual void ResumeUpdates();
    virtual void Redraw();
    // Recorded for undo.
    virtual void SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range);
    virtual QSFontDesc GetFontDesc(const QSRangeSpec& range);
    virtual void SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range);
    virtual void SetSelection(const QSRangeSpec& range);
    virtual QSGenericRange<int> ResolveRange(const QSRangeSpec& range);
    virtual std::int32_t GetLength();
    virtual QSRect GetControlRect() = 0;
    virtual void InvalidateControl() {}
    virtual void SetEditable(bool editable);

    // In the system's window colours, bounded and shown by the surface's rectangle.
    void AttachToPaintSurface(const QSPaintSurface& surface);
    QSRect GetPaintSurfaceRect();

protected:
    QSTextEdit& Facet() { return mLease.Get(); }

private:
    QSAVTextEditLease mLease;
};
