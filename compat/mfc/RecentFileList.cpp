// The recent-file list: order, storage in the profile and the File menu's items.
#include "RecentFileList.h"

#include "CmdUI.h"
#include "NativePath.h"
#include "PathText.h"
#include "Profile.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace mfc {
namespace {

// Keeps an ordered list of paths, newest first and at most mSize long, and carries it between
// memory, the profile and a menu. ReadList and WriteList map positions to numbered profile
// entries. UpdateMenu can be run again on the same menu: it first strips the items of the previous
// run, then rebuilds them around the placeholder, which stays throughout.
constexpr const char* kSection = "Recent File List";

std::string EntryName(std::size_t index) { return "File" + std::to_string(index + 1); }

} // namespace

void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || mSize == 0)
        return;
    // Erasing first keeps each path single: with A, B, C listed, adding C gives C, A, B.
    mFiles.erase(std::remove(mFiles.begin(), mFiles.end(), path), mFiles.end());
    mFiles.insert(mFiles.begin(), path);
    if (mFiles.size() > mSize)
        mFiles.resize(mSize);
}

void RecentFileList::Remove(std::size_t index)
{
    if (index < mFiles.size())
        mFiles.erase(mFiles.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::ReadList()
{
    mFiles.clear();
    for (std::size_t i = 0; i < mSize; ++i) {
        const std::string path = kernel::PathFromText(GetProfileString(kSection, EntryName(i)));
        // Empty entries are skipped and the gap closes: with only "File1" and "File3" filled, the
        // list holds two files.
        if (!path.empty())
            mFiles.push_back(path);
    }
}

void RecentFileList::WriteList() const
{
    // Every slot is written, those past the end as empty text; otherwise entries of a longer
    // earlier list would come back on the next read.
    for (std::size_t i = 0; i < mSize; ++i)
        WriteProfileString(kSection, EntryName(i), i < mFiles.size() ? kernel::PathInText(mFiles[i]) : std::string());
}

void RecentFileList::UpdateMenu(QMenu& menu, const std::function<void(QAction&)>& connect) const
{
    QAction* placeholder = nullptr;
    // actions() returns a copy of the list, so removing from the menu does not disturb the loop.
    for (QAction* action : menu.actions()) {
        const int id = GetCommandId(*action);
        if (id == ID_FILE_MRU_FILE1 && !placeholder)
            placeholder = action;
        else if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    if (!placeholder)
        return;
    // Saved only once, because the first file's label later takes the place of this text.
    if (!placeholder->property("mfcPlaceholderText").isValid())
        placeholder->setProperty("mfcPlaceholderText", placeholder->text());
    if (mFiles.empty()) {
        placeholder->setText(placeholder->property("mfcPlaceholderText").toString());
        placeholder->setEnabled(false);
        return;
    }
    QAction* before = nullptr;
    // Fetched again after the removal, so the item found after the placeholder is one that stays.
    // If there is none, before is null and insertAction appends.
    const QList<QAction*> actions = menu.actions();
    const auto at = std::find(actions.begin(), actions.end(), placeholder);
    if (at + 1 != actions.end())
        before = *(at + 1);
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        // A "&" of the name is a letter of it, not a mnemonic.
        const QString name =
            kernel::PathToQString(kernel::FileNameOf(mFiles[i])).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = i == 0 ? placeholder : new QAction(&menu);
        // The second file, "a&b.txt", is labelled "&2 a&&b.txt".
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setEnabled(true);
        if (i > 0) {
            SetCommandId(*action, ID_FILE_MRU_FILE1 + static_cast<int>(i));
            // Each new item goes in front of the same neighbour, which keeps them in list order
            // after the placeholder; the second file gets id 57617.
            menu.insertAction(before, action);
            if (connect)
                connect(*action);
        }
    }
}

} // namespace mfc
