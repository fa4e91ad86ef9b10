// The RTF reader: reduces an RTF file to its paragraphs and tables, in file order, dropping all formatting.
#include "QSAVRTFParser.h"

#include "Cp1252.h"
#include "QSFile.h"
#include "QSAVReadProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSFileStream.h"
#include "Saturate.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kTab = 9;
constexpr char kNonBreakingSpace = static_cast<char>(0xA0);
constexpr std::int32_t kReadChunk = QSFileStream::kBufferSize;

// RTF limits a control word to 32 letters; a longer one names nothing we know.
constexpr std::size_t kMaxWordLength = 32;
// A sign and ten digits hold every 32-bit number; longer runs saturate.
constexpr std::size_t kMaxParameterLength = 11;
// Groups nested deeper than this share the fallback count of the deepest one kept.
constexpr std::size_t kMaxTrackedDepth = 256;

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int HexValue(int c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsSymbolCharacter(int c)
{
    return c == '\'' || c == '*' || c == '-' || c == '_' || c == '|' || c == '~';
}

bool IsEscapedCharacter(int c) { return c == '\\' || c == '{' || c == '}'; }

bool IsHighSurrogate(std::int32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::int32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A run of digits with an optional leading minus, saturated to 32 bits; any
// other shape is no number.
bool ParseParameter(const std::string& run, bool saturated, std::int32_t& value)
{
    const bool negative = !run.empty() && run[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (run.size() == first)
        return false;
    std::int64_t magnitude = saturated ? std::int64_t{1} << 31 : 0;
    for (std::size_t i = first; i < run.size(); ++i) {
        if (!IsDigit(run[i]))
            return false;
        magnitude = std::min<std::int64_t>(magnitude * 10 + (run[i] - '0'), std::int64_t{1} << 31);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    value = SaturateToInt32(signedValue);
    return true;
}

} // namespace

const QSAVRTFParser::HandlerEntry QSAVRTFParser::kHandlers[] = {
    {"trowd", &QSAVRTFParser::StartRow},
    {"cellx", &QSAVRTFParser::DefineCell},
    {"row", &QSAVRTFParser::FinishRow},
    {"cell", &QSAVRTFParser::FinishCell},
    {"tab", &QSAVRTFParser::AppendTab},
    {"par", &QSAVRTFParser::FinishParagraph},
    {"\n", &QSAVRTFParser::FinishParagraph},
    {"line", &QSAVRTFParser::AppendLineBreak},
    {"lquote", &QSAVRTFParser::AppendApostrophe},
    {"rquote", &QSAVRTFParser::AppendApostrophe},
    {"ldblquote", &QSAVRTFParser::AppendDoubleQuote},
    {"rdblquote", &QSAVRTFParser::AppendDoubleQuote},
    {"u", &QSAVRTFParser::AppendUnicode},
    {"uc", &QSAVRTFParser::SetFallbackCount},
    {"'", &QSAVRTFParser::AppendHexByte},
    {"~", &QSAVRTFParser::AppendNonBreakingSpace},
    {"_", &QSAVRTFParser::AppendHyphen},
    {"colortbl", &QSAVRTFParser::SkipGroup},
    {"*", &QSAVRTFParser::SkipGroup},
    {"author", &QSAVRTFParser::SkipGroup},
    {"tc", &QSAVRTFParser::SkipGroup},
    {"info", &QSAVRTFParser::SkipGroup},
    {"pict", &QSAVRTFParser::SkipGroup},
    {"footer", &QSAVRTFParser::SkipGroup},
    {"header", &QSAVRTFParser::SkipGroup},
    // Word writes page headers and footers by the pages they go on.
    {"headerl", &QSAVRTFParser::SkipGroup},
    {"headerr", &QSAVRTFParser::SkipGroup},
    {"headerf", &QSAVRTFParser::SkipGroup},
    {"footerl", &QSAVRTFParser::SkipGroup},
    {"footerr", &QSAVRTFParser::SkipGroup},
    {"footerf", &QSAVRTFParser::SkipGroup},
    {"fonttbl", &QSAVRTFParser::SkipFontTable},
    {"stylesheet", &QSAVRTFParser::SkipStylesheet},
};

QSAVRTFParser::QSAVRTFParser(const QSFile& file) : mFile(std::make_unique<QSFileStream>(file, QSFileStream::kRead)) {}

QSAVRTFParser::QSAVRTFParser(std::string bytes) : mInput(std::move(bytes)) {}

QSAVRTFParser::~QSAVRTFParser() = default;

void QSAVRTFParser::Parse(QSAVReadProgress* progress)
{
    mProgress = progress;
    for (int c = ReadChar(); c != kEndOfInput; c = ReadChar()) {
        switch (c) {
        case kLineFeed:
        case 1: // some writers put it in; it ends nothing
            break;
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\':
            HandleBackslash();
            break;
        default:
            HandleText(static_cast<char>(c));
        }
    }
    // A file cut off inside a row keeps the cells it finished, and the text
    // after the last mark becomes a paragraph even inside a table. Text after
    // a row with no paragraph mark since belongs to the next row.
    const bool insideRow = mInTable || !mRowInProgress.IsEmpty() || !mTableInProgress.IsEmpty();
    mCutRowDefinedCells = insideRow ? mDefinedCells : 0;
    mEndsWithCutCellText = insideRow && !mText.empty();
    if (!mRowInProgress.IsEmpty()) {
        mTableInProgress.AddRow(mRowInProgress);
        mRowInProgress = QSAVRTFRow();
    }
    FinishTable();
    if (!mText.empty()) {
        mInTable = false;
        EndParagraph();
    }
}

void QSAVRTFParser::NextItem(std::int32_t& kind, std::int32_t& index)
{
    if (mOrderPosition >= mOrder.size()) {
        kind = kEnd;
        index = -1;
        return;
    }
    if (mOrder[mOrderPosition++] == 't') {
        kind = kTable;
        index = mNextTable++;
    } else {
        kind = kParagraph;
        index = mNextParagraph++;
    }
}

std::int64_t QSAVRTFParser::GetRowCount() const
{
    std::int64_t rows = 0;
    for (const QSAVRTFTable& table : mTables)
        rows += table.GetRowCount();
    return rows;
}

QSAVRTFParagraph QSAVRTFParser::GetParagraph(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParagraphs.size())
        return QSAVRTFParagraph();
    return mParagraphs[static_cast<std::size_t>(index)];
}

QSAVRTFTable QSAVRTFParser::GetTable(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mTables.size())
        return QSAVRTFTable();
    return mTables[static_cast<std::size_t>(index)];
}

int QSAVRTFParser::ReadByte()
{
    if (mInputPosition >= mInput.size()) {
        if (!mFile)
            return kEndOfInput;
        mInput.resize(static_cast<std::size_t>(kReadChunk));
        mInput.resize(static_cast<std::size_t>(std::max(0, mFile->Read(mInput.data(), kReadChunk))));
        mInputPosition = 0;
        if (mProgress)
            mProgress->Reached(mFile->GetPosition());
        if (mInput.empty())
            return kEndOfInput;
    }
    return static_cast<unsigned char>(mInput[mInputPosition++]);
}

// Carriage returns never reach the parser: a line end is a line feed.
int QSAVRTFParser::ReadChar()
{
    if (!mPushedBack.empty()) {
        const int c = mPushedBack.back();
        mPushedBack.pop_back();
        return c;
    }
    int c = ReadByte();
    while (c == kCarriageReturn)
        c = ReadByte();
    return c;
}

void QSAVRTFParser::PushBack(int c)
{
    if (c != kEndOfInput)
        mPushedBack.push_back(c);
}

void QSAVRTFParser::HandleText(char c)
{
    if (mFallbackToSkip > 0) {
        --mFallbackToSkip;
        return;
    }
    AppendByte(c);
}

void QSAVRTFParser::HandleBackslash()
{
    const int c = ReadChar();
    if (c == kEndOfInput)
        return;
    if (IsSymbolCharacter(c))
        HandleControl(ReadControlSymbol(static_cast<char>(c)));
    else if (IsEscapedCharacter(c))
        HandleText(static_cast<char>(c));
    else
        HandleControl(ReadControlWord(c));
}

// A hex escape takes two hex digits; a digit that is not one is read again as text.
QSAVRTFParser::Control QSAVRTFParser::ReadControlSymbol(char symbol)
{
    Control control;
    control.word = std::string(1, symbol);
    if (symbol == '\'') {
        const int high = ReadChar();
        if (HexValue(high) < 0) {
            PushBack(high);
            return control;
        }
        const int low = ReadChar();
        if (HexValue(low) < 0) {
            PushBack(low);
            return control;
        }
        control.hasParameter = true;
        control.parameter = HexValue(high) * 16 + HexValue(low);
        return control;
    }
    const int next = ReadChar();
    if (next != ' ')
        PushBack(next);
    return control;
}

// A backslash at the end of a line is the word LF, a paragraph mark.
QSAVRTFParser::Control QSAVRTFParser::ReadControlWord(int first)
{
    Control control;
    if (first == kLineFeed) {
        control.word = "\n";
        return control;
    }
    bool overlong = false;
    int c = first;
    for (; IsLetter(c); c = ReadChar()) {
        if (control.word.size() < kMaxWordLength)
            control.word += static_cast<char>(c);
        else
            overlong = true;
    }
    PushBack(c);
    if (overlong)
        control.word.clear();
    ReadParameter(control);
    return control;
}

void QSAVRTFParser::ReadParameter(Control& control)
{
    std::string run;
    bool saturated = false;
    int c = ReadChar();
    for (; IsDigit(c) || c == '-'; c = ReadChar()) {
        if (run.size() < kMaxParameterLength)
            run += static_cast<char>(c);
        else
            saturated = true;
    }
    if (c != ' ')
        PushBack(c);
    control.hasParameter = ParseParameter(run, saturated, control.parameter);
}

void QSAVRTFParser::HandleControl(const Control& control)
{
    // The characters standing in for a Unicode escape may be hex escapes;
    // any other control ends them.
    if (mFallbackToSkip > 0) {
        if (control.word == "'") {
            --mFallbackToSkip;
            return;
        }
        mFallbackToSkip = 0;
    }
    for (const HandlerEntry& entry : kHandlers) {
        if (entry.word == control.word) {
            (this->*entry.handler)(control);
            return;
        }
    }
}

void QSAVRTFParser::OpenGroup()
{
    mFallbackToSkip = 0;
    if (mUntrackedDepth == 0 && mOuterFallbackCounts.size() < kMaxTrackedDepth)
        mOuterFallbackCounts.push_back(mFallbackCount);
    else
        ++mUntrackedDepth;
}

// A closing brace without its opening one changes nothing.
void QSAVRTFParser::CloseGroup()
{
    mFallbackToSkip = 0;
    if (mUntrackedDepth > 0) {
        --mUntrackedDepth;
    } else if (!mOuterFallbackCounts.empty()) {
        mFallbackCount = mOuterFallbackCounts.back();
        mOuterFallbackCounts.pop_back();
    }
}

void QSAVRTFParser::AppendByte(char c)
{
    mText += c;
    mAfterHighSurrogate = false;
}

void QSAVRTFParser::AppendTab(const Control&) { AppendByte(kTab); }

void QSAVRTFParser::AppendLineBreak(const Control&) { AppendByte(kLineFeed); }

void QSAVRTFParser::AppendApostrophe(const Control&) { AppendByte('\''); }

void QSAVRTFParser::AppendDoubleQuote(const Control&) { AppendByte('"'); }

void QSAVRTFParser::AppendHexByte(const Control& control)
{
    if (control.hasParameter)
        AppendByte(static_cast<char>(control.parameter));
}

void QSAVRTFParser::AppendNonBreakingSpace(const Control&) { AppendByte(kNonBreakingSpace); }

void QSAVRTFParser::AppendHyphen(const Control&) { AppendByte('-'); }

// RTF writes the number as a signed 16-bit value. A character outside the
// code page is a question mark, a surrogate pair one question mark.
void QSAVRTFParser::AppendUnicode(const Control& control)
{
    if (!control.hasParameter)
        return;
    std::int32_t codePoint = control.parameter;
    if (codePoint < 0 && codePoint >= -32768)
        codePoint += 65536;
    if (IsLowSurrogate(codePoint) && mAfterHighSurrogate) {
        mAfterHighSurrogate = false;
    } else {
        unsigned char byte = 0;
        const bool known = codePoint >= 0 && !IsHighSurrogate(codePoint) && !IsLowSurrogate(codePoint) &&
                           cp1252::FromUnicode(static_cast<char32_t>(codePoint), byte);
        AppendByte(known ? static_cast<char>(byte) : '?');
        mAfterHighSurrogate = IsHighSurrogate(codePoint);
    }
    mFallbackToSkip = mFallbackCount;
}

void QSAVRTFParser::SetFallbackCount(const Control& control)
{
    if (control.hasParameter)
        mFallbackCount = std::max(0, control.parameter);
}

void QSAVRTFParser::StartRow(const Control&)
{
    EndRow();
    mInTable = true;
    mDefinedCells = 0;
}

void QSAVRTFParser::DefineCell(const Control&)
{
    if (mDefinedCells < std::numeric_limits<std::int32_t>::max())
        ++mDefinedCells;
}

void QSAVRTFParser::FinishRow(const Control&)
{
    EndRow();
    mInTable = false;
}

void QSAVRTFParser::FinishCell(const Control&)
{
    EndCell();
    mInTable = true;
}

void QSAVRTFParser::FinishParagraph(const Control&) { EndParagraph(); }

void QSAVRTFParser::EndCell()
{
    // A header row makes an item of every cell, an empty one too; other rows one of each line with text.
    std::int64_t lines = 0;
    bool inLine = false;
    for (const char c : mText) {
        const bool lineEnd = c == kLineFeed;
        if (!lineEnd && !inLine)
            ++lines;
        inLine = !lineEnd;
    }
    CountParagraphs(std::max<std::int64_t>(lines, 1));
    mRowInProgress.AddCell(QSAVRTFCell(mText));
    mText.clear();
}

void QSAVRTFParser::CountParagraphs(std::int64_t paragraphs)
{
    mParagraphsMade += paragraphs;
    QSAVScriptTooLarge::CheckParagraphCount(mParagraphsMade);
}

void QSAVRTFParser::EndRow()
{
    if (!mRowInProgress.IsEmpty()) {
        mTableInProgress.AddRow(mRowInProgress);
        mRowInProgress = QSAVRTFRow();
    }
    mText.clear();
}

// Inside a table a paragraph mark is a line break in the cell. A table ends
// at the first paragraph with text after it and comes before that paragraph.
void QSAVRTFParser::EndParagraph()
{
    if (mInTable) {
        AppendByte(kLineFeed);
        return;
    }
    if (!mText.empty()) {
        CountParagraphs(1);
        FinishTable();
        mParagraphs.emplace_back(mText);
        mOrder += 'p';
    }
    mText.clear();
}

void QSAVRTFParser::FinishTable()
{
    if (mTableInProgress.IsEmpty())
        return;
    mTables.push_back(mTableInProgress);
    mTableInProgress.Clear();
    mOrder += 't';
}

// Skips to the end of the group the control opened; its closing brace is
// left for the main loop.
void QSAVRTFParser::SkipGroup(const Control&)
{
    std::int64_t depth = 1;
    for (int c = ReadChar(); c != kEndOfInput; c = ReadChar()) {
        if (c == '\\') {
            if (ReadChar() == kEndOfInput)
                return;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            PushBack(c);
            return;
        }
    }
}

void QSAVRTFParser::SkipFontTable(const Control&) { SkipTable(false); }

void QSAVRTFParser::SkipStylesheet(const Control&) { SkipTable(true); }

// The font table and the style sheet hold names between controls; a starred
// group inside them is skipped whole.
void QSAVRTFParser::SkipTable(bool stylesheet)
{
    std::int64_t depth = 1;
    for (int c = ReadChar(); c != kEndOfInput; c = ReadChar()) {
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                PushBack(c);
                return;
            }
        } else if (c == ';') {
            continue;
        } else if (c == '\\') {
            const int next = ReadChar();
            if (next == kEndOfInput)
                return;
            if (IsSymbolCharacter(next)) {
                if (ReadControlSymbol(static_cast<char>(next)).word == "*")
                    SkipGroup(Control());
            } else if (!IsEscapedCharacter(next)) {
                ReadControlWord(next);
            }
        } else {
            SkipName(stylesheet);
        }
    }
}

// The name's first character has been read; the character that ends it is left for the caller.
void QSAVRTFParser::SkipName(bool stylesheet)
{
    for (int c = ReadChar(); c != kEndOfInput; c = ReadChar()) {
        if (c == ';' || c == '{' || c == '}' || c == '\\' || (stylesheet && c == kLineFeed)) {
            PushBack(c);
            return;
        }
    }
}
