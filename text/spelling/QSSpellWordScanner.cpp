// Cuts a text into the words the spelling engine checks, and reads off the text before a word where its sentence starts.
#include "QSSpellWordScanner.h"

#include "CharClass.h"
#include "QSSentenceRangeSpec.h"
#include "QSTextInterface.h"

#include <algorithm>

namespace {

constexpr char kCurlyApostrophe = '\x92';

// An apostrophe or a hyphen joins the letters on both sides into one word.
bool IsJoiner(char c) { return c == '\'' || c == kCurlyApostrophe || c == '-'; }

bool EndsParagraph(char c) { return c == '\r' || c == '\n'; }

} // namespace

QSSpellWordScanner::QSSpellWordScanner(QSTextInterface& text) : mText(text) {}

bool QSSpellWordScanner::IsWordCharacter(char c) { return cp1252::IsAlphaNumeric(c); }

void QSSpellWordScanner::GetWordAt(QSSpellWord& word, std::int32_t offset)
{
    const std::int32_t length = mText.GetLength();
    std::int32_t at = std::clamp(offset, 0, length);
    auto charAt = [&](std::int32_t position) { return GetTextCharacterAt(mText, position); };

    while (at < length && !IsWordCharacter(charAt(at)))
        ++at;
    word = QSSpellWord();
    word.start = at;
    word.end = at;
    if (at >= length)
        return;
    word.found = true;
    while (word.word.size() < kMaxWordLength && at < length) {
        const char c = charAt(at);
        const bool joins = IsJoiner(c) && at + 1 < length && IsWordCharacter(charAt(at + 1));
        if (!IsWordCharacter(c) && !joins)
            break;
        word.word.push_back(c);
        ++at;
    }
    word.end = at;
}

// Back from the word over what is not a word: a paragraph's start or a
// sentence mark makes it a sentence start; reaching the word before it first
// does not. Closing quotes, brackets and blanks between the mark and the
// word change nothing. Reaching the text's start gives the leading context.
QSSpellWordContext GetSpellWordContext(const std::function<char(std::int32_t)>& charAt, std::int32_t start,
                                       const QSSpellWordContext& atTextStart)
{
    QSSpellWordContext context;
    for (std::int32_t at = start - 1; at >= 0; --at) {
        const char c = charAt(at);
        if (QSSpellWordScanner::IsWordCharacter(c))
            return context;
        if (EndsParagraph(c)) {
            context.sentenceStart = true;
            return context;
        }
        if (QSSentenceRangeSpec::EndsSentence(c)) {
            context.sentenceStart = true;
            context.afterExclamationOrQuestion = c != '.';
            return context;
        }
    }
    return atTextStart;
}

QSSpellWordContext GetSpellWordContextAfter(const std::string& before)
{
    const auto charAt = [&before](std::int32_t at) { return before[static_cast<std::size_t>(at)]; };
    return GetSpellWordContext(charAt, static_cast<std::int32_t>(before.size()));
}
