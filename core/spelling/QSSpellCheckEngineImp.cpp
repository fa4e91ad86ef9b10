// The spelling engine object's options, their stored form and the language preferences.
#include "QSSpellCheckEngineImp.h"

#include "QSAtExit.h"
#include "QSIStream.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSOStream.h"
#include "QSPreference.h"
#include "QSPrefsDataStore.h"
#include "QSSpellingFolders.h"
#include "QSStringResource.h"

#include <algorithm>

namespace {

// Keeps three spelling switches and two language choices, by two different routes. The switches
// live in the object: the constructor reads them from the data store and the destructor writes
// them back, so a change reaches the store only at the end. The languages are not cached; each
// query reads the preference afresh, and a change is written at once between Close and Open.
// Changes to the switches or the spelling language are announced by a notification, those to the
// thesaurus language are not.
constexpr char kSpellingOptionsTag[] = "SpeL";
constexpr char kSpellingLanguagePref[] = "Spelling Language";
constexpr char kThesaurusLanguagePref[] = "Thesaurus Language";
constexpr int kDefaultLanguageString = 65009;  // "English (United States)"

std::string StoredLanguage(const char* preference)
{
    std::string language = QSStringResource(kDefaultLanguageString).GetText();
    // The read leaves the text alone when nothing is stored, so the default must be in place
    // before it.
    QSPreference().ReadString(preference, language);
    return language;
}

} // namespace

QSSpellCheckEngineImp::QSSpellCheckEngineImp()
{
    QSAtExit::Register(this, [this] { delete this; });
    // Set before the read because a stored value may lack some of the switches, which then keep
    // these values.
    SetDefaultOptions();
    if (!TryReadStoredObject(*this, kSpellingOptionsTag))
        SetDefaultOptions();
}

QSSpellCheckEngineImp::~QSSpellCheckEngineImp()
{
    // Takes back the exit registration first, so an engine deleted earlier is not deleted a second
    // time at exit.
    QSAtExit::Withdraw(this);
    if (QSPrefsDataStore* store = QSPrefsDataStore::GetInstance()) {
        // Nothing may escape a destructor: an exception leaving it would end the program.
        try {
            store->WriteObject(*this, kSpellingOptionsTag);
        } catch (...) {
            // Shut-down goes on: the options of this run are lost, the old value stays.
        }
    }
}

void QSSpellCheckEngineImp::SetDefaultOptions()
{
    mAutomaticSpellChecking = true;
    mCheckRepeatedWords = true;
    mCheckCapitalization = true;
}

void QSSpellCheckEngineImp::ReadFromStream(QSIStream& stream)
{
    std::string unused;
    // The leading text carries no option but must be consumed, or the flags after it would be read
    // from the wrong place.
    stream.ReadString(unused);
    stream.ReadBool(mCheckCapitalization);
    stream.ReadBool(mCheckRepeatedWords);
    stream.ReadBool(mAutomaticSpellChecking);
}

void QSSpellCheckEngineImp::WriteToStream(QSOStream& stream) const
{
    // Holds the place of the text that ReadFromStream skips; the order of the flags must match
    // there too.
    stream.WriteString(std::string());
    stream.WriteBool(mCheckCapitalization);
    stream.WriteBool(mCheckRepeatedWords);
    stream.WriteBool(mAutomaticSpellChecking);
}

void QSSpellCheckEngineImp::SetAutomaticSpellChecking(bool on)
{
    mAutomaticSpellChecking = on;
    PostSpellingOptionsChanged();
}

void QSSpellCheckEngineImp::SetCheckRepeatedWords(bool on)
{
    mCheckRepeatedWords = on;
    PostSpellingOptionsChanged();
}

void QSSpellCheckEngineImp::SetCheckCapitalization(bool on)
{
    mCheckCapitalization = on;
    PostSpellingOptionsChanged();
}

std::string QSSpellCheckEngineImp::GetSpellingLanguage() const
{
    return StoredLanguage(kSpellingLanguagePref);
}

bool QSSpellCheckEngineImp::SetSpellingLanguage(const std::string& name)
{
    const auto installed = ListLanguageFolders();
    // The name must match a folder name exactly, letter case included, and the test precedes Close
    // so that a refusal leaves the engine running.
    if (std::find(installed.begin(), installed.end(), name) == installed.end())
        return false;
    Close();
    QSPreference().WriteString(kSpellingLanguagePref, name);
    Open();
    PostSpellingOptionsChanged();
    return true;
}

std::string QSSpellCheckEngineImp::GetThesaurusLanguage()
{
    const std::set<std::string> installed = ListLanguages();
    const std::string language = StoredLanguage(kThesaurusLanguagePref);
    // With "French" and "German" installed and "Dutch" stored, the answer is "French", the first
    // in the set's sorted order; the preference itself is not rewritten. With none installed the
    // stored name is returned.
    if (!installed.empty() && installed.count(language) == 0)
        return *installed.begin();
    return language;
}

void QSSpellCheckEngineImp::SetThesaurusLanguage(const std::string& name)
{
    if (name == GetThesaurusLanguage())
        return;
    Close();
    QSPreference().WriteString(kThesaurusLanguagePref, name);
    Open();
}

void PostSpellingOptionsChanged()
{
    QSNotificationCenter::GetCenter().PostByName(kSpellingOptionsChangedNotification, nullptr);
}
