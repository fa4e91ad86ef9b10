// The archive a document serialises through: the open file and the direction.
#pragma once

#include "File.h"

namespace mfc {

// The document reads or writes the file itself; the archive only tells which.
class Archive {
public:
    enum Mode { load, store };

    Archive(File& file, Mode mode) : mFile(file), mMode(mode) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return mMode == load; }
    bool IsStoring() const { return mMode == store; }
    File& GetFile() const { return mFile; }

private:
    File& mFile;
    Mode mMode;
};

} // namespace mfc
