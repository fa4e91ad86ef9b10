// The platform-neutral half of a small editable text control used by dialogs: one leased editing facet and the operations on it.
#include "QSTextObjectControl.h"

#include "QSColor.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpec.h"

namespace {

// Updates are resumed however the scroll ends.
class SuspendedUpdates {
public:
    // Suspends through the control's virtual method, so an override in a platform control takes
    // part. If that call throws, the guard was never built, its destructor does not run, and no
    // unmatched resume follows.
    explicit SuspendedUpdates(QSTextObjectControl& control) : mControl(control) { mControl.SuspendUpdates(); }
    // A copy would resume a second time for a single suspension.
    SuspendedUpdates(const SuspendedUpdates&) = delete;
    SuspendedUpdates& operator=(const SuspendedUpdates&) = delete;
    ~SuspendedUpdates() { mControl.ResumeUpdates(); }

private:
    QSTextObjectControl& mControl;
};

} // namespace

// The lease is a member of this base, so it ends after the platform subclass's destructor has run;
// what happens at its end cannot count on the subclass's rectangle or invalidation.
QSTextObjectControl::~QSTextObjectControl() = default;

void QSTextObjectControl::MouseDown(QSMouseEvent& event) { Facet().MouseDown(event); }

void QSTextObjectControl::HandleKey(QSKeyEvent& event) { Facet().HandleKey(event); }

void QSTextObjectControl::ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    // The guard needs a name: an unnamed temporary would resume at the end of this statement,
    // before the scroll starts.
    SuspendedUpdates suspended(*this);
    Facet().ScrollByKind(horizontalKind, verticalKind);
}

void QSTextObjectControl::ScrollToBarValues(const QSPoint& values)
{
    SuspendedUpdates suspended(*this);
    Facet().ScrollToBarValues(values);
}

std::int32_t QSTextObjectControl::GetVerticalScrollUnit() { return Facet().GetVerticalScrollUnit(); }

std::int32_t QSTextObjectControl::GetHorizontalScrollUnit() { return Facet().GetHorizontalScrollUnit(); }

QSPoint QSTextObjectControl::GetScrollPosition() { return Facet().GetScrollPosition(); }

QSPoint QSTextObjectControl::GetScrollMaximum() { return Facet().GetScrollMaximum(); }

void QSTextObjectControl::SetText(const std::string& text, const QSRangeSpec& range)
{
    Facet().ReplaceText(text, range, false, false);
}

std::string QSTextObjectControl::GetText(const QSRangeSpec& range) { return Facet().GetText(range, false, true); }

void QSTextObjectControl::SuspendUpdates() { Facet().SuspendUpdates(); }

void QSTextObjectControl::ResumeUpdates() { Facet().ResumeUpdates(true); }

void QSTextObjectControl::Redraw() { Facet().Redraw(); }

void QSTextObjectControl::SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range)
{
    // The last argument asks for the change to be recorded for undo.
    Facet().SetFontDesc(desc, range, true);
}

QSFontDesc QSTextObjectControl::GetFontDesc(const QSRangeSpec& range) { return Facet().GetFontDesc(range); }

void QSTextObjectControl::SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range)
{
    Facet().SetParagraphDesc(desc, range);
}

void QSTextObjectControl::SetSelection(const QSRangeSpec& range) { Facet().SetSelection(range, false); }

QSGenericRange<int> QSTextObjectControl::ResolveRange(const QSRangeSpec& range) { return Facet().ResolveRange(range); }

std::int32_t QSTextObjectControl::GetLength() { return Facet().GetLength(); }

void QSTextObjectControl::SetEditable(bool editable) { Facet().SetEditable(editable); }

void QSTextObjectControl::AttachToPaintSurface(const QSPaintSurface& surface)
{
    // Bounds and visible rectangle both come from the surface's rectangle as it is at this call,
    // so a surface of 200 by 80 gives a layout area and a view of 200 by 80. This class keeps
    // neither the surface nor its size.
    QSTextEdit& facet = Facet();
    facet.SetBackgroundColor(QSColor::GetSystemWindow());
    facet.SetTextColor(QSColor::GetSystemWindowText());
    facet.SetPaintSurface(surface);
    facet.SetBounds(surface.GetRect());
    facet.SetVisibleRect(surface.GetRect());
}

QSRect QSTextObjectControl::GetPaintSurfaceRect() { return Facet().GetPaintSurfaceRect(); }
