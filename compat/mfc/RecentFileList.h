// The recent-file list of the File menu: the last files opened or saved, newest first, kept in the profile.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace mfc {

// Command ids of the list's menu items; the first item stands in the menu
// resource where the list goes ("Recent File", greyed while the list is empty).
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_LAST = 57631;

class RecentFileList {
public:
    explicit RecentFileList(std::size_t size) : mSize(size) {}

    // The file goes to the front; a file already listed moves there (paths compare exactly).
    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::vector<std::string>& GetFiles() const { return mFiles; }
    std::size_t GetSize() const { return mSize; }

    // Section "Recent File List", values "File1" and up, each the file's path
    // as text (kernel::PathInText): what an earlier version stored reads as before.
    void ReadList();
    void WriteList() const;

    // Replaces the menu's list items (from the placeholder on) by the files,
    // each labelled "&<n> <name>"; the placeholder stays, greyed, when the list
    // is empty. New items are handed to connect (the command router).
    void UpdateMenu(QMenu& menu, const std::function<void(QAction&)>& connect) const;

private:
    std::size_t mSize;
    std::vector<std::string> mFiles;
};

} // namespace mfc
