// The scrap of script text: copied paragraphs with their paste mode, word-boundary flag and source window, in its native and plain-text flavours.
#pragma once

#include "QSAVDataMgr.h"
#include "QSAVScrap.h"

#include <cstdint>
#include <string>

// Native image: the data list as a length-framed object, the paste mode and
// the word-boundary flag as 16-bit booleans, the source window's identity as
// a 32-bit integer. Plain-text image: the items' texts joined by CR LF, then
// one NUL.
class QSAVScrapText : public QSAVScrap {
public:
    QSAVScrapText();
    // Copies the other scrap's items, flags and source window.
    QSAVScrapText(const QSAVScrapText& other);
    // A scrap read from plain text: one item for every tab-separated piece of
    // every line; empty pieces give nothing. It is on word boundaries. Throws
    // QSAVScriptTooLarge, before any item is made, for a text of more
    // paragraphs than a script may hold (CountPlainTextParagraphs).
    explicit QSAVScrapText(const std::string& plainText);
    ~QSAVScrapText() override;

    bool ProvidesFlavor(const QSTypeCode& type) const override;
    // Reads from position 0; other type codes read nothing. Throws
    // QSAVScriptTooLarge for more paragraphs than a script may hold, before
    // any is made.
    void ReadFlavor(const QSTypeCode& type, QSMemObject& memory) override;
    // Replaces the memory's contents and rewinds it; other type codes only rewind.
    void WriteFlavor(const QSTypeCode& type, QSMemObject& memory) const override;

    QSAVDataMgr& GetDataMgr() override { return mData; }
    const QSAVDataMgr& GetDataMgr() const { return mData; }
    void SetPasteMode(bool wholeParagraphs) override { mPasteMode = wholeParagraphs; }
    bool GetPasteMode() const { return mPasteMode; }
    bool IsOnWordBoundaries() const { return mOnWordBoundaries; }
    void SetOnWordBoundaries(bool on) { mOnWordBoundaries = on; }

    // Appends the item, which takes the list's next UniqueID.
    void AppendItem(QSAVDataItem item);
    // Two or more items always go in as paragraphs, whatever the paste mode.
    bool IsWholeParagraphs() const;
    // The first item's element, or "" for an empty scrap.
    std::string GetFirstElement() const;
    // The first item, or none.
    const QSAVDataItem* GetFirstItem() const;
    // The items' texts joined by CR LF.
    std::string GetPlainText() const;

    // The paragraphs plain text gives, pasted (one a piece between tabs and
    // line ends) or opened as a file (one a line), whichever are more.
    static std::int64_t CountPlainTextParagraphs(const std::string& text);

    // The window the scrap was made in (none for a scrap of plain text); only
    // ever compared, never followed.
    void SetSourceWindow(const void* window);
    bool IsFromWindow(const void* window) const;
    bool HasSourceWindow() const { return mSourceWindow != 0; }
    std::uint32_t GetSourceWindowIdentity() const { return mSourceWindow; }

    // Letters the code page cannot hold were replaced in the text it was read
    // from (another program's): the paste tells the writer once it is done.
    void SetLettersReplaced(bool replaced) { mLettersReplaced = replaced; }
    bool HasLettersReplaced() const { return mLettersReplaced; }

private:
    void ReadNative(QSMemObject& memory);
    void ReadPlainText(const std::string& text);
    void WriteNative(QSMemObject& memory) const;

    QSAVDataMgr mData;
    bool mPasteMode = false;
    bool mOnWordBoundaries = false;
    std::uint32_t mSourceWindow = 0;
    bool mLettersReplaced = false;
};

// Pasted text with its tabs and line breaks as blanks, for a place that holds one line of words.
std::string WithControlsBlanked(std::string text);
