// The paste strategies of a drop: the table that picks one, and where each puts whole paragraphs.
#include "BodyFieldFixture.h"
#include "QSAVFieldPaste.h"
#include "QSAVScrapText.h"
#include "ScrapBuilder.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace bodytest;

// Inherits the base constructors, so a row can build its script straight from a paragraph list.
struct PasteScript : ContextScript {
    using ContextScript::ContextScript;
    // Equal start and end make an empty range, so nothing is selected for a paste to replace.
    void Caret(std::size_t n, std::int32_t offset) { context.SelectRangeInField(Field(n), QSRangeSpec(offset, offset)); }
};

using testsupport::ScrapOf;

// Rows refer to these paragraphs by index: 0 is the Video, 2 the speech. The closing Video shows
// that audio joining the shot stops before the next one instead of going to the end of the script.
const std::vector<Para> kShot = {{"V", "pan left", true}, {"C", "ANN"}, {"D", "hello there"}, {"V", "next"}};

TEST(FieldPaste, TheStrategyTable)
{
    struct Row {
        const char* name;
        std::size_t target;
        std::vector<Para> scrap;
        const std::type_info& want;
        // Kept apart from the strategy because one doesn't settle the other: two lines of plain
        // text need whole paragraphs yet still get QSAVTextPaste.
        bool wholeNeeded;
    };
    const Row rows[] = {
        {"one paragraph of the target's element", 2, {{"D", "x"}}, typeid(QSAVTextPaste), false},
        {"empty scrap", 2, {}, typeid(QSAVTextPaste), false},
        {"plain text, two lines", 2, {{"", "a"}, {"", "b"}}, typeid(QSAVTextPaste), true},
        {"a header element", 2, {{"QSHV", "x"}}, typeid(QSAVTextPaste), false},
        {"another element on audio", 2, {{"C", "BOB"}}, typeid(QSAVGenericWholeFieldPaste), true},
        {"video on audio", 2, {{"V", "cut"}}, typeid(QSAVGenericWholeFieldPaste), true},
        {"video on video", 0, {{"V", "cut"}, {"C", "BOB"}}, typeid(QSAVGenericWholeFieldPaste), true},
        {"audio on video", 0, {{"D", "hi"}}, typeid(QSAVNonVideoToVideoPaste), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PasteScript s(kShot);
        QSAVScrapText scrap = ScrapOf(r.scrap);
        EXPECT_EQ(ScrapNeedsWholeParagraphs(scrap, s.Field(r.target)->GetElementId()), r.wholeNeeded);
        // Starts the scrap in the mode opposite to wholeNeeded. Where the strategy's IsWholeField
        // agrees with wholeNeeded, the last check can then pass only if CreateFieldPaste sets the
        // mode itself.
        scrap.SetPasteMode(!r.wholeNeeded);
        const std::unique_ptr<QSAVFieldPaste> paste = CreateFieldPaste(s.Field(r.target), scrap);
        // Through a reference to a polymorphic base, typeid gives the class of the object actually
        // made.
        const QSAVFieldPaste& made = *paste;
        EXPECT_EQ(typeid(made), r.want);
        EXPECT_EQ(scrap.GetPasteMode(), paste->IsWholeField());
    }
}

TEST(FieldPaste, WherePasteStrategiesPutTheDrop)
{
    struct Row {
        const char* name;
        std::size_t target;
        // Offset in the target's text; 0 and 8 are the two ends of "pan left", where audio leaves
        // the Video unsplit.
        std::int32_t caret;
        std::vector<Para> scrap;
        std::vector<std::string> want;
    };
    // A split keeps every blank: caret 3 parts "pan left" into "pan" and " left", caret 4 into
    // "pan " and "left". The second half lands behind the shot's audio, so ANN and her speech stay
    // with the first half.
    const Row rows[] = {
        {"same element goes in as text", 2, 5, {{"D", "big"}},
         {"V:pan left", "C:ANN", "D:hellobig there", "V:next"}},
        {"another element splits the paragraph at the caret", 2, 5, {{"C", "BOB"}},
         {"V:pan left", "C:ANN", "D:hello", "C:BOB", "D: there", "V:next"}},
        {"audio at the start of a Video joins the end of the shot's audio", 0, 0, {{"D", "hi"}},
         {"V:pan left", "C:ANN", "D:hello there", "D:hi", "V:next"}},
        {"audio at the end of a Video joins the end of the shot's audio", 0, 8, {{"C", "BOB"}},
         {"V:pan left", "C:ANN", "D:hello there", "C:BOB", "V:next"}},
        {"audio inside a Video splits it after the shot", 0, 3, {{"C", "BOB"}},
         {"V:pan", "C:ANN", "D:hello there", "V: left", "C:BOB", "V:next"}},
        {"a shot inside a Video goes in before its second half, moved after the shot", 0, 4, {{"V", "cut"}, {"C", "BOB"}},
         {"V:pan ", "C:ANN", "D:hello there", "V:cut", "C:BOB", "V:left", "V:next"}},
        {"one Video paragraph on a Video goes in as text", 0, 4, {{"V", "cut "}},
         {"V:pan cut left", "C:ANN", "D:hello there", "V:next"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PasteScript s(kShot);
        // Paste is handed no offset, so the caret has to be in place before it runs.
        s.Caret(r.target, r.caret);
        QSAVScrapText scrap = ScrapOf(r.scrap);
        const std::unique_ptr<QSAVFieldPaste> paste = CreateFieldPaste(s.Field(r.target), scrap);
        EXPECT_TRUE(paste->Paste(scrap).IsWhole());
        EXPECT_EQ(s.Texts(), r.want);
    }
}

} // namespace
