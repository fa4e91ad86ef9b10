// PDF files of the PDF printer: pages drawn by Qt's PDF engine into memory, replacing their target atomically when the document ends.
#include "PdfFileSink.h"

#include "AtomicFile.h"
#include "PathText.h"
#include "PosixFile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <cstring>

namespace pdfdriver {

// Collects one document's pages in a memory buffer through Qt's PDF writer and puts the result in
// place of the output file at the end. Open checks the options and the target and hands out the
// writer to paint on, NewPage steps it on, and Close finishes the bytes and then keeps or drops
// them.
PdfFileSink::PdfFileSink(const PdfPrinterSettings& settings, unsigned options)
    : mSettings(settings), mOptions(options)
{
}

PdfFileSink::~PdfFileSink() = default;

QPaintDevice* PdfFileSink::Open(const DocInfo& info, std::string& error)
{
    if (!(mOptions & kFileNameFromDocument) || info.output.empty()) {
        error = "The PDF driver has no output file name.";
        return nullptr;
    }
    if (!(mOptions & kReplaceExistingFile) && kernel::PathExists(info.output)) {
        error = "The file " + kernel::PathInText(info.output) + " exists already.";
        return nullptr;
    }
    mOutput = info.output;
    mBuffer = std::make_unique<QBuffer>();
    mBuffer->open(QIODevice::WriteOnly);
    mWriter = std::make_unique<QPdfWriter>(mBuffer.get());
    mWriter->setResolution(mSettings.dotsPerInch);
    // ExactMatch keeps the given size instead of letting Qt snap to a standard one close to it.
    mWriter->setPageSize(QPageSize(QSizeF(mSettings.paperWidth, mSettings.paperHeight), QPageSize::Point, QString(),
                                   QPageSize::ExactMatch));
    // No margins, to agree with the device context, which reports the whole paper as printable.
    mWriter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    mWriter->setTitle(kernel::TextToQString(info.docName));
    mWriter->setCreator(QStringLiteral("Tavrin AV"));
    return mWriter.get();
}

bool PdfFileSink::NewPage()
{
    return mWriter && mWriter->newPage();
}

bool PdfFileSink::Close(bool keep, std::string& error)
{
    mWriter.reset();
    // The byte array holds its own share of the data, so it outlives the buffer released next.
    const QByteArray bytes = mBuffer ? mBuffer->data() : QByteArray();
    mBuffer.reset();
    // A dropped or empty document ends here with the target untouched and the error text as it
    // came in.
    if (!keep || bytes.isEmpty())
        return false;
    const kernel::FileError e =
        kernel::ReplaceFileAtomically(mOutput, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                      kernel::SafeSaveFile::Permissions::KeepTarget);
    if (!e.Failed())
        return true;
    // A full disk may be reported without a system error code, and then strerror would have
    // nothing to tell.
    error = "The PDF file " + kernel::PathInText(mOutput) + " could not be written: " +
            (e.diskFull && e.code == 0 ? std::string("the disk is full") : std::string(std::strerror(e.code)));
    return false;
}

} // namespace pdfdriver
