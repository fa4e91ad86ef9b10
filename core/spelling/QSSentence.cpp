// Ranges of a sentence, whole and without its trailing blanks.
#include "QSSentence.h"

#include <utility>

// Pairs a sentence's text with its document offset, from which both ranges are computed on
// request.
QSSentence::QSSentence(std::string text, std::int32_t start) : mText(std::move(text)), mStart(start) {}

QSSentence::~QSSentence() = default;

QSGenericRange<int> QSSentence::GetRange() const
{
    return {mStart, mStart + static_cast<int>(mText.size())};
}

QSGenericRange<int> QSSentence::GetTrimmedRange() const
{
    const std::size_t last = mText.find_last_not_of(" \r");
    // For "Hi. \r" at 10, last is 2 and kept 3, giving 10 to 13; a text of blanks alone gives an
    // empty range at the start.
    const std::size_t kept = last == std::string::npos ? 0 : last + 1;
    return {mStart, mStart + static_cast<int>(kept)};
}
