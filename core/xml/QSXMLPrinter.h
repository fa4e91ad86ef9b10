// Prints XML text as the nodes of a document come, in document order, as the library's pretty printer printed a tree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Each element on a line of its own, indented by two spaces a level, the
// first level set apart by empty lines, texts inline and escaped. A text of
// white space that holds a line break stands for the line break and part of
// the indentation of what follows it. Names, texts and values are UTF-8, as
// XML may hold them; the printer checks nothing. The text goes out in pieces
// as it is printed: a document is never whole in memory.
class QSXMLPrinter {
public:
    // Receives each piece of the text in order; what it throws reaches the caller.
    using Output = std::function<void(const char* bytes, std::int32_t count)>;
    enum class Leaf { kText, kCData, kComment, kInstruction };

    // Prints the XML declaration.
    explicit QSXMLPrinter(Output output);
    QSXMLPrinter(const QSXMLPrinter&) = delete;
    QSXMLPrinter& operator=(const QSXMLPrinter&) = delete;
    ~QSXMLPrinter();

    void BeginElement(std::string_view name);
    // An attribute of the element begun last, before anything it holds; attributes come in the order printed.
    void Attribute(std::string_view name, std::string_view value);
    // A text, section, comment or instruction (its target the name) in the element begun last and not ended.
    void AddLeaf(Leaf kind, std::string_view text, std::string_view name = {});
    void EndElement();
    // Ends the document and hands on what is left of it.
    void EndDocument();

private:
    struct Open {
        std::string name;
        // Whether the start tag was closed by something the element holds.
        bool holds = false;
        bool holdsElement = false;
        // Whether what it holds begins with white space holding a line break.
        bool opensWithBreak = false;
    };

    // Before a node: the start tag it is in closed, the node counted.
    void Placed(bool element, bool text, bool lineBreak);
    void Flush();
    void NewLine() { mOut += '\n'; }
    void Indent(int level);
    void StartLine(int level);
    void Text(std::string_view text);
    void Escaped(std::string_view text, bool attribute);

    Output mOutput;
    std::string mOut;
    std::vector<Open> mOpen;
    // Whether the node before, at each level, was markup (not a text or a section).
    bool mAfterMarkup = false;
    bool mLineBreakInText = false;
    int mTrailingSpace = 0;
    // For each open element by level, whether markup in it was put on a
    // line of its own.
    std::vector<char> mChildBroke;
};
