// What a page and its areas ask of the document container that holds them: the document, the format and the fields of the page areas.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVComplexAVHeaderContainerSpec;
class QSAVDocument;
class QSAVHeaderFooterContainerSpec;
class QSAVPage;
class QSAVPageContainerSpec;

// Implemented by the editing layer's document container, which knows the
// field classes: the page hands it the areas that are made of fields.
class QSAVPageOwnerInterface {
public:
    virtual ~QSAVPageOwnerInterface() = default;

    // None without a document.
    virtual QSAVDocument* GetDocument() const = 0;
    // The page specification of the format shown; none without one.
    virtual QSAVPageContainerSpec* GetPageContainerSpec() const = 0;
    // The header or footer field of the area, made by the rules of the field
    // identifier when they are header/footer rules, added to the page.
    virtual void MakeHeaderFooterField(QSAVPage& page, QSAVHeaderFooterContainerSpec& spec,
                                       std::int32_t fieldID) = 0;
    // The detailed-header grid of the page, added to it.
    virtual void MakeDetailedHeader(QSAVPage& page, QSAVComplexAVHeaderContainerSpec& spec) = 0;
    // The elements the format shows in a body column, by priority; none for column -1.
    virtual std::vector<std::string> GetElementsInColumn(std::int32_t column) const = 0;
    // A new paragraph of the element at a document point; nothing for the empty element.
    virtual void InsertElementAtPoint(const QSPoint& point, const std::string& element, std::int32_t newScene,
                                      bool takeFocus) = 0;
};
