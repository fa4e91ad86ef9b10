// The platform dialogs' texts and their built-in wording.
#include "QWPlatformTexts.h"

#include "QSStringResource.h"

namespace {

// Looks a dialog text up in the program's string table first and falls back to fixed English
// wording, so a dialog has words even without a string-resource factory.
const char* BuiltInText(QWPlatformTextId id)
{
    switch (id) {
    case kTextSample: return "This is some sample text";
    case kTextUnableToCreateFolder: return "Unable to create directory";
    case kTextCannotWriteStart: return "The file \"";
    case kTextCannotWriteEnd: return "\" cannot be written. It may be read-only or in use. Please choose another name.";
    }
    return "";
}

} // namespace

std::string LoadPlatformText(QWPlatformTextId id)
{
    std::string text;
    if (QSStringResourceFactory::GetInstance())
        text = QSStringResource(id).GetText();
    // An entry that is present but empty also gets the built-in text.
    return text.empty() ? BuiltInText(id) : text;
}
