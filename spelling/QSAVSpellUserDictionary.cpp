// The user dictionary as the editing layer reaches it: learning a word of the spelling language.
#include "QSAVSpellUserDictionary.h"

#include "QSSpellCheckService.h"
#include "QSUserDictionary.h"

bool QSAVSpellUserDictionary::IsSpellingAvailable() { return QSSpellCheckService::Instance().IsSpellingAvailable(); }

void QSAVSpellUserDictionary::AddWord(const std::string& word)
{
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    if (word.empty() || !service.IsSpellingAvailable())
        return;
    if (QSUserDictionary* dictionary = service.GetUserDictionary())
        dictionary->AddWord(word);
}
