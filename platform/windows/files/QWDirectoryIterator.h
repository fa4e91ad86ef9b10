// The listing state of one folder on this platform.
#pragma once

#include "FolderListing.h"
#include "QSDirectory.h"
#include "QSDirectoryImp.h"

#include <vector>

// The entries of one folder, read once when made and sorted by name, so a
// listing is the same on every file system; "." and ".." are skipped by name.
// The working folder of the process is never changed.
class QWIterationState : public QSIterationState {
public:
    // Throws QSFileException with the system's text when the folder cannot be listed.
    explicit QWIterationState(const QSDirectory& folder);
    ~QWIterationState() override;

    bool Next() override;
    bool IsDirectory() const override;
    bool IsLinkedDirectory() const override;
    QSDirectory GetCurrentDirectory() const override;
    QSFile GetCurrentFile() const override;

private:
    std::vector<kernel::FolderEntry> mEntries;
    std::size_t mNext = 0;
};
