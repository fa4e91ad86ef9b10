// The spelling dialogs' tests: the engine on the machine's en-US dictionary, and a session double over a list of words.
#pragma once

#include "../../../spelling/SpellingTestFixture.h"
#include "QSSpellCheckInterface.h"
#include "QSUserDictionary.h"

#include <string>
#include <vector>

namespace spellingdialogtest {

// The real engine with the installed English dictionaries (the fixture's
// languages for the tests that choose between two).
class InstalledSpellingTest : public SpellingTest {
protected:
    void SetUp() override
    {
        SpellingTest::SetUp();
        UseInstalledDictionaries();
        ASSERT_TRUE(Engine().IsSpellingAvailable()) << "hunspell-en-us is needed";
    }
};

// A script of words and a selection over them, walked as the session walks a
// script: a search checks from the selection when it holds words, else from
// the caret, with the words before it as context; the problem found is selected.
class ScriptedSession : public QSSpellCheckInterface {
public:
    ScriptedSession(QSSpellCheckEngineImp& engine, std::vector<std::string> script)
        : words(std::move(script)), mEngine(engine)
    {
    }

    void SkipWord() override
    {
        ++skips;
        selStart = selEnd;
    }
    void SkipAll(const std::string& word) override
    {
        mEngine.IgnoreWord(word);
        SkipWord();
    }
    void ReplaceWord(const std::string& replacement, const std::string& word) override
    {
        replaced.push_back({word, replacement});
        if (selEnd != selStart + 1 || words[selStart] != mResult.word)
            return;
        if (replacement.empty()) {
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(selStart));
            selEnd = selStart;
        } else {
            words[selStart] = replacement;
        }
    }
    void ReplaceAll(const std::string& word, const std::string& replacement) override
    {
        replacedAll.push_back({word, replacement});
        for (std::string& w : words) {
            if (w == mResult.word)
                w = replacement;
        }
    }
    void AddToUserDictionary(const std::string&) override
    {
        if (QSUserDictionary* dictionary = mEngine.GetUserDictionary())
            dictionary->AddWord(mResult.word);
    }
    bool IsUserDictionaryAvailable() override { return dictionaryAvailable && mEngine.IsUserDictionaryAvailable(); }
    void Restart() override { ++restarts; }
    QSAVSpellResult FindNextProblem() override
    {
        const std::size_t from = selEnd > selStart ? selStart : selEnd;
        mResult = QSAVSpellResult();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int status = mEngine.CheckWord(words[i], ContextOf(i));
            if (i < from || status == QSAVSpellResult::kNoProblem)
                continue;
            mResult.status = status;
            mResult.word = words[i];
            mResult.suggestions = mEngine.GetSuggestions(words[i]);
            selStart = i;
            selEnd = i + 1;
            return mResult;
        }
        selStart = selEnd = words.size();
        return mResult;
    }

    // The script's first word starts a sentence, and so does a word after one ending in a sentence mark.
    QSSpellWordContext ContextOf(std::size_t i) const
    {
        QSSpellWordContext context;
        context.startOfText = i == 0;
        const char mark = i == 0 || words[i - 1].empty() ? '.' : words[i - 1].back();
        context.sentenceStart = i == 0 || mark == '.' || mark == '!' || mark == '?';
        context.afterExclamationOrQuestion = i > 0 && (mark == '!' || mark == '?');
        return context;
    }

    // The writer clicks into the script: the caret stands before word i.
    void PutCaret(std::size_t i) { selStart = selEnd = i; }
    std::string Selected() const { return selEnd == selStart + 1 ? words[selStart] : std::string(); }

    struct Replacement {
        std::string word;
        std::string replacement;
        bool operator==(const Replacement&) const = default;
    };

    std::vector<std::string> words;
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
    bool dictionaryAvailable = true;
    int restarts = 0;
    int skips = 0;
    std::vector<Replacement> replaced;
    std::vector<Replacement> replacedAll;

private:
    QSSpellCheckEngineImp& mEngine;
    QSAVSpellResult mResult;
};

} // namespace spellingdialogtest
