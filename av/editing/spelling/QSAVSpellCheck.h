// The spell check of script text: the text-level check over one attached text, with the document's spelling data.
#pragma once

#include "QSSpellCheck.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSTextInterface;
class QSSpellWordScanner;

// Used by the idle speller of a document and by the spell-check session.
// Words come from the attached text as it is shown; without a text there
// are no words and no ranges.
class QSAVSpellCheck : public QSSpellCheck {
public:
    // The spelling data is borrowed and may be none.
    explicit QSAVSpellCheck(QSSpellCheckDocData* data);
    ~QSAVSpellCheck() override;

    void AfterCacheUpdate(const QSRangeSpec&, std::int32_t) override {}
    void GetWordAt(QSSpellWord& word, std::int32_t offset) override;
    void ResolveRange(QSGenericRange<int>& resolved, const QSRangeSpec& range) override;
    char GetCharAt(std::int32_t offset) override;

    // Attaches the text to check (not owned); none detaches.
    void SetTextObject(QSTextInterface* text);

private:
    QSTextInterface* mText = nullptr;
    std::unique_ptr<QSSpellWordScanner> mScanner;
};

// A replacement for a word that its element shows in capitals comes in
// capitals (the suggestions are for the shown word); stored so, it would
// stay in capitals under any other format. Such a replacement takes the case
// the word was typed in: all lower case, or a capital and lower case. A
// replacement with lower-case letters, or for a word shown as stored, is the
// writer's own choice and stays as it is.
std::string ReplacementInStoredCase(const std::string& replacement, const std::string& stored, const std::string& shown);

// The corrections to offer for a word the check flagged with the status. A
// word that only wants a capital is spelt right: the dictionary's near misses
// ("them" for "then") would put another word into the script, so the word
// with a capital is the one correction.
std::vector<std::string> GetSpellingSuggestions(const std::string& word, std::int32_t status);
