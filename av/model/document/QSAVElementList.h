// The document's element definitions, in the order they were added.
#pragma once

#include "QSAVElement.h"
#include "QSStreamObject.h"

#include <string>
#include <vector>

class QSAVElementList : public QSStreamObject {
public:
    using Elements = std::vector<QSAVElement>;

    QSAVElementList();
    QSAVElementList(const QSAVElementList&) = default;
    QSAVElementList& operator=(const QSAVElementList&) = default;
    ~QSAVElementList() override;

    // One vector: "VectorSize", then "Object_" + n per definition.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    Elements::const_iterator Begin() const { return mElements.begin(); }
    Elements::const_iterator End() const { return mElements.end(); }
    const Elements& GetElements() const { return mElements; }
    // A copy of the first definition of the identifier, or a default element (not defined).
    QSAVElement FindElement(const std::string& elementID) const;
    // Appends a copy, even when the identifier is already listed.
    void AddElement(const QSAVElement& element);
    // Replaces the first definition of the same identifier, else appends.
    void SetElement(const QSAVElement& element);

private:
    Elements mElements;
};
