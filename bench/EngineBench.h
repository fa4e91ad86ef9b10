// What the engine's benchmarks share: a 300-page script's text and a main that starts the Qt application first.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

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

// Fonts need the Qt application; the measuring device is offscreen at 96 dots per inch.
inline int runEngineBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
