// How the document reaches the editing windows of the platform document that owns it.
#pragma once

#include <vector>

class QSAVWindowInterface;

// Implemented by the platform's AV document beside its QSPlatformDocument face.
class QSAVPlatformDocument {
public:
    virtual ~QSAVPlatformDocument() = default;

    // The editing window of each AV view, in view order; none without views.
    virtual std::vector<QSAVWindowInterface*> GetWindows() = 0;
};
