// The string lists of the program: the text files of the "Resources" folder.
#pragma once

#include "QSStringListSource.h"

// Lists the files of the Resources folder of the directory factory in use, in
// name order, and reads a file's lines (a line ends at CR LF, LF or CR).
class QWStringListSource : public QSStringListSource {
public:
    QWStringListSource() = default;
    ~QWStringListSource() override;

    std::vector<std::string> ListFiles() override;
    bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) override;

private:
    std::string ResourcesPath() const;
};

// The lines of a text, without their line ends; no line after a final line end.
std::vector<std::string> SplitLines(const std::string& text);
