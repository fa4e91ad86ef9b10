// An opener: tells from a file's contents whether it can read it, and reads it into a document.
#include "QSAVFileOpenInterface.h"

QSAVFileOpenInterface::~QSAVFileOpenInterface() = default;

std::string StripExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
