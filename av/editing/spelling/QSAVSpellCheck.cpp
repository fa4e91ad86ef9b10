// The spell check of script text: the text-level check over one attached text, with the document's spelling data.
#include "QSAVSpellCheck.h"

#include "CharClass.h"
#include "QSSpellCheckService.h"
#include "QSStringUtils.h"
#include "QSTextInterface.h"

// Answers the base check's questions about words, ranges and characters from one attached text, so
// SetTextObject has to come before any check that should find something. Until then, or after a
// detach, the answers are a default word, a default range and '\0'. The two free functions work on
// plain strings and share no state with the class.
QSAVSpellCheck::QSAVSpellCheck(QSSpellCheckDocData* data) { SetSpellingData(data); }

QSAVSpellCheck::~QSAVSpellCheck() = default;

void QSAVSpellCheck::SetTextObject(QSTextInterface* text)
{
    mText = text;
    // Text and scanner are replaced together, so words never come from a text attached earlier.
    mScanner = text ? std::make_unique<QSSpellWordScanner>(*text) : nullptr;
}

void QSAVSpellCheck::GetWordAt(QSSpellWord& word, std::int32_t offset)
{
    if (!mScanner) {
        word = QSSpellWord();
        return;
    }
    mScanner->GetWordAt(word, offset);
}

void QSAVSpellCheck::ResolveRange(QSGenericRange<int>& resolved, const QSRangeSpec& range)
{
    resolved = mText ? mText->ResolveRange(range) : QSGenericRange<int>();
}

char QSAVSpellCheck::GetCharAt(std::int32_t offset) { return mText ? GetTextCharacterAt(*mText, offset) : '\0'; }

std::string ReplacementInStoredCase(const std::string& replacement, const std::string& stored, const std::string& shown)
{
    std::string lower = replacement;
    MakeLower(lower);
    std::string upper = replacement;
    MakeUpper(upper);
    // The empty test also guards the compare from position 1 and the write to lower[0] below.
    if (stored == shown || replacement != upper || stored.empty() || replacement.empty())
        return replacement;
    std::string storedLower = stored;
    MakeLower(storedLower);
    if (stored == storedLower)
        return lower;
    // Only the letters after the first are compared: stored "Teh" shown as "TEH" turns "THE" into
    // "The", while "tEh" fits neither pattern and keeps "THE".
    if (stored.compare(1, std::string::npos, storedLower, 1) == 0) {
        lower[0] = replacement[0];
        return lower;
    }
    return replacement;
}

std::vector<std::string> GetSpellingSuggestions(const std::string& word, std::int32_t status)
{
    // An empty word has no first letter to raise, so it goes to the service instead.
    if (status == QSSpellProblem::kCapitalization && !word.empty()) {
        std::string capital = word;
        capital[0] = cp1252::ToUpper(capital[0]);
        return {capital};
    }
    return QSSpellCheckService::Instance().GetSuggestions(word);
}
