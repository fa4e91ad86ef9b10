// The root of an editing window's page layout as its fields see it: the head of the field chain and the document.
#include "QSAVDocumentContainer.h"

QSAVDocumentContainer::QSAVDocumentContainer() : QSAVContainer(nullptr) {}

QSAVDocumentContainer::~QSAVDocumentContainer() = default;
