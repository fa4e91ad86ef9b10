// The print-context handle through which the core drives a print job, and the context it forwards to.
#pragma once

#include "QSGraphics.h"

#include <memory>
#include <string>

// One print job on one device: the printing and PDF contexts of the platform
// implement it. It lives beside the graphics handle because every page is drawn
// through one.
class QSPrintContextImp {
public:
    virtual ~QSPrintContextImp();
    virtual bool StartDoc(const std::string& documentName) = 0;
    virtual bool EndDoc() = 0;
    // Gives up a started document: nothing of it is printed or kept. A
    // context that cannot discard ends the document instead.
    virtual void AbortDoc();
    virtual void StartPage(std::int32_t page) = 0;
    virtual std::int32_t EndPage() = 0;
    virtual QSGraphics GetGraphics() = 0;
    // Answers GetPrintableRect; the platform keeps the two apart.
    virtual void GetPrintableRectCopy(QSRect& rect);
    virtual void GetPrintableRect(QSRect& rect) = 0;
    // The printable area's offset from the paper corner, in points.
    virtual void GetPageOffset(QSPoint& offset) = 0;
    virtual void GetViewportExtent(QSSize& extent) = 0;
};

// Copies share one context, which goes with the last copy. An empty handle
// stands for no context.
class QSPrintContext {
public:
    QSPrintContext() = default;
    explicit QSPrintContext(QSPrintContextImp* imp);

    bool IsEmpty() const { return !mImp; }
    QSPrintContextImp* GetImp() const { return mImp.get(); }

    bool StartDoc(const std::string& documentName);
    bool EndDoc();
    void AbortDoc();
    void StartPage(std::int32_t page);
    std::int32_t EndPage();
    // The context's graphics with its origin at the page offset, so drawing at
    // (0, 0) lands at the corner of the page as the context defines it.
    QSGraphics GetGraphics();
    void GetPrintableRect(QSRect& rect);
    void GetPageOffset(QSPoint& offset);
    void GetViewportExtent(QSSize& extent);

private:
    QSPrintContextImp& Imp() const;

    std::shared_ptr<QSPrintContextImp> mImp;
};
