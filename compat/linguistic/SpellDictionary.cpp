// Hunspell behind our dictionary type.
//
// Quirks kept here: Hunspell's constructor never fails (missing files give a
// dictionary that rejects every word), so the files are tested first; and a
// word must be in the dictionary's own encoding, which the affix file's SET
// line names.
#include "SpellDictionary.h"

#include "PosixFile.h"

#include <hunspell/hunspell.hxx>

namespace linguistic {

bool IsReadableFile(const std::string& path)
{
    kernel::PosixFile file;
    return kernel::IsRegularFile(path) && !file.Open(path, kernel::OpenMode::ReadShared).Failed();
}

SpellDictionary::SpellDictionary(std::unique_ptr<Hunspell> hunspell, Charset charset)
    : mHunspell(std::move(hunspell)), mCharset(charset)
{
}

SpellDictionary::~SpellDictionary() = default;

std::unique_ptr<SpellDictionary> SpellDictionary::Open(const std::string& affixPath, const std::string& wordsPath)
{
    if (!IsReadableFile(affixPath) || !IsReadableFile(wordsPath))
        return nullptr;
    auto hunspell = std::make_unique<Hunspell>(affixPath.c_str(),
                                               wordsPath.c_str());
    const Charset charset = CharsetFromName(hunspell->get_dict_encoding());
    if (charset == kCharsetUnsupported)
        return nullptr;
    return std::unique_ptr<SpellDictionary>(new SpellDictionary(std::move(hunspell), charset));
}

bool SpellDictionary::AddWordFile(const std::string& wordsPath)
{
    return IsReadableFile(wordsPath) && mHunspell->add_dic(wordsPath.c_str()) == 0;
}

bool SpellDictionary::Check(const std::string& word) const { return mHunspell->spell(word); }

std::vector<std::string> SpellDictionary::Suggest(const std::string& word) const { return mHunspell->suggest(word); }

} // namespace linguistic
