// Prints XML text as the nodes of a document come, in document order, as the library's pretty printer printed a tree.
#include "QSXMLPrinter.h"

#include <algorithm>
#include <utility>

namespace {

// The text goes to the output in pieces, never whole in a second buffer.
constexpr std::size_t kFlushAt = 64 * 1024;

// Whether the text is white space holding a line break, which the printer
// lets stand for its own.
bool IsLineBreakSpace(std::string_view text)
{
    const bool allSpace =
        std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return allSpace && text.find_first_of("\n\r") != std::string_view::npos;
}

} // namespace

QSXMLPrinter::QSXMLPrinter(Output output) : mOutput(std::move(output))
{
    mOut.reserve(2 * kFlushAt);
    mOut += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
}

QSXMLPrinter::~QSXMLPrinter() = default;

void QSXMLPrinter::Placed(bool element, bool text, bool lineBreak)
{
    if (mOpen.empty()) {
        // Each node of the document's own on a line of its own.
        NewLine();
        return;
    }
    Open& parent = mOpen.back();
    if (!parent.holds) {
        mOut += '>';
        const std::size_t level = mOpen.size() - 1;
        if (mChildBroke.size() <= level)
            mChildBroke.resize(level + 1);
        mChildBroke[level] = false;
        parent.holds = true;
        parent.opensWithBreak = text && lineBreak;
    }
    parent.holdsElement = parent.holdsElement || element;
}

void QSXMLPrinter::BeginElement(std::string_view name)
{
    Placed(true, false, false);
    StartLine(static_cast<int>(mOpen.size()));
    mOut += '<';
    mOut += name;
    mOpen.push_back(Open{std::string(name)});
    mAfterMarkup = false;
}

void QSXMLPrinter::Attribute(std::string_view name, std::string_view value)
{
    mOut += ' ';
    mOut += name;
    mOut += "=\"";
    Escaped(value, true);
    mOut += '"';
}

void QSXMLPrinter::AddLeaf(Leaf kind, std::string_view text, std::string_view name)
{
    const bool followsMarkup = mAfterMarkup;
    const auto level = static_cast<int>(mOpen.size());
    Placed(false, kind == Leaf::kText, kind == Leaf::kText && IsLineBreakSpace(text));
    switch (kind) {
    case Leaf::kText:
        Text(text);
        break;
    case Leaf::kCData:
        mOut += "<![CDATA[";
        mOut += text;
        mOut += "]]>";
        break;
    case Leaf::kComment:
        // Comments go on a line of their own on the first level and after other
        // markup; deeper, inline after a text or as an element's first child.
        if (level == 1 || followsMarkup)
            StartLine(level);
        mOut += "<!--";
        mOut += text;
        mOut += "-->";
        break;
    case Leaf::kInstruction:
        // An instruction goes on a line of its own, as an element does.
        StartLine(level);
        mOut += "<?";
        mOut += name;
        if (!text.empty()) {
            mOut += ' ';
            mOut += text;
        }
        mOut += "?>";
        break;
    }
    mAfterMarkup = kind != Leaf::kText && kind != Leaf::kCData;
    if (mOut.size() >= kFlushAt)
        Flush();
}

void QSXMLPrinter::EndElement()
{
    if (mOpen.empty())
        return;
    const Open closed = std::move(mOpen.back());
    mOpen.pop_back();
    const auto level = static_cast<int>(mOpen.size());
    if (!closed.holds) {
        mOut += "/>";
    } else {
        // Texts alone (and markup kept inline) stay on the tag's line; an element that opens with a
        // line break of its own has its end placed by its texts, unless
        // markup anywhere in it was put on a line of its own.
        const bool broke = mChildBroke[static_cast<std::size_t>(level)];
        if (level > 0 && broke)
            mChildBroke[static_cast<std::size_t>(level) - 1] = true;
        if ((closed.holdsElement || broke) && (!closed.opensWithBreak || broke)) {
            if (level == 0)
                NewLine();
            if (!mLineBreakInText)
                NewLine();
            mLineBreakInText = false;
            Indent(level);
        }
        mOut += "</";
        mOut += closed.name;
        mOut += '>';
    }
    mAfterMarkup = true;
    if (mOut.size() >= kFlushAt)
        Flush();
}

void QSXMLPrinter::EndDocument()
{
    while (!mOpen.empty())
        EndElement();
    NewLine();
    Flush();
}

void QSXMLPrinter::Flush()
{
    if (!mOut.empty())
        mOutput(mOut.data(), static_cast<std::int32_t>(mOut.size()));
    mOut.clear();
}

void QSXMLPrinter::Indent(int level)
{
    // Two spaces of a text's trailing white space count as one level.
    const int written = mTrailingSpace / 2;
    mTrailingSpace = 0;
    level = written < level ? level - written : 0;
    mOut.append(static_cast<std::size_t>(level) * 2, ' ');
}

void QSXMLPrinter::StartLine(int level)
{
    if (level > 0) {
        if (!mLineBreakInText)
            mChildBroke[static_cast<std::size_t>(level) - 1] = true;
        if (!mLineBreakInText) {
            if (level == 1)
                NewLine();
            NewLine();
        } else {
            mLineBreakInText = false;
        }
    }
    Indent(level);
}

void QSXMLPrinter::Text(std::string_view text)
{
    mLineBreakInText = IsLineBreakSpace(text);
    mTrailingSpace = 0;
    if (mLineBreakInText) {
        auto at = text.rfind('\n');
        if (at == std::string_view::npos)
            at = text.rfind('\r');
        mTrailingSpace = static_cast<int>(text.size() - at);
    }
    Escaped(text, false);
}

// What the library escaped: markup always, line ends as references (a raw
// one would be read back as a plain line feed), and in an attribute the
// quote and the white space its reader would turn into spaces.
void QSXMLPrinter::Escaped(std::string_view text, bool attribute)
{
    for (const char c : text) {
        switch (c) {
        case '&': mOut += "&amp;"; break;
        case '<': mOut += "&lt;"; break;
        case '>': mOut += attribute ? ">" : "&gt;"; break;
        case '\r': mOut += "&#xD;"; break;
        case '"': mOut += attribute ? "&quot;" : "\""; break;
        case '\t': mOut += attribute ? "&#x9;" : "\t"; break;
        case '\n': mOut += attribute ? "&#xA;" : "\n"; break;
        default: mOut += c;
        }
    }
}
