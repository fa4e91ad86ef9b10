// The RTF export: the script as a table a word processor opens, video on the left and audio on the right.
#include "QSAVRTFExport.h"

#include "QSAVDataMgr.h"
#include "QSAVElementDecoration.h"
#include "QSOTextStream.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDocumentStart[] = {
    R"({\rtf1\ansi\deff1)" "\r",
    R"({\fonttbl{\f1\fmodern Courier;}})" "\r",
    R"({\colortbl;\red0\green0\blue0;\red192\green192\blue192;}\widowctrl\ftnbj\ftnrestart\fracwidth\sectd\margl1440\margl1440\linemod0\linex0\cols1\endnhere\titlepg )" "\r",
};

constexpr std::string_view kThreeColumnHeader =
    R"(\trowd \trgaph108\trleft-108\trftsWidth1\trautofit1\trpaddl108\trpaddr108\trpaddfl3\trpaddfr3\clvertalt\cltxlrtb\clbrdrr\clftsWidth3\clwWidth2880 \cellx2880\clbrdrt\brdrnone \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrnone \clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1440 \cellx4320\clvertalt\cltxlrtb\clftsWidth3\clwWidth5040\cellx9360\pard\plain \ql \li0\ri0\widctlpar\intbl\aspalpha\aspnum\faauto\adjustright\rin0\lin0\fs24\lang1033\langfe1033\cgrid\langnp1033\langfenp1033\trhdr\ul\qc{\cell\cell\cell\row}{VIDEO \cell}{\cell\ul\qc}{AUDIO\cell\row}{\cell\cell\cell\row}\ulnone\ql)" "\r";

constexpr std::string_view kTwoColumnHeader[] = {
    R"(\trowd \trgaph108\trleft-108\trftsWidth1\trautofit1\trpaddl108\trpaddr108\trpaddfl3\trpaddfr3)",
    R"(\clvertalt\cltxlrtb\clbrdrr\brdrs\brdrw10\clftsWidth3\clwWidth3600 \cellx2880)",
    R"(\clvertalt\cltxlrtb\clftsWidth3\clwWidth5040 \cellx9360)",
    R"(\pard\plain \ql \li0\ri0\widctlpar\intbl\aspalpha\aspnum\faauto\adjustright\rin0\lin0)",
    R"(\fs24\lang1033\langfe1033\cgrid\langnp1033\langfenp1033)",
    R"(\trhdr\ul\qc)",
    R"({\cell\cell\cell\row})",
    R"({VIDEO\cell})",
    R"({AUDIO\cell\row})",
    R"({\cell\cell\cell\row}\ulnone\ql)" "\r",
};

constexpr std::string_view kDetailedHeaderStart =
    R"({\trowd\trgaph108\trleft-108\trftsWidth1\trpaddl108\trpaddr108\trpaddfl3\trpaddfr3\clvertalt\cltxlrtb\clbrdrt\brdrs\brdrw10\brdrcf2 \clbrdrl\brdrs\brdrw10\brdrcf2 \clbrdrb\brdrs\brdrw10\brdrcf2 \clbrdrr\brdrs\brdrw10\brdrcf2\clftsWidth3\clwWidth1800\cellx1800\clvertalt\cltxlrtb\clbrdrt\brdrs\brdrw10\brdrcf2 \clbrdrl\brdrs\brdrw10\brdrcf2 \clbrdrb\brdrs\brdrw10\brdrcf2 \clbrdrr\brdrs\brdrw10\brdrcf2\clftsWidth3\clwWidth2880\cellx4680\clvertalt\cltxlrtb\clbrdrt\brdrs\brdrw10\brdrcf2 \clbrdrl\brdrs\brdrw10\brdrcf2 \clbrdrb\brdrs\brdrw10\brdrcf2 \clbrdrr\brdrs\brdrw10\brdrcf2\clftsWidth3\clwWidth1800\cellx6480\clvertalt\cltxlrtb\clbrdrt\brdrs\brdrw10\brdrcf2 \clbrdrl\brdrs\brdrw10\brdrcf2 \clbrdrb\brdrs\brdrw10\brdrcf2 \clbrdrr\brdrs\brdrw10\brdrcf2\clftsWidth3\clwWidth2880\cellx9360\pard\plain\pnfs20\ql \li0\ri0\widctlpar\intbl\aspalpha\aspnum\faauto\adjustright\rin0\lin0\fs20\lang1033\langfe1033\langnp1033\langfenp1033)" "\r";

constexpr std::string_view kDetailedHeaderEnd =
    R"(}{\trowd \trgaph108\trleft-108\trftsWidth1\trpaddl108\trpaddr108\trpaddfl3\trpaddfr3\clvertalt\cltxlrtb\clbrdrt\brdrnone \clbrdrl\brdrnone \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrnone\clftsWidth3\clwWidth1800\cellx1800\clvertalt\cltxlrtb\clbrdrt\brdrnone \clbrdrl\brdrnone \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrnone\clftsWidth3\clwWidth2880\cellx4680\clvertalt\cltxlrtb\clbrdrt\brdrnone \clbrdrl\brdrnone \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrnone\clftsWidth3\clwWidth1800\cellx6480\clvertalt\cltxlrtb\clbrdrt\brdrnone \clbrdrl\brdrnone \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrnone\clftsWidth3\clwWidth2880\cellx9360\pard\plain\pnfs20\ql \li0\ri0\widctlpar\intbl\aspalpha\aspnum\faauto\adjustright\rin0\lin0\fs20\lang1033\langfe1033\langnp1033\langfenp1033 { \cell\cell\cell\cell\row}})" "\r";

constexpr std::string_view kDocumentEnd = "}\r";

// How one element's cell is written, and what fills its place in a row
// that has no such element. The text's own decoration (the colon after a
// character's name, a parenthetical's brackets) is put on as the screen
// shows it: once, also when the writer typed it.
struct BodyCell {
    std::string_view element;
    std::string_view before;
    std::string_view prefix;
    std::string_view suffix;
    std::string_view after;
    bool capitals;
    std::string_view empty;
};

constexpr BodyCell kThreeColumnCells[] = {
    {"V", R"({\ql\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrs )", "", "", R"(\cell})" "\r",
     true, R"({\cell})" "\r"},
    {"C", R"({\qr\clbrdrl\brdrs\clbrdrr\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone )", "", ":", R"(\cell})" "\r",
     true, R"({\cell})" "\r"},
    {"P", "{", "(", ")", R"(\par})" "\r", false, ""},
    {"D", R"({\ql )", "", "", R"(\cell\row})" "\r", false, R"({\cell\row})" "\r"},
};

constexpr BodyCell kTwoColumnCells[] = {
    kThreeColumnCells[0],
    {"C", "{", "", ":", R"(\par})" "\r", true, ""},
    kThreeColumnCells[2],
    kThreeColumnCells[3],
};

// The elements of a row in the order of their cells; any other element stays where it is.
std::string NextCellElement(const std::string& element)
{
    constexpr std::string_view kCycle[] = {"V", "C", "P", "D"};
    for (std::size_t i = 0; i < std::size(kCycle); ++i) {
        if (element == kCycle[i])
            return std::string(kCycle[(i + 1) % std::size(kCycle)]);
    }
    return element;
}

// RTF's special characters get their backslash; a line break inside a
// paragraph would be ignored by every reader as a bare line feed.
std::string EscapeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        if (c == '\n')
            out += "\\line ";
        else
            out += c;
    }
    return out;
}

// The texts of the detailed header's labels and entries, each in list order; row n pairs label n with entry n.
struct HeaderRows {
    std::vector<std::string> labels;
    std::vector<std::string> entries;

    static std::string At(const std::vector<std::string>& texts, std::size_t n) { return n < texts.size() ? texts[n] : ""; }
};

HeaderRows CollectHeaderRows(QSAVDataMgr& scriptData)
{
    HeaderRows rows;
    for (QSAVDataItemHandle item = scriptData.GetItemAt(0); item.IsValid(); item = item.Next()) {
        if (item.GetType() == "QSHL")
            rows.labels.push_back(item.GetText());
        else if (item.GetType() == "QSHV")
            rows.entries.push_back(item.GetText());
    }
    return rows;
}

} // namespace

QSAVRTFExport::QSAVRTFExport(QSAVDataMgr& scriptData, QSOTextStream& stream, const QSAVRTFExportOptions& options)
    : QSAVExport(stream), mScriptData(scriptData), mOptions(options)
{
}

QSAVRTFExport::~QSAVRTFExport() = default;

void QSAVRTFExport::WriteExport()
{
    WriteDocumentStart();
    if (mOptions.detailedHeader)
        WriteDetailedHeader();
    WriteTableHeader();
    WriteBody();
    WriteDocumentEnd();
}

void QSAVRTFExport::Write(const std::string& bytes) { GetStream().WriteByteString(bytes); }

void QSAVRTFExport::WriteDocumentStart()
{
    for (std::string_view fragment : kDocumentStart)
        Write(std::string(fragment));
}

void QSAVRTFExport::WriteTableHeader()
{
    if (!mOptions.characterAboveDialogue) {
        Write(std::string(kThreeColumnHeader));
        return;
    }
    for (std::string_view fragment : kTwoColumnHeader)
        Write(std::string(fragment));
}

// Two label/entry pairs a table row. A row missing its label or entry (an
// odd number of rows, or fewer entries than labels) is written blank; the
// document is not changed for it.
void QSAVRTFExport::WriteDetailedHeader()
{
    const HeaderRows rows = CollectHeaderRows(mScriptData);
    const std::size_t pairCount = std::min(rows.labels.size(), rows.entries.size());
    Write(std::string(kDetailedHeaderStart));
    std::size_t i = 0;
    do {
        for (std::size_t n = i; n < i + 2; ++n) {
            Write("\\b{" + EscapeText(HeaderRows::At(rows.labels, n)) + "\\cell}\\b0");
            Write("{" + EscapeText(HeaderRows::At(rows.entries, n)) + (n == i ? "\\cell}\r" : "\\cell\\row}\r"));
        }
        i += 2;
    } while (i < pairCount);
    Write(std::string(kDetailedHeaderEnd));
}

// A cell cursor walks the row's elements in order; the cells a row lacks are
// filled so that every row is complete, the last one too.
void QSAVRTFExport::WriteBody()
{
    std::string cursor = "V";
    for (QSAVDataItemHandle item = mScriptData.GetItemAt(0); item.IsValid(); item = item.Next()) {
        const std::string type = item.GetType();
        if (type != "V" && type != "C" && type != "P" && type != "D")
            continue;
        for (; cursor != type; cursor = NextCellElement(cursor))
            WriteEmptyCell(cursor);
        WriteCell(type, item.GetText());
        cursor = NextCellElement(cursor);
    }
    for (; cursor != "V"; cursor = NextCellElement(cursor))
        WriteEmptyCell(cursor);
}

void QSAVRTFExport::WriteDocumentEnd() { Write(std::string(kDocumentEnd)); }

namespace {

const BodyCell& FindCell(const std::string& element, bool characterAboveDialogue)
{
    const auto& cells = characterAboveDialogue ? kTwoColumnCells : kThreeColumnCells;
    return *std::find_if(std::begin(cells), std::end(cells), [&](const BodyCell& c) { return c.element == element; });
}

} // namespace

void QSAVRTFExport::WriteCell(const std::string& element, const std::string& text)
{
    const BodyCell& cell = FindCell(element, mOptions.characterAboveDialogue);
    std::string shown = text;
    StraightenQuotes(shown);
    if (cell.capitals)
        MakeUpper(shown);
    shown = DecorateElementText(shown, std::string(cell.prefix), std::string(cell.suffix));
    Write(std::string(cell.before) + EscapeText(shown) + std::string(cell.after));
}

void QSAVRTFExport::WriteEmptyCell(const std::string& element)
{
    Write(std::string(FindCell(element, mOptions.characterAboveDialogue).empty));
}
