// A PDF file built in memory: numbered objects, pages of one paper size, fonts, images and the cross-reference table.
#pragma once

#include <QString>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QImage;
class QRawFont;

namespace gdi {
struct FontFace;
}

namespace pdfdriver {

class PdfFont;

// Objects are written into the file's bytes as they are made (page contents and images
// at once, fonts at the end, when their glyphs are known); all pages share one resource
// dictionary, also written at the end.
class PdfDocument {
public:
    // The paper in points.
    PdfDocument(double paperWidth, double paperHeight);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void SetTitle(const QString& title) { mTitle = title; }
    void SetCreator(const QString& creator) { mCreator = creator; }
    int PageCount() const { return static_cast<int>(mPages.size()); }

    int NewObjectId();
    void WriteObject(int id, std::string_view body);
    // A stream deflated here; extraDictionary holds entries beside its length and filter.
    void WriteStream(int id, std::string_view extraDictionary, std::string_view data);

    // A page whose content (in points from the paper's bottom-left corner) is given. Its
    // stream is deflated on another thread while the next page is drawn, and written
    // (with the page) when the next page is added or the document finishes.
    void AddPage(std::string content);
    // The font of a face; a face at several sizes (or realised twice) shares one.
    PdfFont& FontOf(const gdi::FontFace& face);
    // The resource name of an image XObject holding the image ("Im1"); the same image
    // drawn again is written once.
    const std::string& ImageOf(const QImage& image);

    // The whole file; the document is spent.
    std::string Finish();

private:
    struct Packed {
        bool deflated = false;
        std::string bytes;
    };
    struct PendingPage {
        int contents = 0;
        int page = 0;
        std::future<Packed> packed;
    };

    static Packed Pack(std::string data);
    void WritePackedStream(int id, std::string_view extraDictionary, const Packed& packed);
    void WritePendingPage();
    std::string WriteImage(const QImage& image);

    double mPaperWidth;
    double mPaperHeight;
    QString mTitle;
    QString mCreator;
    std::string mOut;
    std::vector<std::size_t> mOffsets;  // per object id - 1; 0 for one not written
    int mCatalog;
    int mPageTree;
    int mResources;
    std::vector<int> mPages;
    std::optional<PendingPage> mPending;
    std::map<std::string, std::unique_ptr<PdfFont>> mFonts;  // by family and style
    std::unordered_map<const gdi::FontFace*, PdfFont*> mFaceFonts;
    std::map<qint64, std::string> mImages;  // by the image's cache key
    std::vector<std::pair<std::string, int>> mImageObjects;
};

} // namespace pdfdriver
