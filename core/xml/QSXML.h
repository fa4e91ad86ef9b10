// A small XML tree with a cursor: build it element by element, serialise it, parse it and read it by name.
#pragma once

#include "QSException.h"

#include <cstdint>
#include <functional>
#include <string>

class QSMemObject;
class QSOStream;

// A node of the tree, opaque outside the implementation.
struct QSXMLNode;

// A failed parse or serialisation. The message is for the user ("Corrupted
// file" for a parse); the detail is the XML library's own text.
class QSXMLException : public QSException {
public:
    QSXMLException(const std::string& message, const std::string& detail);
    QSXMLException(const QSXMLException&) = default;
    ~QSXMLException() override;

    const std::string& GetDetail() const { return mDetail; }

private:
    std::string mDetail;
};

// Names and texts are Windows-1252 bytes; inside the tree they are Unicode.
// Without a tree every search answers false and every text is empty.
class QSXML {
public:
    using ParseProgress = std::function<void(std::int64_t bytesRead)>;
    // Told of each element the parse meets, in document order: its depth (the
    // root's is 0), its name, and how many different names the elements met
    // so far bear, its own included (the XML library keeps something for each
    // name for the whole parse).
    using ElementWatch = std::function<void(std::int32_t depth, const std::string& name, std::int64_t names)>;
    // Reads the next piece of a document into the buffer, at most count
    // bytes; answers the bytes read, 0 at the end.
    using ReadPiece = std::function<std::int32_t(char* buffer, std::int32_t count)>;
    // Told when the XML library, since the parse last met a node (an
    // element's start or end, a piece of text, a comment), has come to hold
    // more than kMostHeldPerByte times the bytes it took in meanwhile, and
    // more than kHeldAllowance: what it throws ends the parse, as the watch's
    // does. The library holds all of one start tag before the parse hears of
    // it, some hundred bytes an attribute of a few bytes, so that a start tag
    // of millions of attributes is refused before it grows; a text, a comment
    // or a section it holds whole takes at most four bytes a byte.
    using GrowthWatch = std::function<void()>;
    static constexpr std::int64_t kMostHeldPerByte = 8;
    static constexpr std::int64_t kHeldAllowance = 4 * 1024 * 1024;

    QSXML() = default;
    QSXML(const QSXML&) = delete;
    QSXML& operator=(const QSXML&) = delete;
    virtual ~QSXML() = default;

    // A new tree whose root has that name; the cursor is the root.
    virtual void CreateDocument(const std::string& rootName) = 0;
    // Writes the whole tree, declaration first, into the stream from position
    // 0; throws QSXMLException when the writer fails, and writes nothing then.
    virtual void Serialize(QSOStream& stream) = 0;
    virtual void AppendElement(const std::string& name) = 0;
    // Characters XML 1.0 cannot hold (control bytes other than tab, line
    // feed and carriage return) are dropped.
    virtual void AppendText(const std::string& text) = 0;
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    // The parent, which becomes the cursor; none (cursor unchanged) at the top.
    virtual QSXMLNode* MoveToParent() = 0;
    virtual QSXMLNode* GetCurrentNode() const = 0;
    virtual void SetCurrentNode(QSXMLNode* node) = 0;
    // Replaces the tree by the one parsed from the bytes; the cursor is the
    // root. A document type declaration is refused, nothing external is
    // loaded. On failure there is no tree and QSXMLException is thrown.
    // The progress, when given, is told the bytes the parser has taken in so
    // far, each time it takes in more, up to the memory's size; what it
    // throws ends the parse, and is thrown from here in place of a failure.
    // The watch, when given, is told of each element in document order; what
    // it throws ends the parse too, and is thrown from here, with no tree.
    virtual void Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch) = 0;
    void Parse(const QSMemObject& memory, const ParseProgress& progress) { Parse(memory, progress, {}); }
    void Parse(const QSMemObject& memory) { Parse(memory, {}, {}); }
    // The first element of that name below the cursor, in document order.
    virtual bool FindDescendant(const std::string& name) = 0;
    // The first child element of that name.
    virtual bool FindChild(const std::string& name) = 0;
    // The cursor itself, else the nearest following sibling of that name,
    // else the nearest preceding one.
    virtual bool FindSibling(const std::string& name) = 0;
    // The run of text at the cursor's first text child; "" when none.
    virtual std::string GetText() const = 0;
    virtual std::string GetAttribute(const std::string& name) const = 0;
    // Element nodes of the whole tree, the root included; 0 without a tree.
    virtual std::int32_t CountElements() const = 0;
    // Element children of the cursor.
    virtual std::int32_t CountChildElements() const = 0;
    // Those whose names begin with the prefix.
    virtual std::int32_t CountChildElementsNamed(const std::string& prefix) const = 0;
};
