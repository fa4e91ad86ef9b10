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
    std::int32_t CountElements() const override;
    std::int32_t CountChildElements() const override;
    std::int32_t CountChildElementsNamed(const std::string& prefix) const override;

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
    // The index of the node's children; none when it has few enough to search one by one.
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
    // dropped when any of them changes the tree.
    std::shared_ptr<ChildIndexes> mChildIndexes = std::make_shared<ChildIndexes>();
};
