// Inserts new script paragraphs into the document and the window at once: the data item, its field in the chain, pagination and the caret.
#pragma once

#include "QSAVDataItem.h"

#include <cstdint>
#include <string>

class QSAVDocumentContainer;
class QSAVField;
class QSAVTextFieldSelectionContext;

// Made on the stack for one insertion; the caller opens and closes the undo
// group around it.
class QSAVInserter {
public:
    explicit QSAVInserter(QSAVDocumentContainer& container) : mContainer(container) {}
    virtual ~QSAVInserter() = default;

    // A paragraph of the element with the text after the after field's
    // paragraph (at the start of the script without one). New scene 1 makes a
    // Video paragraph a scene start, and puts a scene-starting Video paragraph
    // in front of any other element.
    QSAVField* InsertParagraph(const std::string& element, QSAVField* after, std::int32_t newScene,
                               const std::string& text);
    // The item (moved in when given up), inserted the same way. None when there is no place
    // (no after field and no field at all); the item's element must have body
    // rules in the current format (QSException otherwise, nothing inserted).
    // The caret at the new paragraph's end is selected in its context; with
    // selectCaret false the paragraph only keeps it (a paste of many
    // paragraphs tells the context once, after the last).
    QSAVField* InsertDataItem(QSAVDataItem item, std::int32_t newScene, QSAVField* after,
                              bool selectCaret = true);
    // A string embed of the kind ("Core Page Embed" shows the field's page
    // number, any other kind today's date) at the end of the focused text
    // field's selection; nothing without a focused text field.
    void InsertEmbed(const std::string& kind);
    // Today's date as plain characters at the end of the selection of the
    // first selected page header or footer field; nothing when that context
    // has none (a caret in the body inserts nothing).
    void InsertStaticDate(QSAVTextFieldSelectionContext& headerFooterContext);

private:
    QSAVDocumentContainer& mContainer;
};
