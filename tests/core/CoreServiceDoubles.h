// Test doubles of the platform services the core framework calls.
#pragma once

#include "DialogFactoryDouble.h"
#include "QSDialogFactory.h"
#include "QSProgressUpdater.h"
#include "QSStringListSource.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Files of a pretend "Resources" folder, listed in insertion order.
class FakeStringListSource : public QSStringListSource {
public:
    // A name added twice is listed twice, while the map keeps only the lines of the last call.
    void AddFile(const std::string& name, std::vector<std::string> lines) {
        mOrder.push_back(name);
        mFiles[name] = std::move(lines);
    }
    // Puts the name in the listing but not in the map, so ListFiles shows the file and ReadLines
    // returns false for it.
    void AddUnreadableFile(const std::string& name) { mOrder.push_back(name); }
    void SetFolderMissing(bool missing) { mFolderMissing = missing; }

    std::vector<std::string> ListFiles() override {
        if (mFolderMissing)
            throw std::runtime_error("no Resources folder");
        return mOrder;
    }
    bool ReadLines(const std::string& fileName, std::vector<std::string>& lines) override {
        const auto found = mFiles.find(fileName);
        if (found == mFiles.end())
            return false;
        // Replaces whatever the caller's vector held; when the file is not found the vector stays
        // as it was.
        lines = found->second;
        return true;
    }

private:
    std::vector<std::string> mOrder;
    std::map<std::string, std::vector<std::string>> mFiles;
    // Only ListFiles looks at this flag, so ReadLines still finds files that were added.
    bool mFolderMissing = false;
};

