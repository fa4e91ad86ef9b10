// The spelling engine over Hunspell and MyThes through the linguistic layer.
#include "QSProxSpellCheckEngine.h"

#include "CheckContext.h"
#include "QSDirectoryFactory.h"
#include "QSException.h"
#include "QSProxUserDictionary.h"
#include "SpellDictionary.h"
#include "Thesaurus.h"
#include "UserWordFile.h"
#include "WordList.h"

#include <stdexcept>
#include <utility>

namespace {

// Longer words are not checked: no dictionary holds them and checking them
// costs more than it finds.
constexpr std::size_t kLongestCheckedWord = 100;

// The set sorts the converted words and merges those that become equal, so the order of the
// lexicon's list is not kept.
std::set<std::string> FromLexicon(const std::vector<std::string>& words, std::int32_t code)
{
    std::set<std::string> converted;
    for (const std::string& word : words)
        converted.insert(ConvertFromLexiconText(word, code));
    return converted;
}

// The user's dictionary folder of a language; empty when it cannot be made.
std::string UserDictionaryFolder(const std::string& language)
{
    try {
        return QSDirectoryFactory::Get().GetDictionaryUserFolder(language).GetPath();
    } catch (const QSException&) {
        return std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

} // namespace

// The open dictionaries of the spelling language.
struct QSProxSpellCheckEngine::Spelling {
    // The dictionary must not be null, because its character set is read at once; OpenDatabases
    // checks it before building this.
    Spelling(std::unique_ptr<linguistic::SpellDictionary> d, std::size_t ignoreCapacity)
        : dictionary(std::move(d)),
          languageCode(dictionary->GetCharset()),
          ignored(dictionary->GetCharset(), ignoreCapacity),
          context(dictionary->GetCharset())
    {
    }

    // Declared first because members are initialised in this order and the three below read the
    // character set through it; by then the constructor's argument has been moved from.
    std::unique_ptr<linguistic::SpellDictionary> dictionary;
    std::int32_t languageCode;
    // Holds trimmed words in the lexicon's character set, the form in which IgnoreWord adds them
    // and Verify looks them up. It goes with this object, so opening the dictionaries again starts
    // with an empty list.
    linguistic::WordList ignored;
    linguistic::CheckContext context;
};

QSProxSpellCheckEngine::QSProxSpellCheckEngine()
{
    QSSpellingLanguageSource::Install(&mLanguageSource);
    QSLexiconCharsetConverter::Install(&mConverter);
}

QSProxSpellCheckEngine::~QSProxSpellCheckEngine() { Close(); }

void QSProxSpellCheckEngine::Open()
{
    // Set before OpenDatabases, which sizes the new ignore list from it; places gained by
    // GrowIgnoreList thus last only until the next Open.
    mIgnoreCapacity = kIgnoreListStep;
    OpenDatabases();
    OpenThesaurus();
}

void QSProxSpellCheckEngine::Close()
{
    CloseSpelling();
    CloseThesaurus();
}

void QSProxSpellCheckEngine::OpenDatabases()
{
    // Closing first means that an early return below leaves spelling unavailable, not still
    // running on the dictionaries opened before.
    CloseSpelling();
    const std::string language = GetSpellingLanguage();
    const linguistic::LanguageCatalog catalog = InstalledLanguageCatalog();
    const linguistic::LanguageFiles* files = catalog.Find(language);
    if (!files || !files->HasSpelling())
        return;
    auto dictionary = linguistic::SpellDictionary::Open(files->affixFile, files->wordsFile);
    if (!dictionary)
        return;
    for (const std::string& extra : files->extraWordsFiles)
        dictionary->AddWordFile(extra);
    mSpelling = std::make_unique<Spelling>(std::move(dictionary), mIgnoreCapacity);
    // Without a folder only the user dictionary is missing: mSpelling is already set, and Verify
    // passes over a null user dictionary.
    if (const std::string folder = UserDictionaryFolder(language); !folder.empty())
        mUserDictionary = std::make_unique<QSProxUserDictionary>(folder, mSpelling->languageCode);
}

void QSProxSpellCheckEngine::CloseSpelling()
{
    mUserDictionary.reset();
    mSpelling.reset();
}

void QSProxSpellCheckEngine::OpenThesaurus()
{
    CloseThesaurus();
    const linguistic::LanguageCatalog catalog = InstalledLanguageCatalog();
    const linguistic::LanguageFiles* files = catalog.Find(GetThesaurusLanguage());
    if (!files || !files->HasThesaurus())
        return;
    mThesaurus = linguistic::Thesaurus::Open(files->thesaurusIndex, files->thesaurusData);
    // When nothing was opened the code stays at the -1 set by CloseThesaurus, and the look-ups
    // return before they would use it.
    if (mThesaurus)
        mThesaurusCode = mThesaurus->GetCharset();
}

void QSProxSpellCheckEngine::CloseThesaurus()
{
    mThesaurus.reset();
    mThesaurusCode = -1;
}

bool QSProxSpellCheckEngine::IsSpellingAvailable() { return mSpelling != nullptr; }

bool QSProxSpellCheckEngine::IsThesaurusAvailable() { return mThesaurus != nullptr; }

bool QSProxSpellCheckEngine::IsUserDictionaryAvailable() { return mUserDictionary && mUserDictionary->IsAvailable(); }

QSUserDictionary* QSProxSpellCheckEngine::GetUserDictionary() { return mUserDictionary.get(); }

// Takes a word already in the lexicon's character set and needs mSpelling to be set, which
// CheckWord makes sure of. The ignore list and the user dictionary are asked first, and the first
// one that accepts the word settles it.
bool QSProxSpellCheckEngine::Verify(const std::string& lexiconWord) const
{
    // The scanner keeps a sentence mark and apostrophes on a word; the lists
    // hold words without them.
    const std::string listForm = linguistic::TrimListWord(lexiconWord);
    if (mSpelling->ignored.Accepts(listForm))
        return true;
    if (mUserDictionary && mUserDictionary->GetWordFile() && mUserDictionary->GetWordFile()->Accepts(listForm))
        return true;
    // The word is tried as it came, so an entry that itself ends in a mark can match, and then
    // without its marks: for "end." the second try is "end". That try is skipped when trimming
    // changed nothing or left nothing.
    return mSpelling->dictionary->Check(lexiconWord) ||
           (!listForm.empty() && listForm != lexiconWord && mSpelling->dictionary->Check(listForm));
}

int QSProxSpellCheckEngine::CheckWord(const std::string& word, const QSSpellWordContext& context)
{
    if (!mSpelling)
        return kSpellNoProblem;
    // The context starts again before any word is turned away, so that what
    // came before a skipped word cannot make the next one a repeat.
    if (context.startOfText)
        mSpelling->context.StartText();
    // Measured on the word as passed in, before conversion: a size of 100 is still checked, 101 is
    // not.
    if (word.size() > kLongestCheckedWord) {
        mSpelling->context.Interrupt();
        return kSpellNoProblem;
    }
    // Unlike an over-long word, an empty one does not interrupt the context, so it does not part
    // the words on either side of it.
    if (word.empty())
        return kSpellNoProblem;

    const std::string lexiconWord = ConvertToLexiconText(word, mSpelling->languageCode);
    // Fed before the word is judged, so the context also learns of words that then turn out to be
    // misspelled or to hold digits.
    const unsigned fired = mSpelling->context.Feed(lexiconWord, context.sentenceStart);
    // The result is a set of flags. This test passes a word with a digit whatever else fired,
    // while the two comparisons further down take the whole value, so each reports its problem
    // only when that flag fired alone. Verify stands between them, so a misspelled word is
    // reported as such even if it is also a repeat.
    if (fired & linguistic::kFiredContainsDigit)
        return kSpellNoProblem;
    if (!Verify(lexiconWord))
        return kSpellMisspelled;
    if (fired == linguistic::kFiredCapitalization)
        return kSpellCapitalization;
    if (fired == linguistic::kFiredRepeatedWord && !context.afterExclamationOrQuestion)
        return kSpellRepeatedWord;
    return kSpellNoProblem;
}

std::vector<std::string> QSProxSpellCheckEngine::GetSuggestions(const std::string& word)
{
    std::vector<std::string> suggestions;
    if (!mSpelling || word.empty())
        return suggestions;
    const std::int32_t code = mSpelling->languageCode;
    // Suggestions keep the order in which the dictionary gives them, which a set would lose.
    for (const std::string& suggestion : mSpelling->dictionary->Suggest(ConvertToLexiconText(word, code)))
        suggestions.push_back(ConvertFromLexiconText(suggestion, code));
    return suggestions;
}

bool QSProxSpellCheckEngine::IgnoreWord(const std::string& word)
{
    if (!mSpelling || word.empty())
        return true;
    const std::string listForm = linguistic::TrimListWord(ConvertToLexiconText(word, mSpelling->languageCode));
    // A word already held, or one of which trimming leaves nothing, counts as done: it takes no
    // place and cannot make the list grow.
    if (listForm.empty() || mSpelling->ignored.Has(listForm))
        return true;
    if (mSpelling->ignored.Add(listForm))
        return true;
    // Reached when the first Add failed; the list grows by one step and the word is tried once
    // more, and a second failure is the caller's false.
    return GrowIgnoreList() && mSpelling->ignored.Add(listForm);
}

bool QSProxSpellCheckEngine::GrowIgnoreList()
{
    // The capacity is a running total: from 8192 places the first growth leads to 16384, the next
    // to 24576.
    mIgnoreCapacity += kIgnoreListStep;
    mSpelling->ignored.SetCapacity(mIgnoreCapacity);
    return !mSpelling->ignored.IsFull();
}

std::set<std::string> QSProxSpellCheckEngine::ListLanguages()
{
    const std::vector<std::string> names = InstalledLanguageCatalog().ThesaurusLanguages();
    return std::set<std::string>(names.begin(), names.end());
}

std::vector<QSThesaurusMeaning> QSProxSpellCheckEngine::LookUpThesaurus(const std::string& word)
{
    std::vector<QSThesaurusMeaning> meanings;
    if (!mThesaurus || word.empty())
        return meanings;
    // The thesaurus has its own character set, which can differ from the spelling dictionary's
    // because the two languages are set separately. The word going in and the texts coming out
    // both use this code.
    const std::int32_t code = mThesaurusCode;
    for (const linguistic::ThesaurusMeaning& found : mThesaurus->LookUp(ConvertToLexiconText(word, code))) {
        QSThesaurusMeaning meaning;
        meaning.heading = ConvertFromLexiconText(found.heading, code);
        // A qualifier is taken over only together with a heading; under an empty heading it stays
        // empty.
        if (!meaning.heading.empty())
            meaning.qualifier = ConvertFromLexiconText(found.qualifier, code);
        meaning.definition = ConvertFromLexiconText(found.definition, code);
        meaning.synonyms = FromLexicon(found.lists[linguistic::kSynonyms], code);
        meaning.compareTo = FromLexicon(found.lists[linguistic::kCompareTo], code);
        meaning.related = FromLexicon(found.lists[linguistic::kRelated], code);
        meaning.contrasting = FromLexicon(found.lists[linguistic::kContrasting], code);
        meaning.antonyms = FromLexicon(found.lists[linguistic::kAntonyms], code);
        meanings.push_back(std::move(meaning));
    }
    return meanings;
}

std::set<std::string> QSProxSpellCheckEngine::ListRelatedEntries(const std::string& word)
{
    if (!mThesaurus || word.empty())
        return {};
    return FromLexicon(mThesaurus->RelatedEntries(ConvertToLexiconText(word, mThesaurusCode)), mThesaurusCode);
}
