// The root of an editing window's page layout as its fields see it: the head of the field chain and the document.
#pragma once

#include "QSAVContainer.h"

class QSAVDocument;
class QSAVField;

// The pages are its children. So far it offers what a field asks of it; the
// pages, their building, hit tests and repagination come with the pages.
class QSAVDocumentContainer : public QSAVContainer {
public:
    QSAVDocumentContainer();
    ~QSAVDocumentContainer() override;

    // Every field registers at construction and leaves in its destructor.
    virtual void AddField(QSAVField* field) = 0;
    virtual void RemoveField(QSAVField* field) = 0;
    // The head of the chain in display order, or none.
    virtual QSAVField* GetFirstField() const = 0;
    virtual void SetFirstField(QSAVField* field) = 0;

    // The document the window shows; none without one.
    virtual QSAVDocument* GetDocument() const = 0;
};
