// PDF files built in memory: objects, pages, shared resources, fonts, images, the Info dictionary and the xref table.
#include "PdfDocument.h"

#include "FontFace.h"
#include "PdfFont.h"
#include "PdfSyntax.h"

#include <QImage>

#include <cstdio>

namespace pdfdriver {

// Builds a PDF file in one growing byte string, noting where each object starts so that the
// closing table can point to it. Object numbers are handed out before the objects are written, so
// dictionaries can refer to one another in whatever order they reach the file. Pages pass through
// one pending slot while their content is deflated on another thread. Images go out on first use;
// fonts, the shared resources and the page tree wait for Finish, which empties the buffer and so
// must come last.
PdfDocument::PdfDocument(double paperWidth, double paperHeight) : mPaperWidth(paperWidth), mPaperHeight(paperHeight)
{
    // The binary comment tells transfer programs the file is not text.
    mOut = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // These three take ids 1, 2 and 3 now, because pages refer to the tree and the resources long
    // before Finish writes them.
    mCatalog = NewObjectId();
    mPageTree = NewObjectId();
    mResources = NewObjectId();
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::NewObjectId()
{
    // Ids count from 1 while the vector counts from 0, so id 4 has its offset at index 3. The 0
    // stands until the object is written.
    mOffsets.push_back(0);
    return static_cast<int>(mOffsets.size());
}

void PdfDocument::WriteObject(int id, std::string_view body)
{
    // The offset is taken before anything is appended, since the table must point at the object's
    // number, not its body.
    mOffsets[static_cast<std::size_t>(id) - 1] = mOut.size();
    pdf::AppendInt(mOut, id);
    mOut += " 0 obj\n";
    mOut += body;
    mOut += "\nendobj\n";
}

// Runs on the deflating thread for pages and on the caller's for other streams. It is static and
// works on its own copy of the data, so it shares no member with the drawing of the next page. If
// deflating does not succeed, the plain bytes are kept and the flag stays false.
PdfDocument::Packed PdfDocument::Pack(std::string data)
{
    Packed packed;
    packed.deflated = pdf::Deflate(data, packed.bytes);
    if (!packed.deflated)
        packed.bytes = std::move(data);
    return packed;
}

void PdfDocument::WriteStream(int id, std::string_view extraDictionary, std::string_view data)
{
    WritePackedStream(id, extraDictionary, Pack(std::string(data)));
}

void PdfDocument::WritePackedStream(int id, std::string_view extraDictionary, const Packed& packed)
{
    mOffsets[static_cast<std::size_t>(id) - 1] = mOut.size();
    pdf::AppendInt(mOut, id);
    mOut += " 0 obj\n<< /Length ";
    // The length is that of the bytes as stored, after deflating, and leaves out the line break
    // put before "endstream".
    pdf::AppendInt(mOut, static_cast<long long>(packed.bytes.size()));
    // The filter must be named just when the bytes are deflated, or a reader would decode plain
    // data.
    if (packed.deflated)
        mOut += " /Filter /FlateDecode";
    if (!extraDictionary.empty()) {
        mOut += ' ';
        mOut += extraDictionary;
    }
    mOut += " >>\nstream\n";
    mOut += packed.bytes;
    mOut += "\nendstream\nendobj\n";
}

// Deflating a page's content is a good part of printing; it runs beside the drawing of the
// next page, one page at a time, so the pages still reach the file in their order.
void PdfDocument::AddPage(std::string content)
{
    // Waits for the previous page's deflating if it is still running, so at most one page is in
    // flight and the slot is free for this one.
    WritePendingPage();
    PendingPage pending;
    // Both numbers are taken before the content is ready, so the page can already be listed in the
    // page tree's order.
    pending.contents = NewObjectId();
    pending.page = NewObjectId();
    pending.packed = std::async(std::launch::async, &PdfDocument::Pack, std::move(content));
    mPending = std::move(pending);
    mPages.push_back(mPending->page);
}

void PdfDocument::WritePendingPage()
{
    if (!mPending)
        return;
    // Taken out first: a failure of the deflating thread (rethrown here) leaves nothing pending.
    PendingPage pending = std::move(*mPending);
    mPending.reset();
    // The get blocks until the thread is done. The contents are written before the page that
    // refers to them, though the ids would allow either order.
    WritePackedStream(pending.contents, "", pending.packed.get());
    std::string body = "<< /Type /Page /Parent ";
    pdf::AppendRef(body, mPageTree);
    body += " /Resources ";
    pdf::AppendRef(body, mResources);
    body += " /Contents ";
    pdf::AppendRef(body, pending.contents);
    body += " >>";
    WriteObject(pending.page, body);
}

// Looks up by the face's address first, which avoids building a key for each piece of text, then
// by family and style, where different face objects of the same font meet. The address serves as
// identity, so a face has to keep it while the document is in use.
PdfFont& PdfDocument::FontOf(const gdi::FontFace& face)
{
    const auto known = mFaceFonts.find(&face);
    if (known != mFaceFonts.end())
        return *known->second;
    // The line break keeps the two names apart, so family "AB" with style "C" differs from family
    // "A" with style "BC".
    const std::string key = face.raw.familyName().toStdString() + '\n' + face.raw.styleName().toStdString();
    auto& font = mFonts[key];
    if (!font) {
        std::string name = "F";
        // The lookup above has already added the empty slot, so the size counts this font too and
        // the first one is named F1.
        pdf::AppendInt(name, static_cast<long long>(mFonts.size()));
        font = std::make_unique<PdfFont>(face.raw, NewObjectId(), std::move(name));
    }
    mFaceFonts.emplace(&face, font.get());
    return *font;
}

const std::string& PdfDocument::ImageOf(const QImage& image)
{
    // An empty name marks an image not written yet. The returned reference stays good as more
    // images come, because map entries do not move.
    auto& name = mImages[image.cacheKey()];
    if (name.empty())
        name = WriteImage(image);
    return name;
}

// Colour samples, 8 bits each; transparency becomes a soft mask.
std::string PdfDocument::WriteImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width();
    const int h = rgb.height();
    std::string samples;
    samples.reserve(static_cast<std::size_t>(w) * h * 3);
    // Rows are copied one by one because QImage pads each to a multiple of four bytes: a row 5
    // pixels wide holds 15 bytes of samples in 16.
    for (int y = 0; y < h; ++y)
        samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<std::size_t>(w) * 3);
    auto dictionary = [&](const char* colourSpace) {
        std::string d = "/Type /XObject /Subtype /Image /Width ";
        pdf::AppendInt(d, w);
        d += " /Height ";
        pdf::AppendInt(d, h);
        d += " /ColorSpace ";
        d += colourSpace;
        d += " /BitsPerComponent 8";
        return d;
    };
    std::string extra = dictionary("/DeviceRGB");
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        std::string mask;
        mask.reserve(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), static_cast<std::size_t>(w));
        // The mask is a complete object of its own and is written before the image's object
        // begins, as objects cannot nest in the file.
        const int maskId = NewObjectId();
        WriteStream(maskId, dictionary("/DeviceGray"), mask);
        extra += " /SMask ";
        pdf::AppendRef(extra, maskId);
    }
    const int id = NewObjectId();
    WriteStream(id, extra, samples);
    std::string name = "Im" + std::to_string(mImageObjects.size() + 1);
    mImageObjects.emplace_back(name, id);
    return name;
}

std::string PdfDocument::Finish()
{
    // The last page is still pending here, since no further AddPage pushes it out.
    WritePendingPage();
    // Must follow the last page, when the used glyphs are settled, and precede the table, because
    // each font takes further object ids.
    for (const auto& [key, font] : mFonts)
        font->Write(*this);

    std::string resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (const auto& [key, font] : mFonts) {
        resources += ' ';
        pdf::AppendName(resources, font->ResourceName());
        resources += ' ';
        pdf::AppendRef(resources, font->ObjectId());
    }
    resources += " >> /XObject <<";
    for (const auto& [name, id] : mImageObjects) {
        resources += ' ';
        pdf::AppendName(resources, name);
        resources += ' ';
        pdf::AppendRef(resources, id);
    }
    resources += " >> >>";
    WriteObject(mResources, resources);

    // The paper size stands once on the tree and the pages inherit it, so their own dictionaries
    // carry none.
    std::string tree = "<< /Type /Pages /MediaBox [0 0 ";
    pdf::AppendReal(tree, mPaperWidth, 3);
    tree += ' ';
    pdf::AppendReal(tree, mPaperHeight, 3);
    tree += "] /Count ";
    pdf::AppendInt(tree, static_cast<long long>(mPages.size()));
    tree += " /Kids [";
    for (std::size_t i = 0; i < mPages.size(); ++i) {
        // Starts a new line before each tenth reference after the first, to keep lines short in
        // long documents.
        if (i != 0)
            tree += i % 10 == 0 ? '\n' : ' ';
        pdf::AppendRef(tree, mPages[i]);
    }
    tree += "] >>";
    WriteObject(mPageTree, tree);

    std::string catalog = "<< /Type /Catalog /Pages ";
    pdf::AppendRef(catalog, mPageTree);
    catalog += " >>";
    WriteObject(mCatalog, catalog);

    // The last id taken; one taken after the table's count is written would be missing from the
    // table.
    const int info = NewObjectId();
    std::string infoBody = "<< /Title ";
    pdf::AppendTextString(infoBody, mTitle);
    infoBody += " /Creator ";
    pdf::AppendTextString(infoBody, mCreator);
    infoBody += " /Producer ";
    pdf::AppendTextString(infoBody, mCreator);
    infoBody += " >>";
    WriteObject(info, infoBody);

    // Remembered before the keyword is appended, as startxref must give the position of the table
    // itself.
    const std::size_t xref = mOut.size();
    mOut += "xref\n0 ";
    // One more than the objects, for entry 0, the head of the free list: 12 objects give "0 13".
    pdf::AppendInt(mOut, static_cast<long long>(mOffsets.size()) + 1);
    mOut += "\n0000000000 65535 f \n";
    for (const std::size_t offset : mOffsets) {
        // Entries must be exactly 20 bytes, including the space before the line break, because
        // readers find an entry by multiplying.
        char entry[32];
        // No object can start at 0, where the file header stands, so 0 means an id that was
        // reserved but never written, such as the font file of an invalid font. It is listed as
        // free.
        if (offset == 0)
            std::snprintf(entry, sizeof entry, "0000000000 00000 f \n");
        else
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        mOut += entry;
    }
    mOut += "trailer\n<< /Size ";
    pdf::AppendInt(mOut, static_cast<long long>(mOffsets.size()) + 1);
    mOut += " /Root ";
    pdf::AppendRef(mOut, mCatalog);
    mOut += " /Info ";
    pdf::AppendRef(mOut, info);
    mOut += " >>\nstartxref\n";
    pdf::AppendInt(mOut, static_cast<long long>(xref));
    mOut += "\n%%EOF\n";
    // Moved out rather than copied, which leaves the document without its bytes.
    return std::move(mOut);
}

} // namespace pdfdriver
