// Helpers of the tests of the older and interchange formats: files on an in-memory disk, byte builders and a list's items in brief.
#pragma once

#include "../../core/MemoryFileSystem.h"
#include "ModelTestSupport.h"
#include "QSAVDataMgr.h"

#include <string>
#include <vector>

namespace formatstest {

using testsupport::Int32;
using testsupport::Str;
using modeltest::StartModel;

// Files at "/" of an in-memory disk, which is the file system while it lives.
class Disk {
public:
    QSFile Put(const std::string& name, const std::string& bytes)
    {
        mFiles.disk.files["/" + name] = bytes;
        return Missing(name);
    }
    // A file of that name that was not put on the disk.
    QSFile Missing(const std::string& name) { return QSFile(QSDirectory(memfs::Spec(mFiles.disk, "/")), name); }

private:
    memfs::FileSystem mFiles;
};

// "V*|text" for each item in order: the type, "*" for a scene start, the text.
inline std::vector<std::string> Brief(QSAVDataMgr& data)
{
    std::vector<std::string> items;
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next())
        items.push_back(item.GetType() + (item.IsSceneSeparator() ? "*" : "") + "|" + item.GetText());
    return items;
}

inline QSAVDataItem Item(const std::string& type, const std::string& text, bool scene = false)
{
    return QSAVDataItem(type, text, scene);
}

inline void Fill(QSAVDataMgr& data, const std::vector<QSAVDataItem>& items)
{
    for (const QSAVDataItem& item : items)
        data.AppendItem(item);
}

} // namespace formatstest
