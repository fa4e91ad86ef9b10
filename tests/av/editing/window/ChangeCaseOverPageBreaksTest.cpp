// Change Case after Select All over a script whose paragraphs run over page breaks, through the editing window connected to its document: each paragraph changes as it does within one page, and the pages hold what a fresh layout gives them.
#include "QSStringHelpers.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The speech broken over pages, and the script's other paragraphs, with the case changed as one text each.
TEST(ChangeCaseOverPageBreaks, EveryParagraphChangesAsOneText)
{
    // A word longer than a line, which the page break splits.
    const std::string longWord = "a" + std::string(3999, 'x');
    struct Row {
        const char* name;
        std::int32_t mode;
        std::string speech;
        std::string want;
    };
    const Row rows[] = {
        // Each later page's part of the speech began a sentence: "W205", "W429".
        {"Sentence case capitalises the speech's first word only", kCaseCapitalizeSentences, DistinctWords(600),
         "W0" + DistinctWords(600).substr(2)},
        // The part of the split word on the next page began a word.
        {"Capitalize Words takes the split word as one word", kCaseCapitalizeWords, longWord + " tail",
         "A" + std::string(3999, 'x') + " Tail"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", r.speech}, {"C", "BOB"}};
        WiredWindow w(script);
        ASSERT_NE(w.Paragraph(2)->GetNextPiece(), nullptr) << "the speech fits on one page";
        w.window->SelectAll();
        w.window->ChangeCase(r.mode);
        EXPECT_EQ(w.Items()[2], "D:" + r.want);
        EXPECT_EQ(ShownAgainstStored(w), "");
        IdleUntilLaidOut(w);
        EXPECT_EQ(AgainstFreshLayout(w), "");
        w.Undo();
        EXPECT_EQ(w.Items(), ItemsOf(script));
    }
}

} // namespace
