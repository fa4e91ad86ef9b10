// What the core document asks of the platform's document object: views, modified flag and title.
#include "QSPlatformDocument.h"

QSPlatformDocument::~QSPlatformDocument() = default;
