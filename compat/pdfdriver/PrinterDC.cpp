// The document calls of a printer device context over a Qt paint device.
#include "PrinterDC.h"

#include "DeviceCanvas.h"

#include <QPainter>

namespace pdfdriver {

// Drives one print job through three states: Idle, InDocument and InPage. StartDoc opens the
// sink's paint device, StartPage lends the held painter to the drawing target, EndPage takes it
// back, and EndDoc or AbortDoc ends in Finish, which closes the sink and returns to Idle. A call
// made in the wrong state records a reason through Fail and answers SP_ERROR. The painter stays
// active between pages, because only Finish ends it.
PageSink::~PageSink() = default;

struct PrinterDC::PainterHolder {
    QPainter painter;
};

PrinterDC::PrinterDC(const gdi::DeviceCaps& caps, std::unique_ptr<PageSink> sink, bool preview)
    : mSink(std::move(sink)), mPainter(std::make_unique<PainterHolder>()), mPreview(preview)
{
    auto target = std::make_unique<gdi::DeviceTarget>();
    target->kind = gdi::DeviceTarget::Kind::Painter;
    target->keepsPainterState = true;
    target->caps = caps;
    // The raw pointer is taken before ownership moves into the device context; it stays usable as
    // long as mDC lives.
    mTarget = target.get();
    mDC = std::make_unique<gdi::DeviceContext>(std::move(target));
}

PrinterDC::~PrinterDC()
{
    if (mState != State::Idle)
        Finish(false);
}

int PrinterDC::Fail(const std::string& reason)
{
    mLastError = reason;
    return SP_ERROR;
}

int PrinterDC::StartDoc(const DocInfo& info)
{
    if (mState != State::Idle)
        return Fail("A document is already being printed on this device.");
    if (!mSink)
        return Fail("The printer has no output.");
    std::string error;
    mDevice = mSink->Open(info, error);
    if (!mDevice)
        return Fail(error.empty() ? "The document could not be started." : error);
    mState = State::InDocument;
    mPages = 0;
    return 1;
}

int PrinterDC::StartPage()
{
    if (mState != State::InDocument)
        return Fail("No document is open for a new page.");
    QPainter& painter = mPainter->painter;
    // Only the first page begins the painter. If that fails, mPages stays 0, so another StartPage
    // tries begin again and not NewPage.
    const bool started = mPages == 0 ? painter.begin(mDevice) : mSink->NewPage();
    if (!started)
        return Fail("The printer could not start a page.");
    mTarget->painter = &painter;
    mState = State::InPage;
    ++mPages;
    return 1;
}

int PrinterDC::EndPage()
{
    if (mState != State::InPage)
        return Fail("No page is open.");
    gdi::ReleaseKeptPainter(*mTarget);
    mTarget->painter = nullptr;
    mState = State::InDocument;
    return 1;
}

int PrinterDC::EndDoc()
{
    if (mState == State::Idle)
        return Fail("No document is open.");
    // Finish runs before Fail, so the sink is closed and the state is Idle again even though the
    // call reports an error.
    if (mPages == 0) {
        Finish(false);
        return Fail("The document has no pages.");
    }
    return Finish(true) ? 1 : SP_ERROR;
}

int PrinterDC::AbortDoc()
{
    if (mState == State::Idle)
        return Fail("No document is open.");
    Finish(false);
    return 1;
}

bool PrinterDC::Finish(bool keep)
{
    QPainter& painter = mPainter->painter;
    if (painter.isActive())
        gdi::ReleaseKeptPainter(*mTarget);
    mTarget->kept = gdi::KeptPainterState{};
    mTarget->painter = nullptr;
    bool painted = true;
    // Abandon has to come before painter.end(), while the sink's document is still being painted.
    if (!keep && painter.isActive())
        mSink->Abandon();
    if (painter.isActive())
        painted = painter.end();
    mState = State::Idle;
    mDevice = nullptr;
    std::string error;
    // A failed end turns keep into false here, so a badly painted document is not delivered.
    const bool kept = mSink->Close(keep && painted, error);
    if (keep && !painted)
        mLastError = "The pages could not be painted.";
    else if (keep && !kept)
        mLastError = error.empty() ? "The document could not be written." : error;
    return keep && painted && kept;
}

} // namespace pdfdriver
