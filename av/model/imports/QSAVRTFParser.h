// The RTF reader: reduces an RTF file to its paragraphs and tables, in file order, dropping all formatting.
#pragma once

#include "QSAVRTFTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSAVReadProgress;
class QSFile;
class QSFileStream;

// Understands paragraph, cell, row, tab and line marks, quotes, hex and
// Unicode escapes (read as Windows-1252 bytes) and the escaped special
// characters; skips the groups that hold no script text (font table, style
// sheet, colour table, information, pictures, page headers and footers,
// table-of-contents entries, starred destinations).
//
// Any byte sequence is read to its end: nothing in the file is trusted for a
// length, control words and their numbers are cut at fixed sizes, and the
// nesting of groups costs no memory beyond a fixed depth. What is read is
// counted as the paragraphs an import makes of it (a paragraph with text; a
// table cell, one for each of its lines with text, one at least), and a file
// that gives more than a script read from a file may hold is refused
// (QSAVScriptTooLarge) as soon as it has, before it has grown any further.
class QSAVRTFParser {
public:
    enum ItemKind : std::int32_t { kEnd = -1, kParagraph = 0, kTable = 1 };

    // Opens the file for reading (the file layer's exception when it cannot);
    // nothing is read yet.
    explicit QSAVRTFParser(const QSFile& file);
    // Reads the bytes given instead of a file.
    explicit QSAVRTFParser(std::string bytes);
    QSAVRTFParser(const QSAVRTFParser&) = delete;
    QSAVRTFParser& operator=(const QSAVRTFParser&) = delete;
    virtual ~QSAVRTFParser();

    // Reads the whole input; the progress, when given, follows the bytes read
    // of a file. Read failures of the file layer pass through, as do the
    // refusal of too many paragraphs and the progress's cancel.
    void Parse(QSAVReadProgress* progress = nullptr);
    // After Parse: the input ended inside a group it opened (a file cut off
    // before its last closing brace).
    bool EndedInsideAGroup() const { return !mOuterFallbackCounts.empty() || mUntrackedDepth > 0; }
    // After Parse: when the input ended inside a table row (in a cell, or
    // after a row with no paragraph mark since), the number of cells the row's
    // definition declares; 0 when it ended outside a table or the row declared none.
    std::int32_t GetCutRowDefinedCells() const { return mCutRowDefinedCells; }
    // After Parse: the last paragraph is the text of the cell the input ended in.
    bool EndsWithCutCellText() const { return mEndsWithCutCellText; }

    std::vector<QSAVRTFTable> GetTables() const { return mTables; }
    std::int32_t GetTableCount() const { return static_cast<std::int32_t>(mTables.size()); }
    std::int32_t GetParagraphCount() const { return static_cast<std::int32_t>(mParagraphs.size()); }
    // The rows of all the tables.
    std::int64_t GetRowCount() const;
    // One character per finished item: "t" a table, "p" a paragraph.
    const std::string& GetOrder() const { return mOrder; }
    // The next entry of the order: a kind with the index among the items of
    // that kind; kEnd and -1 after the last. Each call moves one entry on.
    void NextItem(std::int32_t& kind, std::int32_t& index);
    // Empty items for an index out of range.
    QSAVRTFParagraph GetParagraph(std::int32_t index) const;
    QSAVRTFTable GetTable(std::int32_t index) const;

private:
    static constexpr int kEndOfInput = -1;

    // A control word or symbol as read: its name and, when it has one, its number.
    struct Control {
        std::string word;
        bool hasParameter = false;
        std::int32_t parameter = 0;
    };
    using Handler = void (QSAVRTFParser::*)(const Control&);
    struct HandlerEntry {
        std::string_view word;
        Handler handler;
    };
    static const HandlerEntry kHandlers[];

    int ReadChar();
    int ReadByte();
    void PushBack(int c);

    void HandleText(char c);
    void HandleBackslash();
    Control ReadControlSymbol(char symbol);
    Control ReadControlWord(int first);
    void ReadParameter(Control& control);
    void HandleControl(const Control& control);
    void OpenGroup();
    void CloseGroup();

    void AppendByte(char c);
    void AppendTab(const Control&);
    void AppendLineBreak(const Control&);
    void AppendApostrophe(const Control&);
    void AppendDoubleQuote(const Control&);
    void AppendHexByte(const Control& control);
    void AppendNonBreakingSpace(const Control&);
    void AppendHyphen(const Control&);
    void AppendUnicode(const Control& control);
    void SetFallbackCount(const Control& control);
    void StartRow(const Control&);
    void DefineCell(const Control&);
    void FinishRow(const Control&);
    void FinishCell(const Control&);
    void FinishParagraph(const Control&);
    void Ignore(const Control&) {}

    void EndCell();
    // One more paragraph for the import; past the limit the file is refused.
    void CountParagraphs(std::int64_t paragraphs);
    void EndRow();
    void EndParagraph();
    void FinishTable();
    void SkipGroup(const Control&);
    void SkipFontTable(const Control&);
    void SkipStylesheet(const Control&);
    void SkipTable(bool stylesheet);
    void SkipName(bool stylesheet);

    QSAVRTFTable mTableInProgress;
    QSAVRTFRow mRowInProgress;
    std::vector<QSAVRTFTable> mTables;
    std::vector<QSAVRTFParagraph> mParagraphs;
    std::string mOrder;
    std::size_t mOrderPosition = 0;
    std::int32_t mNextTable = 0;
    std::int32_t mNextParagraph = 0;
    bool mInTable = false;
    // The cells the current row definition declares (its cell boundaries).
    std::int32_t mDefinedCells = 0;
    std::int32_t mCutRowDefinedCells = 0;
    bool mEndsWithCutCellText = false;
    // The paragraphs the import makes of what was read so far, at most.
    std::int64_t mParagraphsMade = 0;

    // The input: a file read a buffer at a time, or the bytes given.
    std::unique_ptr<QSFileStream> mFile;
    QSAVReadProgress* mProgress = nullptr;
    std::string mInput;
    std::size_t mInputPosition = 0;
    std::vector<int> mPushedBack;

    std::string mText;
    // How many characters after a Unicode escape stand in for it (RTF's \uc),
    // kept per group for the groups up to a fixed depth; deeper groups share
    // the value of the deepest one kept.
    std::int32_t mFallbackCount = 1;
    std::vector<std::int32_t> mOuterFallbackCounts;
    std::int64_t mUntrackedDepth = 0;
    // Fallback characters still to be passed over after a Unicode escape.
    std::int32_t mFallbackToSkip = 0;
    // A high surrogate was just read: its low half adds nothing more.
    bool mAfterHighSurrogate = false;
};
