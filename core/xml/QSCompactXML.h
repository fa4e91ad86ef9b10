// The XML tree with a cursor held in a compact tree of our own, parsed by Xerces-C's SAX reader and printed by our writer.
#pragma once

#include "QSXML.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Behaves as the Xerces DOM tree did (QSXercesXML), byte for byte in what it
// writes, at a fraction of its time and memory: a node is a few indices into
// one array, names are stored once, texts are UTF-8.
//
// A tree can also be parsed as it is read (ParseAsRead): it then holds what
// the parse has met so far, and every look-up that must know more of it
// parses on until it does; its reader lets go of what it has taken, so that
// the tree holds little more than the part being read.
class QSCompactXML : public QSXML {
public:
    QSCompactXML();
    // Shares the other wrapper's tree and cursor; the tree is released with
    // the last wrapper that holds it.
    QSCompactXML(const QSCompactXML& other);
    QSCompactXML& operator=(const QSCompactXML&) = delete;
    ~QSCompactXML() override;

    void CreateDocument(const std::string& rootName) override;
    void Serialize(QSOStream& stream) override;
    void AppendElement(const std::string& name) override;
    void AppendText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    QSXMLNode* MoveToParent() override;
    QSXMLNode* GetCurrentNode() const override;
    void SetCurrentNode(QSXMLNode* node) override;
    using QSXML::Parse;
    // The watch is told of each element as the reader meets it, before the
    // tree holds anything that follows: a limit on what a document may hold
    // is kept while the tree grows, not once it has.
    void Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch) override;
    bool FindDescendant(const std::string& name) override;
    bool FindChild(const std::string& name) override;
    bool FindSibling(const std::string& name) override;
    std::string GetText() const override;
    std::string GetAttribute(const std::string& name) const override;
    // The elements the tree holds.
    std::int32_t CountElements() const override;
    // The element children the cursor holds: all it has, once the parse has met its end.
    std::int32_t CountChildElements() const override;
    std::int32_t CountChildElementsNamed(const std::string& prefix) const override;

    // Replaces the tree by one parsed from the pieces as it is read; the
    // cursor is the root, once the parse has met it. The pieces, the progress
    // and the watch are kept until the parse ends. A failure of the parse
    // (damage, or what the reader, the progress or the watch threw) comes out
    // of the look-up that met it, and again of every later one that must parse.
    // The growth watch, when given, is told of a library grown too much
    // between two nodes (GrowthWatch).
    void ParseAsRead(ReadPiece read, ParseProgress progress, ElementWatch watch, GrowthWatch growth = {});
    // Whether the parse has met the element's end (every element of a tree parsed whole has).
    bool IsWhole(QSXMLNode* element) const;
    void ParseUntilWhole(QSXMLNode* element);
    // Parses the rest of the document keeping nothing more of it, and throws
    // what the parse met (nothing when it ended sound, or had ended).
    void ParseRest();
    // What the element holds goes, and what the parse meets inside it later
    // is not kept: a reader done with it never looks inside it again.
    void Forget(QSXMLNode* element);
    // The element goes from the tree, with all it holds.
    void Remove(QSXMLNode* element);
    // From now on the element keeps only its children whose names begin with
    // the prefix, and counts all it has, kept or not, and those so named:
    // what its reader reads, and what a check of its count needs.
    void CountChildren(QSXMLNode* element, const std::string& prefix);
    struct ChildCount {
        std::int64_t elements = 0;
        std::int64_t named = 0;
    };
    // What the element has counted; its whole count once IsWhole.
    ChildCount CountedChildren(QSXMLNode* element) const;

    struct Tree;

private:
    // The element children of one node by name, each with its place among
    // them, so a look-up costs the same whatever the order of the elements
    // and however many names a damaged document lacks.
    struct ChildIndex {
        std::unordered_map<std::uint32_t, std::size_t> places;
        std::unordered_map<std::uint32_t, std::vector<std::pair<std::size_t, std::uint32_t>>> byName;
    };
    using ChildIndexes = std::unordered_map<std::uint32_t, ChildIndex>;

    void Adopt(std::shared_ptr<Tree> tree);
    // The index of the node's children; none when it has few enough to search
    // one by one, or when the parse has not met its end (more may come).
    const ChildIndex* IndexOf(std::uint32_t parent);
    // The interned name, or none when no node of the tree bears it.
    bool FindName(const std::string& name, std::uint32_t& id) const;
    // The name's id, checked the first time the writers give it; throws as
    // the writer's failure when XML cannot hold it.
    std::uint32_t GivenName(const std::string& name, const char* what);
    // A new node, last child of the cursor; throws as the writer's failure when
    // the cursor cannot hold it (a second root).
    std::uint32_t AppendNode(int kind, std::uint32_t name);

    std::shared_ptr<Tree> mTree;
    std::uint32_t mCursor;
    // Built on first look-up and shared, like the tree, with the copies;
    // dropped when any of them changes the tree, or nodes of it went.
    std::shared_ptr<ChildIndexes> mChildIndexes = std::make_shared<ChildIndexes>();
    std::uint64_t mIndexedGeneration = 0;
};
