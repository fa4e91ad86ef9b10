// The spelling engine made over the platform services, with the fixture languages or the installed ones.
#pragma once

#include "DictionaryFixtures.h"
#include "PlatformTestEnvironment.h"
#include "QSProxSpellCheckEngine.h"
#include "QWPlatformServices.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

inline constexpr char kDefaultLanguage[] = "English (United States)";

// Where a word stands, as the text-level check reads it off the text.
inline constexpr QSSpellWordContext kFirst{true, true, false};  // a paragraph's first word
inline constexpr QSSpellWordContext kMid{};                      // inside a sentence
inline constexpr QSSpellWordContext kAfterFullStop{false, true, false};
inline constexpr QSSpellWordContext kAfterMark{false, true, true};  // after "!" or "?"
// A range checked by itself that starts inside a sentence, as the Spelling
// dialog's next search after a word does.
inline constexpr QSSpellWordContext kRangeInSentence{true, false, false};
inline constexpr char kSecondLanguage[] = "Second Language";

// Fixture languages: the default one with dictionary and thesaurus, a second
// with a dictionary only. Installed() uses the machine's dictionaries instead.
class SpellingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestFolders();
        QDir(QString::fromStdString(SpellingRoot())).removeRecursively();
        testsupport::WriteFixtureLanguage(SpellingRoot() + kDefaultLanguage + "/");
        testsupport::WriteFixtureDictionary(SpellingRoot() + kSecondLanguage + "/", "yy_YY");
        ::setenv("TAVRIN_AV_SPELLING", SpellingRoot().c_str(), 1);
        mServices = std::make_unique<QWPlatformServices>();
    }

    void TearDown() override
    {
        delete mEngine;
        mServices.reset();
        ::unsetenv("TAVRIN_AV_SPELLING");
    }

    void UseInstalledDictionaries() { ::unsetenv("TAVRIN_AV_SPELLING"); }

    QSProxSpellCheckEngine& Engine()
    {
        if (!mEngine) {
            mEngine = new QSProxSpellCheckEngine;
            mEngine->Open();
        }
        return *mEngine;
    }

    static std::string SpellingRoot() { return TestFolders().root + "spelling/"; }
    static std::string UserDictionaryPath(const std::string& language)
    {
        return TestFolders().root + "home/.local/share/Tavrin/Tavrin AV 2/" + language + "/User Dictionary.qsdct";
    }

private:
    std::unique_ptr<QWPlatformServices> mServices;
    QSProxSpellCheckEngine* mEngine = nullptr;
};
