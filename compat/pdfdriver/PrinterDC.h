// A printer's device context: the document calls (StartDoc to EndDoc) over the pages of a Qt paint device.
#pragma once

#include "DeviceContext.h"

#include <memory>
#include <string>

class QPaintDevice;

namespace pdfdriver {

// What the document calls answer on failure.
constexpr int SP_ERROR = -1;

// What a document is started with: its name (text, which may hold file names as
// kernel::PathInText puts them) and, for drivers that write files, the output
// file (as the file system names it; empty for none).
struct DocInfo {
    std::string docName;
    std::string output;
};

// Where the pages of one document go. Open gives the device for a new document
// (none on failure, with the reason), whose first page a painter's begin starts;
// NewPage starts each later page (false on failure); Close is called after the last
// page is painted, keep telling whether the document is to be delivered (a
// written file, a submitted job) or thrown away; it answers whether it was
// delivered. A document thrown away is first abandoned while still painting.
class PageSink {
public:
    virtual ~PageSink();
    virtual QPaintDevice* Open(const DocInfo& info, std::string& error) = 0;
    virtual bool NewPage() = 0;
    virtual void Abandon() {}
    virtual bool Close(bool keep, std::string& error) = 0;
};

// The drawing device reports the sink's paper in device pixels with its origin
// at the paper corner (full-page coordinates: the printable offset is 0). Drawing
// outside a page reaches nothing. Every call answers a positive number on success
// and SP_ERROR on failure, with GetLastError telling why; nothing is delivered
// unless EndDoc succeeds.
//
// Qt quirk kept here: a QPainter may be active on one device at a time, and the
// device's first page starts with QPainter::begin, later ones with the sink's
// NewPage.
class PrinterDC {
public:
    // A preview device measures like the printer it previews but stands for a
    // screen rendering of it.
    PrinterDC(const gdi::DeviceCaps& caps, std::unique_ptr<PageSink> sink, bool preview = false);
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;
    // An unfinished document is abandoned.
    ~PrinterDC();

    gdi::DeviceContext& DC() { return *mDC; }
    const gdi::DeviceContext& DC() const { return *mDC; }
    bool IsPreview() const { return mPreview; }
    bool IsDocumentOpen() const { return mState != State::Idle; }
    const std::string& GetLastError() const { return mLastError; }

    int StartDoc(const DocInfo& info);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

private:
    enum class State { Idle, InDocument, InPage };

    int Fail(const std::string& reason);
    // Ends the painting of the document and hands it to the sink.
    bool Finish(bool keep);

    std::unique_ptr<PageSink> mSink;
    gdi::DeviceTarget* mTarget;  // owned by mDC
    std::unique_ptr<gdi::DeviceContext> mDC;
    struct PainterHolder;
    std::unique_ptr<PainterHolder> mPainter;
    QPaintDevice* mDevice = nullptr;
    State mState = State::Idle;
    int mPages = 0;
    bool mPreview;
    std::string mLastError;
};

} // namespace pdfdriver
