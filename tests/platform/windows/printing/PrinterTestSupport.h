// Printers for the print tests: a device of given measurements whose pages go to a PDF in memory, and a default printer to install.
#pragma once

#include "PrinterDC.h"
#include "QWDefaultPrinter.h"

#include <QBuffer>
#include <QPdfWriter>

#include <memory>

namespace printtest {

// A printer of the resolution, paper and printable offset given, in inches.
inline gdi::DeviceCaps PrinterCaps(int dpi, double paperWidth, double paperHeight, double offset)
{
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.physicalWidth = static_cast<int>(paperWidth * dpi);
    caps.physicalHeight = static_cast<int>(paperHeight * dpi);
    caps.physicalOffsetX = caps.physicalOffsetY = static_cast<int>(offset * dpi);
    caps.horzRes = caps.physicalWidth - 2 * caps.physicalOffsetX;
    caps.vertRes = caps.physicalHeight - 2 * caps.physicalOffsetY;
    return caps;
}

class MemorySink : public pdfdriver::PageSink {
public:
    QPaintDevice* Open(const pdfdriver::DocInfo&, std::string&) override
    {
        mBuffer.open(QIODevice::WriteOnly);
        mWriter = std::make_unique<QPdfWriter>(&mBuffer);
        return mWriter.get();
    }
    bool NewPage() override { return mWriter && mWriter->newPage(); }
    bool Close(bool keep, std::string&) override
    {
        mWriter.reset();
        return keep;
    }

private:
    QBuffer mBuffer;
    std::unique_ptr<QPdfWriter> mWriter;
};

inline std::unique_ptr<pdfdriver::PrinterDC> MakePrinter(const gdi::DeviceCaps& caps, bool preview = false)
{
    return std::make_unique<pdfdriver::PrinterDC>(caps, std::make_unique<MemorySink>(), preview);
}

// A default printer installed for the life of the object.
class InstalledPrinter : public QWPrinterSource {
public:
    explicit InstalledPrinter(const gdi::DeviceCaps* caps) : mHasPrinter(caps != nullptr)
    {
        if (caps)
            mCaps = *caps;
        SetPrinterSource(this);
    }
    ~InstalledPrinter() override { SetPrinterSource(nullptr); }

    bool GetDefaultPrinterCaps(gdi::DeviceCaps& caps) override
    {
        ++asked;
        caps = mCaps;
        return mHasPrinter;
    }

    int asked = 0;

private:
    bool mHasPrinter;
    gdi::DeviceCaps mCaps;
};

} // namespace printtest
