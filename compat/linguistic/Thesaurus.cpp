// MyThes behind our thesaurus type.
//
// Quirks kept here: MyThes finds only the exact lower-case entry; each of its
// meanings is "(part of speech)|head word|word (kind term)|...", handed back
// as a definition "(pos) head word" and a list that repeats the head word;
// the lookup's result must be given back through CleanUpAfterLookup.
#include "Thesaurus.h"

#include "PosixFile.h"
#include "SpellDictionary.h"

#include <QChar>
#include <algorithm>
#include <mythes.hxx>
#include <utility>

namespace linguistic {
namespace {

// Looks words up in a MyThes thesaurus and turns its raw results into meanings with sorted-out
// word lists. Open checks the files and the declared character set before an object exists. LookUp
// lowers the word, asks MyThes, and copies each result through MakeMeaning and AddToList.
// RelatedEntries does not ask MyThes: it searches its own sorted copy of the index words, which it
// reads on the first call and keeps.
constexpr std::size_t kMostRelated = 10;
constexpr std::size_t kShortestSharedStart = 3;

// Which list a marked word goes to; unmarked words are synonyms.
struct ListMark {
    std::string_view suffix;
    ThesaurusList list;
};
constexpr ListMark kListMarks[] = {
    {" (generic term)", kCompareTo},
    {" (similar term)", kSynonyms},
    {" (related term)", kRelated},
    {" (antonym)", kAntonyms},
};

void AddToList(ThesaurusMeaning& meaning, std::string_view word)
{
    ThesaurusList list = kSynonyms;
    for (const ListMark& mark : kListMarks) {
        // The word must be longer than the mark, so a text that is only a mark is kept whole
        // instead of becoming empty. "dog (generic term)" goes to kCompareTo as "dog"; the space
        // belongs to the suffix.
        if (word.size() > mark.suffix.size() && word.ends_with(mark.suffix)) {
            word.remove_suffix(mark.suffix.size());
            list = mark.list;
            break;
        }
    }
    meaning.lists[list].emplace_back(word);
}

ThesaurusMeaning MakeMeaning(const mentry& entry)
{
    ThesaurusMeaning meaning;
    if (entry.count > 0 && entry.psyns[0])
        meaning.definition = entry.psyns[0];
    const std::string_view defn = entry.defn ? entry.defn : "";
    // For "(noun) dog" the bracket closes at index 5, so four characters from index 1 give "noun".
    // Without a closed bracket at the start the heading stays empty.
    if (defn.starts_with('(')) {
        const std::size_t close = defn.find(')');
        if (close != std::string_view::npos)
            meaning.heading = defn.substr(1, close - 1);
    }
    // Index 0 already serves as the definition; starting at 1 keeps the head word from being
    // listed as its own synonym.
    for (int i = 1; i < entry.count; ++i) {
        if (entry.psyns[i])
            AddToList(meaning, entry.psyns[i]);
    }
    return meaning;
}

} // namespace

std::vector<std::string> ParseThesaurusIndex(std::string_view bytes)
{
    std::vector<std::string> entries;
    bool first = true;
    while (!bytes.empty()) {
        // A last line without a line feed makes find return npos, so both the end and the step
        // past it are held to the size of what is left.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (std::exchange(first, false))
            continue;
        const std::size_t bar = line.find('|');
        if (bar != std::string_view::npos && bar > 0)
            entries.emplace_back(line.substr(0, bar));
    }
    return entries;
}

Thesaurus::Thesaurus(std::unique_ptr<MyThes> thesaurus, Charset charset, std::string indexPath)
    : mThesaurus(std::move(thesaurus)), mCharset(charset), mIndexPath(std::move(indexPath))
{
}

Thesaurus::~Thesaurus() = default;

std::unique_ptr<Thesaurus> Thesaurus::Open(const std::string& indexPath, const std::string& dataPath)
{
    if (!IsReadableFile(indexPath) || !IsReadableFile(dataPath))
        return nullptr;
    auto thesaurus =
        std::make_unique<MyThes>(indexPath.c_str(), dataPath.c_str());
    const char* encoding = thesaurus->get_th_encoding();
    // CharsetFromName takes a string_view, which must not be built from a null pointer.
    const Charset charset = CharsetFromName(encoding ? encoding : "");
    if (charset == kCharsetUnsupported)
        return nullptr;
    return std::unique_ptr<Thesaurus>(new Thesaurus(std::move(thesaurus), charset, indexPath));
}

// Lowering works on code points, not bytes, so accented letters change too and multi-byte
// characters stay whole.
std::string Thesaurus::Lowered(const std::string& word) const
{
    std::u32string text = DecodeText(word, mCharset);
    for (char32_t& c : text)
        c = QChar::toLower(c);
    return EncodeText(text, mCharset);
}

std::vector<ThesaurusMeaning> Thesaurus::LookUp(const std::string& word) const
{
    std::vector<ThesaurusMeaning> meanings;
    const std::string key = Lowered(word);
    if (key.empty())
        return meanings;
    mentry* entries = nullptr;
    const int count = mThesaurus->Lookup(key.c_str(), static_cast<int>(key.size()), &entries);
    // MakeMeaning copies the texts into its own strings, so the meanings outlive the clean-up that
    // follows.
    for (int i = 0; i < count && entries; ++i)
        meanings.push_back(MakeMeaning(entries[i]));
    if (entries)
        mThesaurus->CleanUpAfterLookup(&entries, count);
    return meanings;
}

std::vector<std::string> Thesaurus::RelatedEntries(const std::string& word) const
{
    if (!mEntriesRead) {
        std::string bytes;
        if (!kernel::ReadWholeFile(mIndexPath, bytes).Failed())
            mEntries = ParseThesaurusIndex(bytes);
        std::sort(mEntries.begin(), mEntries.end());
        // Set even when the read failed, so an unreadable index leaves an empty list and is not
        // tried again.
        mEntriesRead = true;
    }
    const std::string key = Lowered(word);
    // Shortens the key one byte at a time until some entry starts with it. With "house" and
    // "household" as entries, "housing" fails at lengths 7, 6 and 5, and "hous" finds both.
    for (std::size_t length = key.size(); length >= kShortestSharedStart && length > 0; --length) {
        const std::string_view start(key.data(), length);
        std::vector<std::string> found;
        // Sorting puts entries with a common start side by side, so the scan can stop at the first
        // one that differs.
        for (auto it = std::lower_bound(mEntries.begin(), mEntries.end(), start);
             it != mEntries.end() && it->starts_with(start) && found.size() < kMostRelated; ++it)
            found.push_back(*it);
        if (!found.empty())
            return found;
    }
    return {};
}

} // namespace linguistic
