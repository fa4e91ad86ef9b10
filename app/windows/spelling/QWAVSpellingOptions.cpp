// Reading and applying the spelling options.
#include "QWAVSpellingOptions.h"

#include "QSSpellCheckEngineImp.h"

// Copies the three spelling switches from the engine into a plain struct and back, so that they
// can be edited apart from it. Apply sets the language last, when the switches already have their
// new values.
QWAVSpellingOptions QWAVSpellingOptions::Read(const QSSpellCheckEngineImp& engine)
{
    QWAVSpellingOptions options;
    options.checkCapitalization = engine.IsCheckCapitalizationOn();
    options.checkRepeatedWords = engine.IsCheckRepeatedWordsOn();
    options.automaticSpellChecking = engine.IsAutomaticSpellCheckingOn();
    return options;
}

void QWAVSpellingOptions::Apply(QSSpellCheckEngineImp& engine, const std::string& language) const
{
    engine.SetCheckCapitalization(checkCapitalization);
    engine.SetCheckRepeatedWords(checkRepeatedWords);
    engine.SetAutomaticSpellChecking(automaticSpellChecking);
    if (!language.empty())
        engine.SetSpellingLanguage(language);
}
