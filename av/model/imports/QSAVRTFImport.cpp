// The RTF import: paragraphs and table rows of an RTF file become the elements of a new script.
#include "QSAVRTFImport.h"

#include "PathText.h"
#include "QSAVDocument.h"
#include "QSAVElementDecoration.h"
#include "QSAVMultiColumnImportWindowImp.h"
#include "QSAVRTFParser.h"
#include "QSAVOpenProgress.h"
#include "QSAVReadProgress.h"
#include "QSAVScriptTooLarge.h"
#include "QSDialogFactory.h"
#include "QSFileStream.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char kRTFSignature[] = "{\\rtf";

// Of the progress bar's whole, the reading of the file takes this share, the
// making of the script's items the rest.
constexpr std::int64_t kReadingShare = 4;
constexpr std::int64_t kWholeShares = 5;
constexpr std::size_t kRTFSignatureLength = sizeof(kRTFSignature) - 1;

// A cell's lines: a text without line breaks is one line even when empty;
// otherwise the non-empty pieces between the breaks.
std::vector<std::string> SplitLines(const std::string& text)
{
    if (text.find('\n') == std::string::npos)
        return {text};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> CellTexts(const QSAVRTFRow& row)
{
    std::vector<std::string> texts;
    for (const QSAVRTFCell& cell : row.GetCells())
        texts.push_back(cell.GetText());
    return texts;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of("\t\r\n ") == std::string::npos; }

bool EndsWithColon(const std::string& text) { return !text.empty() && text.back() == ':'; }

bool IsAllBlank(const std::vector<std::string>& cells) { return std::all_of(cells.begin(), cells.end(), IsBlank); }

// A row of column headings ("VIDEO", "AUDIO" and the like) and empty cells.
bool IsHeadingRow(const std::vector<std::string>& cells)
{
    bool heading = false;
    for (const std::string& cell : cells) {
        if (IsBlank(cell))
            continue;
        if (!IsColumnHeading(cell))
            return false;
        heading = true;
    }
    return heading;
}

constexpr std::size_t kHeaderRowCells = 4;

// Our own export writes the detailed header into the script's table, ahead of
// its row of column headings, as rows of two label/entry pairs with the labels
// as stored (without colons) and one blank row of the same width to close it.
// The rows of four cells before a heading row, when those and blank rows are
// all that stands before it and one of them holds text, are therefore header
// rows. In a file cut off the table's end stands for the heading row, and the
// last row, cut inside, is neither a header row nor script text: it is dropped.
// A cut inside a row declared with the header's four cells is a cut inside the
// header even before any of its text was read.
struct DetailedHeaderRows {
    std::vector<bool> header; // for each row whether it is one; all false when the table has no such part
    bool dropLast = false;
    bool endsInsideHeader = false; // the file was cut off inside the header
};

DetailedHeaderRows FindDetailedHeaderRows(const std::vector<std::vector<std::string>>& rows, bool cutOff,
                                          bool cutInHeaderRow)
{
    DetailedHeaderRows found{std::vector<bool>(rows.size(), false), false, false};
    std::vector<bool>& header = found.header;
    std::size_t last = rows.size();
    bool text = false;
    const auto closed = [&](std::size_t r) {
        if (!text && !cutInHeaderRow)
            return DetailedHeaderRows{std::vector<bool>(rows.size(), false), false, false};
        // The closing blank row is the export's, not a header row.
        if (last < r && IsAllBlank(rows[last]))
            header[last] = false;
        return found;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (IsHeadingRow(rows[r]))
            return closed(r);
        const bool blank = IsAllBlank(rows[r]);
        if (rows[r].size() != kHeaderRowCells) {
            if (cutOff && r + 1 == rows.size()) {
                found.dropLast = text || cutInHeaderRow;
                found.endsInsideHeader = cutInHeaderRow;
                return closed(r);
            }
            if (!blank)
                break;
            continue;
        }
        header[r] = true;
        last = r;
        text = text || !blank;
    }
    if (cutOff && last + 1 == rows.size()) {
        found.endsInsideHeader = cutInHeaderRow;
        return closed(rows.size());
    }
    return DetailedHeaderRows{std::vector<bool>(rows.size(), false), false, false};
}

// The text an element's item stores: a Character shows a colon after its
// text and a Parenthetical its text in brackets, and the export writes them
// so, but neither is stored (the text read back would show them twice, and
// every export after it write them once more). They come off as the export
// put them on, so a text with a colon or brackets of its own reads back as
// it was; a line of the decoration alone is kept as it is.
std::string WithoutDecoration(const std::string& text, const std::string& element)
{
    std::string stored = text;
    if (element == "C")
        stored = UndecorateElementText(text, "", ":");
    else if (element == "P")
        stored = UndecorateElementText(text, "(", ")");
    return stored.empty() ? text : stored;
}

// The element of a line of a column mapped to an element: the audio column's
// lines are typed by their text.
std::string MappedElement(const std::string& entry, const std::string& line)
{
    return entry == "D" ? ClassifyAudioLine(line) : entry;
}

} // namespace

bool IsRTFFile(const QSFile& file)
{
    std::array<char, kRTFSignatureLength> start{};
    QSFileStream stream(file, QSFileStream::kRead);
    const std::int32_t read = stream.Read(start.data(), static_cast<std::int32_t>(start.size()));
    if (read == static_cast<std::int32_t>(start.size()) && std::memcmp(start.data(), kRTFSignature, start.size()) == 0)
        return true;
    ShowAlert("\"" + kernel::PathInText(file.GetName()) +
                  "\" is not a compatible RTF file. \rPlease see the User Manual for more information.",
              "", kAlertOK, QSDialogType::Stop, 0, "", "");
    return false;
}

QSAVRTFImport::QSAVRTFImport(QSAVDocument& document, const QSFile& file) : QSAVFileImport(document, file) {}

QSAVRTFImport::~QSAVRTFImport() = default;

// The windows drop their focus before the items go; the caller rebuilds
// their fields from the new script data afterwards.
std::int32_t QSAVRTFImport::Import()
{
    QSAVScriptTooLarge::CheckFileSize(GetFileStream(), kAVMaxRTFFileBytes);
    QSAVRTFParser parser(GetFile());
    // Shown while the file is read and its script made, until a wide table's
    // column mapping needs the main window the dialog disables. The reading
    // takes most of the bar, the making of the items the rest.
    mShown = ShowProgress();
    const std::int64_t size = GetFileStream().GetSize();
    QSAVReadProgress progress(size * kWholeShares / kReadingShare);
    parser.Parse(&progress);
    mMaking = Making{&progress, size, 0, parser.GetParagraphCount() + parser.GetRowCount()};
    // The file has been read whole, and holds no more paragraphs than a script may.
    QSAVDocument& document = GetDocument();
    document.ClearWindowFocus();
    document.GetDataMgr().Clear();
    mEndedInsideAGroup = parser.EndedInsideAGroup();
    mScriptItems = 0;
    mMappingWindow.SetTableCount(parser.GetTableCount());

    // The file was cut off inside a row declared as a detailed-header row is.
    const bool cutInHeaderRow = mEndedInsideAGroup && parser.GetCutRowDefinedCells() == kHeaderRowCells;
    const std::int32_t lastParagraph = parser.GetParagraphCount() - 1;
    mInsideCutHeader = cutInHeaderRow;
    std::int32_t result = kNothingRead;
    std::int32_t kind = QSAVRTFParser::kEnd;
    std::int32_t index = -1;
    for (parser.NextItem(kind, index); kind != QSAVRTFParser::kEnd; parser.NextItem(kind, index)) {
        if (kind == QSAVRTFParser::kParagraph) {
            MadeOne();
            // The text of a header cell the file was cut off in is no script text, nor
            // is a column heading cut off before its end ("VID").
            const std::string text = parser.GetParagraph(index).GetText();
            const bool cutCell = index == lastParagraph && parser.EndsWithCutCellText() && mScriptItems == 0;
            if (cutCell && (mInsideCutHeader || IsColumnHeadingStart(text)))
                continue;
            ImportParagraph(text);
            mInsideCutHeader = cutInHeaderRow;
        } else if (!ImportTable(parser.GetTable(index), cutInHeaderRow && index + 1 == parser.GetTableCount())) {
            result = kCancelled;
            break;
        }
        result = kImported;
    }
    mShown.reset();
    mMaking = Making{};
    // A file cut off before any script text (inside the column headings, or just after the
    // detailed header) holds no script to open.
    if (result == kImported && mEndedInsideAGroup && mScriptItems == 0)
        result = kNothingRead;
    CompleteHeaderItems();
    if (result == kImported)
        QSAVScriptTooLarge::CheckStoredSize(document);
    if (result != kNothingRead)
        document.SetModified(true);
    return result;
}

// A paragraph or a table row of the file is made: the bar moves over the
// making's share, and Cancel is seen.
void QSAVRTFImport::MadeOne()
{
    if (!mMaking.progress)
        return;
    const std::int64_t done = mMaking.made++;
    const std::int64_t pieces = std::max<std::int64_t>(mMaking.pieces, 1);
    mMaking.progress->Reached(mMaking.size + mMaking.size * (kWholeShares - kReadingShare) * done / (kReadingShare * pieces));
}

// Column headings and empty texts add nothing; tabs become blanks; the
// decoration a Character or Parenthetical shows is not stored.
void QSAVRTFImport::AddItem(const std::string& text, const std::string& element, bool startsScene)
{
    if (text.empty() || IsColumnHeading(text))
        return;
    const std::string stored = WithoutDecoration(ReplaceCharacters(text, "\t", ' '), element);
    GetDocument().GetDataMgr().AppendItem(QSAVDataItem(element, stored, startsScene));
    ++mScriptItems;
}

// Header rows keep every cell, empty ones too, so that labels and entries stay paired.
void QSAVRTFImport::AddHeaderItem(const std::string& text, const std::string& element)
{
    GetDocument().GetDataMgr().AppendItem(QSAVDataItem(element, ReplaceCharacters(text, "\t", ' ')));
}

void QSAVRTFImport::ImportParagraph(const std::string& text)
{
    std::string element = "V";
    if (IsCharacterCueLine(text))
        element = "C";
    else if (IsParentheticalLine(text))
        element = "P";
    AddItem(text, element, element == "V");
}

bool QSAVRTFImport::ImportTable(const QSAVRTFTable& table, bool cutInHeaderRow)
{
    mMappingWindow.SetRowCount(table.GetRowCount());
    const std::vector<QSAVRTFRow> rows = table.GetRows();
    std::vector<std::vector<std::string>> texts;
    for (const QSAVRTFRow& row : rows)
        texts.push_back(CellTexts(row));
    const DetailedHeaderRows header = FindDetailedHeaderRows(texts, mEndedInsideAGroup, cutInHeaderRow);
    mInsideCutHeader = header.endsInsideHeader;
    const std::vector<bool>& headerRows = header.header;
    const std::size_t rowsRead = header.dropLast ? rows.size() - 1 : rows.size();
    std::int32_t previousCellCount = -1;
    bool cancelled = false;
    for (std::size_t r = 0; r < rowsRead; ++r) {
        MadeOne();
        const QSAVRTFRow& row = rows[r];
        const std::vector<std::string>& cells = texts[r];
        const std::int32_t cellCount = row.GetCellCount();
        if (headerRows[r]) {
            ImportHeaderRow(cells);
        } else if (cellCount == 1) {
            ImportParagraph(cells[0]);
        } else if (cellCount == 2) {
            ImportVideoAndAudio(SplitLines(cells[0]), SplitLines(cells[1]));
        } else if (cellCount == 3) {
            ImportVideoCharacterAndDialogue(SplitLines(cells[0]), SplitLines(cells[1]), SplitLines(cells[2]));
        } else if (cellCount >= 4) {
            if (cellCount != previousCellCount)
                mRememberedMapping.clear();
            if (!IsAllBlank(cells) && !ImportWideRow(row)) {
                cancelled = true;
                break;
            }
        }
        previousCellCount = cellCount;
    }
    mRememberedMapping.clear();
    return !cancelled;
}

// Each video line is followed by the next audio line; the audio lines left come last.
void QSAVRTFImport::ImportVideoAndAudio(const Lines& video, const Lines& audio)
{
    std::size_t next = 0;
    for (std::size_t v = 0; v < video.size(); ++v) {
        AddItem(video[v], "V", v == 0);
        if (next < audio.size()) {
            AddItem(audio[next], ClassifyAudioLine(audio[next]), false);
            ++next;
        }
    }
    for (; next < audio.size(); ++next)
        AddItem(audio[next], ClassifyAudioLine(audio[next]), false);
}

// Each video line is followed by the next character and the next dialogue
// line; then the character lines left, each with its dialogue line; then the
// dialogue lines left.
void QSAVRTFImport::ImportVideoCharacterAndDialogue(const Lines& video, const Lines& character, const Lines& dialogue)
{
    std::size_t nextCharacter = 0;
    std::size_t nextDialogue = 0;
    const auto addDialogue = [&] {
        if (nextDialogue < dialogue.size()) {
            const std::string& line = dialogue[nextDialogue++];
            AddItem(line, IsParentheticalLine(line) ? "P" : "D", false);
        }
    };
    for (std::size_t v = 0; v < video.size(); ++v) {
        AddItem(video[v], "V", v == 0);
        if (nextCharacter < character.size())
            AddItem(character[nextCharacter++], "C", false);
        addDialogue();
    }
    while (nextCharacter < character.size()) {
        AddItem(character[nextCharacter++], "C", false);
        addDialogue();
    }
    while (nextDialogue < dialogue.size())
        addDialogue();
}

// Two label/entry pairs.
void QSAVRTFImport::ImportHeaderRow(const std::vector<std::string>& cells)
{
    AddHeaderItem(cells[0], "QSHL");
    AddHeaderItem(cells[1], "QSHV");
    AddHeaderItem(cells[2], "QSHL");
    AddHeaderItem(cells[3], "QSHV");
}

// False when the user cancelled.
bool QSAVRTFImport::ImportWideRow(const QSAVRTFRow& row)
{
    const std::vector<std::string> cells = CellTexts(row);
    if (cells.size() == kHeaderRowCells && EndsWithColon(cells[0]) && EndsWithColon(cells[2])) {
        ImportHeaderRow(cells);
        return true;
    }
    if (!mRememberedMapping.empty()) {
        ImportRowWithMapping(row, mRememberedMapping);
        return true;
    }
    mMappingWindow.SetRow(cells);
    mMappingWindow.SetTitle("Importing \"" + kernel::PathInText(GetFile().GetName()) + "\"");
    // The question needs the main window; the rest of the import goes without the dialog.
    mShown.reset();
    switch (mMappingWindow.Run()) {
    case kImportMappingCancel:
        return false;
    case kImportMappingNext:
        ImportRowWithMapping(row, mMappingWindow.GetMapping());
        break;
    case kImportMappingApply:
        mRememberedMapping = mMappingWindow.GetMapping();
        ImportRowWithMapping(row, mRememberedMapping);
        break;
    default:
        break;
    }
    return true;
}

// A mapping shorter than the row skips the cells it does not reach.
void QSAVRTFImport::ImportRowWithMapping(const QSAVRTFRow& row, const std::vector<std::string>& mapping)
{
    const std::vector<std::string> cells = CellTexts(row);
    for (std::size_t c = 0; c < cells.size() && c < mapping.size(); ++c) {
        if (mapping[c].empty())
            continue;
        for (const std::string& line : SplitLines(cells[c])) {
            const std::string element = MappedElement(mapping[c], line);
            AddItem(line, element, element == "V");
        }
    }
}
