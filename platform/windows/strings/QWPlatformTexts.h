// The texts the platform's dialogs show, by their numbers in the program's string table.
#pragma once

#include <cstdint>
#include <string>

// Numbers of the program's string table; each has a built-in text that serves
// while the table lacks the entry.
enum QWPlatformTextId : std::int32_t {
    kTextSample = 4,                    // the font dialog's preview
    kTextUnableToCreateFolder = 65040,  // the folder dialog's failure
    kTextCannotWriteStart = 65041,      // the file dialog's refusal: start, file title, end
    kTextCannotWriteEnd = 65042,
};

// The entry's text from the string-resource factory, or the built-in text.
std::string LoadPlatformText(QWPlatformTextId id);
