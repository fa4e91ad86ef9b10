// A selection that runs over the page break inside one paragraph, moved or stretched by a key and then edited, through the editing window connected to its document: the edit changes the text at the caret or the selection, and nothing else.
#include "QSAVFindReplace.h"
#include "QSStringUtils.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// "w001 w002 ... w400": long enough to run from the first page onto the second in either column.
std::string NumberedWords(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        text += (i > 1 ? " w" : "w") + std::string(3 - n.size(), '0') + n;
    }
    return text;
}

const std::string kWords = NumberedWords(400);

// The writer's Find: the words on both sides of the break of the paragraph,
// selected as one range over both pieces. False when that is not what it did.
bool FindOverTheBreak(WiredWindow& w, std::size_t paragraph)
{
    QSAVField* first = w.Paragraph(paragraph);
    QSAVField* second = first->GetNextPiece();
    if (!second) {
        ADD_FAILURE() << "the paragraph fits on one page";
        return false;
    }
    const std::string text = first->GetHandle().GetText();
    const auto pageBreak = static_cast<std::size_t>(second->GetHandle().GetRange().start);
    const std::size_t start = text.rfind(' ', text.find_last_not_of(' ', pageBreak - 1)) + 1;
    const std::size_t end = text.find(' ', text.find_first_not_of(' ', pageBreak));
    const std::string phrase = text.substr(start, end - start);
    w.Caret(w.Paragraph(0), 0);
    const bool found = RunAsFindDialog(w, [&](QSAVFindReplace& f) {
        return f.FindNextOccurrence(phrase, QSAVFindOptions(), false);
    });
    const std::vector<InText> ranges = SelectedInText(w);
    const bool overBoth = SelectionSeen(w).find("p" + std::to_string(paragraph) + ".1 ") != std::string::npos;
    EXPECT_TRUE(found && ranges.size() == 1 && ranges[0].start == static_cast<std::int32_t>(start) && overBoth)
        << "\"" << phrase << "\" found as " << SelectionSeen(w);
    return found && ranges.size() == 1 && overBoth;
}

// The text after an edit of the range: the typed text in its place, or the
// range gone; a deletion of whole words may take the blank beside them, as
// the styled text deletes.
bool ChangedOnlyThere(const std::string& before, const std::string& after, std::int32_t start, std::int32_t end,
                      const std::string& typed)
{
    const auto s = static_cast<std::size_t>(start);
    const auto e = static_cast<std::size_t>(end);
    if (after == before.substr(0, s) + typed + before.substr(e))
        return true;
    if (!typed.empty())
        return false;
    return (e < before.size() && before[e] == ' ' && after == before.substr(0, s) + before.substr(e + 1)) ||
           (s > 0 && before[s - 1] == ' ' && after == before.substr(0, s - 1) + before.substr(e));
}

struct Move {
    const char* name;
    std::int32_t key;
    bool shift;
};

struct Edit {
    const char* name;
    std::int32_t key;  // kKeyPrintable for the letter x
};

// The review's walkthroughs: "w204 w205" over the break of a long first
// Video, and the words over the break of a Dialogue, found, then an arrow,
// Home or End, with or without Shift, then a letter, Delete or Backspace.
// Every key leaves the selection one range of the paragraph; the edit
// replaces or removes just that range, or types or deletes at the caret.
TEST(SelectionOverPageBreak, AKeyThatMovesItThenAnEditChangesOnlyTheTextThere)
{
    struct Script {
        const char* name;
        std::vector<Para> paragraphs;
        std::size_t broken;
    };
    const Script scripts[] = {
        {"a Video", {{"V", kWords, true}}, 0},
        {"a Dialogue", {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kWords}, {"V", "ZZTOP", true}}, 2},
    };
    const Move moves[] = {
        {"Left", kKeyLeftArrow, false},   {"Right", kKeyRightArrow, false},  {"Up", kKeyUpArrow, false},
        {"Down", kKeyDownArrow, false},   {"Home", kKeyHome, false},         {"End", kKeyEnd, false},
        {"Shift+Left", kKeyLeftArrow, true}, {"Shift+Right", kKeyRightArrow, true},
    };
    const Edit edits[] = {{"x", kKeyPrintable}, {"Delete", kKeyFwdDelete}, {"Backspace", kKeyDelete}};
    // One walkthrough; a failed assertion ends it alone.
    const auto walk = [](const Script& script, const Move& move, const Edit& edit) {
        WiredWindow w(script.paragraphs);
        if (!FindOverTheBreak(w, script.broken))
            return;
        Press(w, move.key, move.shift);
        const std::vector<InText> moved = SelectedInText(w);
        ASSERT_EQ(moved.size(), 1u) << "one range of the paragraph: " << SelectionInText(w);
        ASSERT_EQ(moved[0].paragraph, "p" + std::to_string(script.broken));
        const std::string before = w.Paragraph(script.broken)->GetHandle().GetText();
        if (edit.key == kKeyPrintable)
            Type(w, "x");
        else
            Press(w, edit.key);
        if (edit.key == kKeyDelete && moved[0].start == 0 && moved[0].end == 0) {
            // Backspace at a paragraph's start joins it to the one before, when there is one.
            EXPECT_EQ(w.Items().size(), script.paragraphs.size() - (script.broken > 0 ? 1 : 0));
            EXPECT_EQ(ShownAgainstStored(w), "");
            return;
        }
        ASSERT_EQ(w.Items().size(), script.paragraphs.size()) << "the paragraph stays";
        const std::string after = w.Paragraph(script.broken)->GetHandle().GetText();
        std::int32_t start = moved[0].start;
        std::int32_t end = moved[0].end;
        const auto length = static_cast<std::int32_t>(before.size());
        if (start == end && edit.key == kKeyFwdDelete)
            end = std::min(end + 1, length);
        if (start == end && edit.key == kKeyDelete)
            start = std::max(start - 1, 0);
        const auto shown = [&](const std::string& text) {
            return "\"" + text.substr(static_cast<std::size_t>(std::clamp(moved[0].start - 12, 0, Size(text))), 40) +
                   "\"";
        };
        EXPECT_TRUE(ChangedOnlyThere(before, after, start, end, edit.key == kKeyPrintable ? "x" : ""))
            << "range " << moved[0].start << "-" << moved[0].end << ": " << shown(before) << " became "
            << shown(after);
        EXPECT_EQ(ShownAgainstStored(w), "");
        while (w.Document().CanUndo())
            w.Undo();
        EXPECT_EQ(w.Paragraph(script.broken)->GetHandle().GetText(), script.paragraphs[script.broken].text);
        EXPECT_EQ(ShownAgainstStored(w), "");
    };
    for (const Script& script : scripts) {
        for (const Move& move : moves) {
            for (const Edit& edit : edits) {
                SCOPED_TRACE(std::string(script.name) + ", " + move.name + ", then " + edit.name);
                walk(script, move, edit);
            }
        }
    }
}

// Without Shift, Left leaves the caret where the selection began and Right
// where it ended; Up goes a line above its start and Down a line below its
// end, as within one page. Up and Down stopped at its start and end.
TEST(SelectionOverPageBreak, AnArrowCollapsesItToItsStartOrEnd)
{
    const Move moves[] = {{"Left", kKeyLeftArrow, false},
                          {"Up", kKeyUpArrow, false},
                          {"Right", kKeyRightArrow, false},
                          {"Down", kKeyDownArrow, false}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        WiredWindow w({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kWords}, {"V", "ZZTOP", true}});
        if (!FindOverTheBreak(w, 2))
            continue;
        const InText found = SelectedInText(w).front();
        Press(w, move.key);
        const std::vector<InText> caret = SelectedInText(w);
        ASSERT_EQ(caret.size(), 1u) << SelectionInText(w);
        EXPECT_EQ(caret[0].start, caret[0].end) << SelectionInText(w);
        switch (move.key) {
        case kKeyLeftArrow: EXPECT_EQ(caret[0].start, found.start); break;
        case kKeyRightArrow: EXPECT_EQ(caret[0].start, found.end); break;
        // A line of the speech holds fewer than a hundred characters.
        case kKeyUpArrow: EXPECT_TRUE(caret[0].start < found.start && caret[0].start > found.start - 100); break;
        default: EXPECT_TRUE(caret[0].start > found.end && caret[0].start < found.end + 100); break;
        }
    }
}

} // namespace
