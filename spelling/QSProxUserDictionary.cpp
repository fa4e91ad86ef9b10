// The user dictionary over the linguistic layer's word file.
#include "QSProxUserDictionary.h"

#include "QSLexiconText.h"
#include "UserWordFile.h"
#include "WordList.h"

// Keeps the user's words in a word file in the lexicon's character set, converting them on the way
// in and back on the way out. Opening may leave mFile null; the methods then return early with
// false or nothing. SetWords is built on the others, removing what is held and then passing each
// new word through AddWord.
QSProxUserDictionary::QSProxUserDictionary(const std::string& folderPath, std::int32_t languageCode)
    : mFile(linguistic::UserWordFile::Open(folderPath + kUserDictionaryFileName,
                                           static_cast<linguistic::Charset>(languageCode))),
      mLanguageCode(languageCode)
{
}

QSProxUserDictionary::~QSProxUserDictionary() = default;

bool QSProxUserDictionary::AddWord(const std::string& word)
{
    if (!mFile)
        return false;
    // Trimmed in the same way as Verify trims the word it checks, so the stored form is the one
    // looked up.
    return mFile->Add(linguistic::TrimListWord(ConvertToLexiconText(word, mLanguageCode)));
}

bool QSProxUserDictionary::RemoveWord(const std::string& word)
{
    return mFile && mFile->Remove(ConvertToLexiconText(word, mLanguageCode));
}

std::vector<std::string> QSProxUserDictionary::GetWords()
{
    std::vector<std::string> words;
    if (!mFile)
        return words;
    for (const std::string& word : mFile->GetWords())
        words.push_back(ConvertFromLexiconText(word, mLanguageCode));
    return words;
}

void QSProxUserDictionary::SetWords(const std::vector<std::string>& words)
{
    if (!mFile)
        return;
    for (const std::string& held : mFile->GetWords()) {
        if (!mFile->Remove(held))
            return;
    }
    for (const std::string& word : words)
        AddWord(word);
}
