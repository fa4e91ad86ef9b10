// Reading the string-list files of the Resources folder.
#include "QWStringListSource.h"

#include "PosixFile.h"
#include "QSDirectory.h"
#include "QSDirectoryFactory.h"
#include "QSDirectoryImp.h"

// Lists the string-list files of the installed directory factory's resources folder and reads them
// into lines. ListFiles gives bare names, which ReadLines joins to the path of that same folder,
// and SplitLines does the cutting without touching a file.
QWStringListSource::~QWStringListSource() = default;

std::string QWStringListSource::ResourcesPath() const
{
    return QSDirectoryFactory::Get().GetResourcesFolder().GetPath();
}

std::vector<std::string> QWStringListSource::ListFiles()
{
    std::vector<std::string> names;
    const QSDirectorySpec spec = QSDirectoryFactory::Get().GetResourcesFolder();
    if (!spec.Exists())
        return names;
    const QSDirectory folder(spec);
    for (auto it = folder.GetIterator(false), end = folder.GetEndIterator(); it.IsNotEqual(end); it.Advance()) {
        if (it.GetCurrent()->IsFile())
            names.push_back(it.GetCurrent()->GetName());
    }
    return names;
}

bool QWStringListSource::ReadLines(const std::string& fileName, std::vector<std::string>& lines)
{
    std::string text;
    // The name is appended as it is, so the folder's path must end in a separator. On a failed
    // read the caller's lines stay as they were.
    if (kernel::ReadWholeFile(ResourcesPath() + fileName, text).Failed())
        return false;
    lines = SplitLines(text);
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // With "a\r\nb" the first newline is at 2, so the next line starts at 3 and the result is
        // "a", "b". A newline at the very end adds no empty line, but a blank line in between is
        // kept.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        // The test against start keeps an empty line from looking at the character before it,
        // which for the first line would lie outside the text.
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}
