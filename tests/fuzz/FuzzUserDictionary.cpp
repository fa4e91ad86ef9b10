// Fuzzes the reader of the user-dictionary file, which the writer (or anyone) can edit, and the word conversions after it.
#include "DictionaryText.h"
#include "FuzzSeeds.h"
#include "UserWordFile.h"
#include "WordList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = linguistic::ParseUserWords(bytes);
    // What is read writes back to a file that reads the same.
    if (linguistic::ParseUserWords(linguistic::FormatUserWords(words)) != words)
        __builtin_trap();
    linguistic::WordList list(linguistic::kCharsetLatin1);
    for (const std::string& word : words) {
        if (word.empty() || word.find('\n') != std::string::npos)
            __builtin_trap();
        const std::string program = linguistic::FromDictionaryText(word, linguistic::kCharsetUtf8);
        list.Add(linguistic::ToDictionaryText(program, linguistic::kCharsetLatin1));
        list.Accepts(linguistic::TrimListWord(word));
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds) {
    seeds.Add("empty", linguistic::FormatUserWords({}));
    seeds.Add("words", linguistic::FormatUserWords({"tavrin", "caf\xC3\xA9", "don't", "McBride"}));
    seeds.Add("crlf", "one\r\ntwo\r\n\xEF\xBB\xBFthree\n");
}
