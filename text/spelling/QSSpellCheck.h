// The core of a spell-check run: finds the next spelling problem in a range and drops the ones the options and spelling data suppress.
#pragma once

#include "QSGenericRange.h"
#include "QSNotificationCenter.h"
#include "QSSpellWordScanner.h"

#include <cstdint>
#include <functional>
#include <limits>

class QSRangeSpec;
class QSSpellCheckDocData;

struct QSSpellProblem {
    enum Status : std::int32_t { kMisspelled = 0, kRepeatedWord = 1, kCapitalization = 2, kNone = 3 };

    std::int32_t status = kNone;
    std::int32_t start = std::numeric_limits<std::int32_t>::max();
    std::int32_t end = 0;
};

// A check over one text, which a subclass reaches: its words, its characters and
// its range specifiers. The spelling data is borrowed and may be none.
class QSSpellCheck {
public:
    QSSpellCheck() = default;
    QSSpellCheck(const QSSpellCheck&) = delete;
    QSSpellCheck& operator=(const QSSpellCheck&) = delete;
    virtual ~QSSpellCheck();

    // Called once the engine's ignore list holds the spelling data's words.
    virtual void AfterCacheUpdate(const QSRangeSpec& range, std::int32_t value) = 0;
    virtual void GetWordAt(QSSpellWord& word, std::int32_t offset) = 0;
    virtual void ResolveRange(QSGenericRange<int>& resolved, const QSRangeSpec& range) = 0;
    // The character at the offset as the text shows it; the suppression rules look behind a word.
    virtual char GetCharAt(std::int32_t offset) = 0;
    // Posts "Update Spelling Cache" on the check's own centre and hands the data's words to the ignore list.
    virtual void RequestCacheUpdate();

    // Status 3 (start at the largest offset, end 0) when the range holds no problem to report.
    QSSpellProblem FindNextProblem(const QSRangeSpec& range);
    // Every word of the range in order, with its problem or status 3; one
    // context runs across the words, so a word is judged in its sentence.
    // The walk stops when visit answers false. Without spelling it visits nothing.
    void CheckWords(const QSRangeSpec& range, const std::function<bool(const QSSpellProblem& word)>& visit);
    bool IsProblemToSkip(const QSSpellProblem& problem);

    // What the text's first words take from the text before it: a piece of a
    // paragraph is checked in the sentence the paragraph's earlier text left
    // open. By default the text starts its paragraph.
    void SetLeadingContext(const QSSpellWordContext& context) { mLeading = context; }

    QSNotificationCenter& GetNotificationCenter() { return mCenter; }
    void SetSpellingData(QSSpellCheckDocData* data) { mData = data; }
    QSSpellCheckDocData* GetSpellingData() const { return mData; }

private:
    bool IsIgnoredRange(const QSSpellProblem& problem) const;
    bool FollowsParenthesisOrEllipsis(std::int32_t start);
    bool FollowsBreakOrPunctuation(std::int32_t start);

    QSNotificationCenter mCenter;
    QSSpellCheckDocData* mData = nullptr;
    QSSpellWordContext mLeading = kParagraphStartContext;
};
