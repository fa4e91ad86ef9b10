// The spell check of script text: the text-level check over one attached text, with the document's spelling data.
#include "QSAVSpellCheck.h"

#include "QSTextInterface.h"

QSAVSpellCheck::QSAVSpellCheck(QSSpellCheckDocData* data) { SetSpellingData(data); }

QSAVSpellCheck::~QSAVSpellCheck() = default;

void QSAVSpellCheck::SetTextObject(QSTextInterface* text)
{
    mText = text;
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
