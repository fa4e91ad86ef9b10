// The user dictionary of the open spelling language, kept by the linguistic layer in "User Dictionary.qsdct".
#pragma once

#include "QSUserDictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linguistic {
class UserWordFile;
}

inline constexpr char kUserDictionaryFileName[] = "User Dictionary.qsdct";

class QSProxUserDictionary : public QSUserDictionary {
public:
    // Opens the file in the folder (a path ending with the separator), or
    // starts an empty dictionary whose file and folders are made by the first
    // word learned. Not available when the file exists but cannot be read.
    // Words cross to the lexicon's character set by the language code.
    QSProxUserDictionary(const std::string& folderPath, std::int32_t languageCode);
    ~QSProxUserDictionary() override;

    bool AddWord(const std::string& word) override;
    // Removes the words held when it was called, one by one, and stops at the
    // first that cannot be removed (the file could not be written); then adds
    // the given words.
    void SetWords(const std::vector<std::string>& words) override;
    std::vector<std::string> GetWords() override;
    bool RemoveWord(const std::string& word) override;
    bool IsAvailable() override { return mFile != nullptr; }

    // The words as the spelling check sees them; null when not available.
    const linguistic::UserWordFile* GetWordFile() const { return mFile.get(); }

private:
    std::unique_ptr<linguistic::UserWordFile> mFile;
    std::int32_t mLanguageCode;
};
