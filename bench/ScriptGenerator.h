// A library-free generator of realistic two-column AV scripts of a given number of pages, shared by the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace scriptgen {

// A page of a two-column script holds about twenty elements: a shot or two of
// video beside a few exchanges of dialogue.
inline constexpr int kElementsPerPage = 20;

// Character formatting a writer put on part of a paragraph: style bits 1 bold, 2 italic, 4 underline.
struct Emphasis {
    int start;
    int end;
    std::uint32_t style;
};

// One element of the script body: "V", "C", "P" or "D", as the editor names them.
struct Paragraph {
    std::string element;
    std::string text;  // Windows-1252 bytes
    bool startsScene = false;
    std::vector<Emphasis> emphasis;
};

struct Script {
    // Label and entry of each detailed-header row, in the order of a new document.
    std::vector<std::pair<std::string, std::string>> detailedHeader;
    std::string pageHeader;
    std::string pageFooter;
    std::vector<Paragraph> body;
};

namespace detail {

// A small fixed generator, so a script of N pages is the same on every machine and library.
class Random {
public:
    explicit Random(std::uint32_t seed) : mState(seed ? seed : 1) {}
    std::uint32_t Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::uint32_t mState;
};

// Curly apostrophes and quotes, dashes, an ellipsis and accented letters, as Windows-1252 bytes.
inline const char* const kCharacters[] = {"ANNA", "MARCUS", "DR. OKAFOR", "HARBOUR MASTER", "NARRATOR (V.O.)",
                                          "JO\xCBL", "RENATA", "CAPTAIN BELL", "INTERVIEWER", "TECHNICIAN"};
inline const char* const kPlaces[] = {"THE HARBOUR", "CONTROL ROOM", "CARGO TERMINAL", "CAF\xC9 ON THE QUAY",
                                      "LIGHTHOUSE", "BOARD ROOM", "DRY DOCK", "FISH MARKET"};
inline const char* const kTimes[] = {"DAWN", "DAY", "DUSK", "NIGHT", "CONTINUOUS"};
inline const char* const kShots[] = {"WS", "MS", "CU", "ECU", "OTS", "POV", "AERIAL", "TRACKING", "2-SHOT", "INSERT"};
inline const char* const kVideoSentences[] = {
    "Cranes swing containers onto a waiting freighter while gulls circle overhead",
    "Anna checks the manifest against the screen, frowning at a missing line",
    "The tide turns; tugs nose the ship away from the quay in slow motion",
    "Graphic: the company logo builds over a map of the northern shipping lanes",
    "Rain streaks the window of the control room \x96 radar sweeps in green",
    "A forklift reverses past stacked crates marked \x93" "FRAGILE\x94",
    "Marcus pours coffee, looks up as the door opens behind him",
    "Super: \x93" "Calder Port Authority \x96 Since 1887\x94",
    "Time-lapse of the terminal lights coming on as night falls",
    "Hands sort fish on a steel table, ice glittering under the lamps",
    "The captain studies a chart, tracing the channel with one finger",
    "Slow push in on the lighthouse lamp as it begins to turn",
};
inline const char* const kDialogueSentences[] = {
    "We\x92ve moved more cargo this year than in the last three combined.",
    "Nobody told me the berth was closed until the ship was already in the channel.",
    "If the weather holds, she\x92ll be alongside by six.",
    "It isn\x92t about the tonnage\x85 it\x92s about the people who load it.",
    "Every container that leaves this quay carries somebody\x92s livelihood.",
    "You can\x92t run a port on spreadsheets alone.",
    "My father worked these docks for forty years, and his father before him.",
    "The new cranes halve the turnaround time \x96 that\x92s the headline.",
    "Say that again, slower this time, for the camera.",
    "We open the caf\xE9 at five, before the first shift comes off.",
    "I\x92ve never seen the harbour this quiet.",
    "They said \x93temporary\x94 in nineteen ninety-two.",
    "Look at the water. That\x92s the real boss around here.",
    "Ask anyone on the quay and they\x92ll tell you the same.",
};
inline const char* const kParentheticals[] = {"(softly)",      "(to camera)", "(beat)",    "(laughing)",
                                              "(off screen)",  "(V.O.)",      "(quietly)", "(pointing to the chart)",
                                              "(into radio)"};

inline std::string Sentences(Random& random, const char* const* pool, int poolSize, int count, const char* end)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (!text.empty())
            text += ' ';
        text += pool[random.Below(poolSize)];
        text += end;
    }
    return text;
}

// The scene heading opens a scene: bold, as writers set them.
inline Paragraph SceneHeading(Random& random, int scene)
{
    Paragraph p;
    p.element = "V";
    p.startsScene = true;
    p.text = "SCENE " + std::to_string(scene) + ": " + random.Pick(kPlaces) + " \x96 " + random.Pick(kTimes);
    p.emphasis.push_back({0, static_cast<int>(p.text.size()), 1});
    return p;
}

// A shot: the framing underlined, then what is seen.
inline Paragraph Shot(Random& random)
{
    Paragraph p;
    p.element = "V";
    const std::string framing = random.Pick(kShots);
    p.text = framing + ": " + Sentences(random, kVideoSentences, std::size(kVideoSentences), 1 + random.Below(2), ".");
    p.emphasis.push_back({0, static_cast<int>(framing.size()), 4});
    return p;
}

inline Paragraph Dialogue(Random& random)
{
    Paragraph p;
    p.element = "D";
    p.text = Sentences(random, kDialogueSentences, std::size(kDialogueSentences), 1 + random.Below(3), "");
    // Now and then a line break the writer typed, or a word stressed in italics.
    if (random.Chance(8)) {
        const std::size_t space = p.text.find(' ', p.text.size() / 2);
        if (space != std::string::npos)
            p.text[space] = '\n';
    }
    if (random.Chance(15)) {
        const int end = static_cast<int>(p.text.find(' '));
        if (end > 0)
            p.emphasis.push_back({0, end, 2});
    }
    return p;
}

inline void Add(Script& script, Paragraph paragraph) { script.body.push_back(std::move(paragraph)); }

inline void AddExchange(Script& script, Random& random)
{
    Add(script, {"C", random.Pick(kCharacters), false, {}});
    if (random.Chance(30))
        Add(script, {"P", random.Pick(kParentheticals), false, {}});
    Add(script, Dialogue(random));
}

} // namespace detail

// The detailed header of a finished script: every row of a new document filled in.
inline std::vector<std::pair<std::string, std::string>> DetailedHeader()
{
    return {{"Agency", "Northlight Creative"},
            {"Writer", "M. Okafor"},
            {"Client", "Calder Port Authority"},
            {"Producer", "R. Lindqvist"},
            {"Project", "\x93The Turning Tide\x94 \x96 corporate documentary"},
            {"Director", "S. Marchetti"},
            {"Title", "The Turning Tide"},
            {"Art Director", "C. Dubois"},
            {"Subject", "150 years of the harbour and the people who run it"},
            {"Medium", "Broadcast and web, 16:9"},
            {"Job #", "NLC-2291"},
            {"Contact", "production@northlight.example"},
            {"Code #", "CPA/DOC/07"},
            {"Draft", "Third draft, 12 March"}};
}

// About kElementsPerPage body elements a page: scenes of several shots, each
// shot beside one to three exchanges of character, parenthetical and dialogue.
inline Script Generate(int pages, std::uint32_t seed = 20240312)
{
    detail::Random random(seed);
    Script script;
    script.detailedHeader = DetailedHeader();
    script.pageHeader = "\tThe Turning Tide \x96 Third draft\t";
    script.pageFooter = "\xA9 Northlight Creative\t\tConfidential";
    const std::size_t target = static_cast<std::size_t>(pages > 0 ? pages : 0) * kElementsPerPage;
    int scene = 0;
    while (script.body.size() < target) {
        detail::Add(script, detail::SceneHeading(random, ++scene));
        for (int shots = 2 + random.Below(4); shots > 0 && script.body.size() < target; --shots) {
            detail::Add(script, detail::Shot(random));
            for (int exchanges = 1 + random.Below(3); exchanges > 0; --exchanges)
                detail::AddExchange(script, random);
        }
    }
    return script;
}

} // namespace scriptgen
