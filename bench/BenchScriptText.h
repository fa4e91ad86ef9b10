// The text of a 300-page script for the engine's benchmarks: 6,000 paragraphs of a hundred bytes.
#pragma once

#include <iterator>
#include <string>

constexpr int kBenchParagraphs = 6000;
constexpr int kBenchParagraphBytes = 100;

// About 600 KB of script text, each paragraph ending in a paragraph end.
inline std::string benchScriptText()
{
    const std::string words[] = {"INT. ", "KITCHEN ", "- ", "NIGHT ", "She ", "opens ", "the ", "door ", "slowly ",
                                 "and ", "listens. ", "Nothing ", "moves. "};
    std::string text;
    std::size_t next = 0;
    for (int p = 0; p < kBenchParagraphs; ++p) {
        std::string paragraph;
        while (paragraph.size() < kBenchParagraphBytes - 1) {
            paragraph += words[next++ % std::size(words)];
        }
        paragraph.resize(kBenchParagraphBytes - 1);
        text += paragraph + "\r";
    }
    return text;
}
