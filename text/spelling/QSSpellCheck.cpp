// The core of a spell-check run: finds the next spelling problem in a range and drops the ones the options and spelling data suppress.
#include "QSSpellCheck.h"

#include "QSDecimalText.h"
#include "QSGlobalRangeSpecs.h"
#include "QSNotificationNames.h"
#include "QSRangeSpec.h"
#include "QSSpellCheckDocData.h"
#include "QSSpellCheckService.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The C library's class of a single-byte character; bytes above 127 are in none of it.
bool IsLetterOrDigit(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 128 && std::isalnum(byte);
}

bool IsEllipsisFiller(char c)
{
    return c == '.' || c == '\t' || c == '\r' || c == ' ';
}

constexpr std::int32_t kEllipsisLookBehind = 9;
constexpr std::int32_t kPunctuationLookBehind = 3;

} // namespace

QSSpellCheck::~QSSpellCheck() = default;

void QSSpellCheck::RequestCacheUpdate()
{
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    if (!service.IsSpellingAvailable() || !mData)
        return;
    mCenter.PostByName(kUpdateSpellingCacheNotification, nullptr);
    for (const std::string& word : mData->GetWords())
        service.IgnoreWord(word);
    AfterCacheUpdate(QSGlobalRangeSpecs::Document(), 0);
}

QSSpellProblem QSSpellCheck::FindNextProblem(const QSRangeSpec& range)
{
    QSSpellProblem found;
    CheckWords(range, [&](const QSSpellProblem& word) {
        if (word.status == QSSpellProblem::kNone)
            return true;
        found = word;
        return false;
    });
    return found;
}

void QSSpellCheck::CheckWords(const QSRangeSpec& range, const std::function<bool(const QSSpellProblem& word)>& visit)
{
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    if (!service.IsSpellingAvailable())
        return;
    RequestCacheUpdate();
    QSGenericRange<int> resolved(0, 0);
    ResolveRange(resolved, range);
    const auto charAt = [this](std::int32_t offset) { return GetCharAt(offset); };
    bool first = true;
    std::int32_t at = resolved.start;
    while (at < resolved.end) {
        QSSpellWord word;
        GetWordAt(word, at);
        // A word the scan found only beyond the range is not the range's to check.
        if (!word.found || word.start >= resolved.end)
            break;
        if (!word.word.empty()) {
            QSSpellWordContext context = GetSpellWordContext(charAt, word.start, mLeading);
            context.startOfText = std::exchange(first, false);
            QSSpellProblem checked{service.CheckWord(word.word, context), word.start, word.end};
            if (checked.status != QSSpellProblem::kNone && IsProblemToSkip(checked))
                checked.status = QSSpellProblem::kNone;
            if (!visit(checked))
                return;
        }
        // Always forward, whatever a scanner answers.
        at = std::max(word.end, at + 1);
    }
}

bool QSSpellCheck::IsProblemToSkip(const QSSpellProblem& problem)
{
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    switch (problem.status) {
    case QSSpellProblem::kRepeatedWord:
        return !service.IsCheckRepeatedWordsOn() || IsIgnoredRange(problem) ||
               FollowsBreakOrPunctuation(problem.start);
    case QSSpellProblem::kCapitalization:
        return !service.IsCheckCapitalizationOn() || IsIgnoredRange(problem) ||
               FollowsParenthesisOrEllipsis(problem.start);
    default:
        return IsIgnoredRange(problem);
    }
}

bool QSSpellCheck::IsIgnoredRange(const QSSpellProblem& problem) const
{
    if (!mData)
        return false;
    const auto& ranges = mData->GetRanges().GetRanges();
    return std::any_of(ranges.begin(), ranges.end(), [&](const QSGenericRange<int>& range) {
        return range.start == problem.start && range.end == problem.end;
    });
}

// A sentence does not start after "(" or an ellipsis, so a lower-case word there is no fault.
bool QSSpellCheck::FollowsParenthesisOrEllipsis(std::int32_t start)
{
    if (start <= 0)
        return false;
    if (GetCharAt(start - 1) == '(')
        return true;
    int periods = 0;
    const std::int32_t stop = std::max(0, start - kEllipsisLookBehind);
    for (std::int32_t at = start - 1; at >= stop; --at) {
        const char c = GetCharAt(at);
        if (!IsEllipsisFiller(c))
            break;
        periods += c == '.';
    }
    return periods >= 2;
}

// "that, that" and a word repeated across a line break are written on purpose.
bool QSSpellCheck::FollowsBreakOrPunctuation(std::int32_t start)
{
    if (start <= 0)
        return false;
    const char before = GetCharAt(start - 1);
    if (before == '\r' || before == '\n')
        return true;
    const std::int32_t stop = std::max(0, start - kPunctuationLookBehind);
    for (std::int32_t at = start - 1; at >= stop; --at) {
        const char c = GetCharAt(at);
        if (!IsCSpace(c))
            return !IsLetterOrDigit(c);
    }
    return false;
}
