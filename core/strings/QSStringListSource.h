// Where the named string lists come from: the text files of the "Resources" folder.
#pragma once

#include "QSAbstractSingleton.h"

#include <string>
#include <vector>

// The platform layer makes the one source over the application's "Resources"
// folder. Without a source the string-resource manager loads no lists.
class QSStringListSource : public QSAbstractSingleton<QSStringListSource> {
public:
    ~QSStringListSource() override;

    // The file names of the folder in the platform's listing order. A missing
    // folder gives no names (or throws; the manager then loads nothing).
    virtual std::vector<std::string> ListFiles() = 0;
    // The lines of one file, without line ends. False (or a throw) when the
    // file cannot be read; the manager then skips it.
    virtual bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) = 0;
};
