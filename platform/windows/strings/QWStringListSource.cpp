// Reading the string-list files of the Resources folder.
#include "QWStringListSource.h"

#include "PosixFile.h"
#include "QSDirectory.h"
#include "QSDirectoryFactory.h"
#include "QSDirectoryImp.h"

// Lists the files of the Resources folder and reads one of them into lines. Both calls ask the
// directory factory for the folder each time, so nothing is cached between them. ReadLines takes a
// bare file name, such as ListFiles returns.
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
    // The name is appended as it is, so the folder path has to end with its separator. On failure
    // lines keeps its old content.
    if (kernel::ReadWholeFile(ResourcesPath() + fileName, text).Failed())
        return false;
    lines = SplitLines(text);
    return true;
}

// A line ends at CR LF, at LF or at a lone CR, as the text stream reads lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // In "a\r\nb" the CR is at 1, so start becomes 2 and then 3; without this step the LF
        // would add an empty line.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}
