// Cuts a text into the words the spelling engine checks, and reads off the text before a word where its sentence starts.
#pragma once

#include "QSSpellCheckEngineImp.h"

#include <cstdint>
#include <functional>
#include <string>

class QSTextInterface;

struct QSSpellWord {
    std::string word;
    std::int32_t start = 0;
    // One past the word's last character.
    std::int32_t end = 0;
    bool found = false;
};

// A word is letters and digits (the accented letters of Windows-1252
// included), joined by apostrophes and hyphens that stand between two of
// them: "isn't", "well-known". Punctuation around a word is never
// part of it, so a word is checked, marked and replaced without its "!" or
// quotes, and a lone "-" is no word. Reads the text as it is shown
// (all-capitals and all-lower-case styles applied).
class QSSpellWordScanner {
public:
    // Words longer than this are cut; the next scan at the cut continues inside the word.
    static constexpr std::size_t kMaxWordLength = 255;

    explicit QSSpellWordScanner(QSTextInterface& text);

    // The word at or after the offset.
    void GetWordAt(QSSpellWord& word, std::int32_t offset);

    static bool IsWordCharacter(char c);

private:
    QSTextInterface& mText;
};

// What comes before the first word of a paragraph.
inline constexpr QSSpellWordContext kParagraphStartContext{false, true, false};

// Where a word starting at the offset stands in its sentence, read back from
// the characters before it: the paragraph's first word and the first after
// ".", "!" or "?" start a sentence. Never startOfText: that is the caller's,
// who knows where its walk began. A walk that reaches the text's start
// without deciding answers atTextStart: by default the paragraph's start; for
// a piece of a paragraph, the context the paragraph's earlier text gives.
QSSpellWordContext GetSpellWordContext(const std::function<char(std::int32_t)>& charAt, std::int32_t start,
                                       const QSSpellWordContext& atTextStart = kParagraphStartContext);
// The context of a word that follows the text.
QSSpellWordContext GetSpellWordContextAfter(const std::string& before);
