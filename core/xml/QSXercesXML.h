// The XML tree with a cursor over the Xerces-C DOM.
#pragma once

#include "QSXML.h"

#include <xercesc/util/XercesDefs.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMImplementation;
class DOMNode;
XERCES_CPP_NAMESPACE_END

class QSXercesXML : public QSXML {
public:
    QSXercesXML();
    // Shares the other wrapper's tree and cursor; the tree is released with
    // the last wrapper that holds it.
    QSXercesXML(const QSXercesXML& other);
    QSXercesXML& operator=(const QSXercesXML&) = delete;
    ~QSXercesXML() override;

    void CreateDocument(const std::string& rootName) override;
    void Serialize(QSOStream& stream) override;
    void AppendElement(const std::string& name) override;
    void AppendText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    QSXMLNode* MoveToParent() override;
    QSXMLNode* GetCurrentNode() const override;
    void SetCurrentNode(QSXMLNode* node) override;
    using QSXML::Parse;
    // The DOM parser builds the whole tree first: the watch is told of its
    // elements afterwards.
    void Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch) override;
    bool FindDescendant(const std::string& name) override;
    bool FindChild(const std::string& name) override;
    bool FindSibling(const std::string& name) override;
    std::string GetText() const override;
    std::string GetAttribute(const std::string& name) const override;
    std::int32_t CountElements() const override;
    std::int32_t CountChildElements() const override;
    std::int32_t CountChildElementsNamed(const std::string& prefix) const override;

private:
    // The element children of one node by name, each with its place among
    // them, so a look-up costs the same whatever the order of the elements
    // and however many names a damaged document lacks.
    struct ChildIndex {
        std::map<const xercesc::DOMNode*, std::size_t> places;
        std::map<std::basic_string<XMLCh>, std::vector<std::pair<std::size_t, xercesc::DOMNode*>>> byName;
    };

    void Adopt(xercesc::DOMDocument* document);
    // The index of the node's children; none when it has few enough to search one by one.
    const ChildIndex* IndexOf(xercesc::DOMNode* parent);

    xercesc::DOMImplementation* mImplementation;
    std::shared_ptr<xercesc::DOMDocument> mDocument;
    xercesc::DOMNode* mCursor = nullptr;
    // Built on first look-up and shared, like the tree, with the copies;
    // dropped when any of them changes the tree.
    using ChildIndexes = std::map<const xercesc::DOMNode*, ChildIndex>;
    std::shared_ptr<ChildIndexes> mChildIndexes = std::make_shared<ChildIndexes>();
};
