// The spell check of script text: the text-level check over one attached text, with the document's spelling data.
#pragma once

#include "QSSpellCheck.h"

#include <memory>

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
