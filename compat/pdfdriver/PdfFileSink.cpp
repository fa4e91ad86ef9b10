// PDF files of the PDF printer: built in memory, replacing their target atomically when the document ends.
#include "PdfFileSink.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "NativePath.h"
#include "PdfDocument.h"
#include "PdfPaintDevice.h"
#include "PosixFile.h"

#include <cstring>

namespace pdfdriver {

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
        error = "The file " + info.output + " exists already.";
        return nullptr;
    }
    mOutput = info.output;
    mDocument = std::make_unique<PdfDocument>(mSettings.paperWidth, mSettings.paperHeight);
    mDocument->SetTitle(cp1252::ToQString(info.docName));
    mDocument->SetCreator(QStringLiteral("Tavrin AV"));
    mDevice = std::make_unique<PdfPaintDevice>(*mDocument, mSettings.paperWidth, mSettings.paperHeight,
                                               mSettings.dotsPerInch);
    return mDevice.get();
}

bool PdfFileSink::NewPage()
{
    if (!mDevice)
        return false;
    mDevice->NewPage();
    return true;
}

bool PdfFileSink::Close(bool keep, std::string& error)
{
    std::unique_ptr<PdfDocument> document = std::move(mDocument);
    mDevice.reset();
    if (!keep || !document)
        return false;
    const kernel::FileError e = kernel::ReplaceFileAtomically(mOutput, document->Finish(),
                                                              kernel::SafeSaveFile::Permissions::KeepTarget);
    if (!e.Failed())
        return true;
    error = "The PDF file " + mOutput + " could not be written: " +
            (e.diskFull && e.code == 0 ? std::string("the disk is full") : std::string(std::strerror(e.code)));
    return false;
}

} // namespace pdfdriver
