// Numbered texts of the platform's string table.
#include "QSStringResource.h"

#include <cassert>

// Fetches numbered texts through an implementation that the platform's factory makes. A handle
// asks the factory once, in its constructor, and stays empty if there was none then.
QSStringResourceImp::~QSStringResourceImp() = default;

QSStringResourceFactory::~QSStringResourceFactory() = default;

QSStringResource::QSStringResource(std::int32_t id) {
    if (QSStringResourceFactory* factory = QSStringResourceFactory::GetInstance())
        mImp.reset(factory->NewStringResource(id));
}

std::string QSStringResource::GetText() const {
    assert(mImp && "string resource used without a platform implementation");
    return mImp ? mImp->GetText() : std::string();
}

std::string GetNumberedText(std::int32_t id, const char* fallback) {
    // Checked before a handle is made, since GetText on an empty handle would hit the assertion.
    if (!QSStringResourceFactory::GetInstance())
        return fallback;
    const std::string text = QSStringResource(id).GetText();
    return text.empty() ? std::string(fallback) : text;
}
