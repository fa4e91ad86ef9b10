// The one factory of text objects: the first request sets the styled-text engine up for the process.
#pragma once

#include "QSAbstractSingleton.h"

#include <memory>

class QSTextObject;

class QSTextObjectFactory : public QSAbstractSingleton<QSTextObjectFactory> {
public:
    ~QSTextObjectFactory() override;
    // A new text object for the facet that asks (kept by the object, not used by it).
    virtual std::unique_ptr<QSTextObject> CreateTextObject(void* owner) = 0;

    // The registered factory; made on first use when the start-up has made none,
    // so that a facet can always get its text object.
    static QSTextObjectFactory& Get();
};

// Makes styled text objects; the engine is set up by the first request that
// succeeds (a set-up that throws is tried again by the next request).
class QSStyledTextObjectFactory : public QSTextObjectFactory {
public:
    std::unique_ptr<QSTextObject> CreateTextObject(void* owner) override;
};
