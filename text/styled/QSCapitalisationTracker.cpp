// Capitalises the first letter typed at a sentence start, leaving the words after abbreviations alone.
#include "QSCapitalisationTracker.h"

#include "CharClass.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSStringHelpers.h"
#include "QSStringResourceMgr.h"

#include <algorithm>

namespace {

// Turns the first lower-case letter of a paragraph or sentence into a capital by changing the key
// event in place. See takes each key with the selection and paragraph, and sends keys that follow
// directly on one another to Step, a state machine over sentence marks and blanks. mExpected tells
// whether a key is in sequence, and mTyped keeps the recent characters so that IsAbbreviation can
// look at the word before a period. The abbreviation list is shared by all trackers and filled by
// a constructor that finds it empty.
std::vector<std::string>& Abbreviations()
{
    static std::vector<std::string> list;
    return list;
}

constexpr std::int32_t kAbbreviationString = 52;
// Typed text shorter than this after a period counts as an abbreviation.
constexpr std::size_t kShortestSentenceEnd = 5;

// The states after the sentence terminators typed so far.
enum State : std::int32_t {
    kWriting = 0,
    kAfterMark = 1,         // "!" or "?"
    kAfterPeriod = 2,
    kBlankAfterMark = 3,    // a sentence has ended: the next letter is a capital
    kAfterTwoPeriods = 4,
    kBlankAfterPeriod = 6,  // a capital unless the word before was an abbreviation
};

// The key with a capital in place of its lower-case letter.
void Capitalise(QSKeyEvent& event)
{
    const QSKey key = event.GetKey();
    const char upper = cp1252::ToUpper(static_cast<char>(key.GetCharacter()));
    event = QSKeyEvent(event.IsControlDown(), event.IsAltDown(), event.IsShiftDown(), event.GetTime(),
                       QSKey(upper, key.GetPlatformKey()));
}

} // namespace

QSCapitalisationTracker::QSCapitalisationTracker()
{
    if (Abbreviations().empty())
        FillAbbreviations(GetResourceString(QSStringResID{"Core", kAbbreviationString}));
}

const std::vector<std::string>& QSCapitalisationTracker::GetAbbreviations() { return Abbreviations(); }

void QSCapitalisationTracker::FillAbbreviations(const std::string& text)
{
    std::vector<std::string>& list = Abbreviations();
    if (!list.empty())
        return;
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        const QSGenericRange<int> word = GetWordRange(text, at, true);
        if (word.end <= word.start)
            break;
        const std::string entry = text.substr(static_cast<std::size_t>(word.start),
                                              static_cast<std::size_t>(word.end - word.start));
        if (std::find(list.begin(), list.end(), entry) == list.end())
            list.push_back(entry);
        // The search resumes two characters past the word: after a word at 0 to 2 it goes on at 4.
        at = word.end + 2;
    }
}

bool QSCapitalisationTracker::IsAbbreviation() const
{
    if (mTyped.size() < kShortestSentenceEnd)
        return true;
    // See has already added the new letter, so after a word, a period and a blank, size minus 4 is
    // the word's last character: "etc. a" has 6 characters and gives 2, the "c". The size test
    // above keeps the offset at 1 or more.
    const QSGenericRange<int> word = GetWordRange(mTyped, static_cast<std::int32_t>(mTyped.size()) - 4, true);
    const std::string last = mTyped.substr(static_cast<std::size_t>(word.start),
                                           static_cast<std::size_t>(word.end - word.start));
    for (const std::string& entry : Abbreviations())
        if (CompareCaseInsensitive(last, entry) == 0)
            return true;
    return false;
}

// One typed character in sequence: the next state, and whether the character becomes a capital.
char QSCapitalisationTracker::Step(char c)
{
    const bool blank = c == ' ';
    const bool lower = cp1252::IsLower(c);
    auto reset = [this](std::int32_t state) {
        mState = state;
        mTyped.clear();
    };
    switch (mState) {
    case kWriting:
        if (c == '!' || c == '?')
            mState = kAfterMark;
        else if (c == '.')
            mState = kAfterPeriod;
        break;
    case kAfterMark:
        // Other characters, such as a closing quote, leave the state waiting for the blank.
        if (blank)
            mState = kBlankAfterMark;
        break;
    case kAfterPeriod:
        if (blank)
            mState = kBlankAfterPeriod;
        else if (c == '.')
            mState = kAfterTwoPeriods;
        break;
    case kBlankAfterMark:
        if (blank)
            break;
        reset(kWriting);
        return lower ? cp1252::ToUpper(c) : c;
    case kAfterTwoPeriods:
        // A third period makes an ellipsis, which ends no sentence here: in "wait... so" the "s"
        // stays small.
        if (c == '.')
            reset(kWriting);
        else if (blank)
            mState = kBlankAfterPeriod;
        else
            mState = kWriting;
        break;
    case kBlankAfterPeriod:
        // A second blank counts as a sentence end without the abbreviation test, so even after
        // "etc." the next letter becomes a capital.
        if (blank) {
            mState = kBlankAfterMark;
            break;
        }
        {
            // Must be asked before reset, which clears the mTyped that IsAbbreviation reads.
            const bool capital = lower && !IsAbbreviation();
            reset(kWriting);
            return capital ? cp1252::ToUpper(c) : c;
        }
    default:
        break;
    }
    return c;
}

void QSCapitalisationTracker::See(QSKeyEvent& event, const QSGenericRange<int>& selection,
                                  const QSGenericRange<int>& paragraph)
{
    char c = static_cast<char>(event.GetKey().GetCharacter());
    const std::int32_t s = selection.start;
    if (paragraph.start == selection.end) {
        // The caret begins a paragraph.
        if (cp1252::IsLower(c)) {
            Capitalise(event);
            c = cp1252::ToUpper(c);
        }
        mState = kWriting;
        mTyped.clear();
        // The increment below then goes one past s, so this key takes the restart path and not
        // Step.
        mExpected = s;
    }
    ++mExpected;
    // In sequence means one past the last key's offset: after a key at 7 the next must come at 8.
    // Otherwise, say after a click elsewhere, the typed text is forgotten and the state starts
    // over from this character alone.
    if (mExpected == s) {
        mTyped.push_back(c);
        const char typed = Step(c);
        if (typed != c)
            Capitalise(event);
        return;
    }
    mTyped.clear();
    mState = kWriting;
    if (c == '!' || c == '?') {
        mState = kAfterMark;
        mTyped.push_back(c);
    } else if (c == '.') {
        mState = kAfterPeriod;
    }
    mExpected = s;
}
