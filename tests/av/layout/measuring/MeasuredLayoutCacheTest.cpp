// Kept layouts of field texts: a changed text, style, font, paragraph or width is laid out anew; the cache stays within its bound.
#include "QSAVMeasuredLayoutCache.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSFontDesc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QSAVMeasuredText Dialogue()
{
    QSAVMeasuredText measured;
    for (int k = 0; k < 40; ++k)
        measured.text += k ? " word" : "word";
    measured.font.SetName("Arial");
    measured.font.SetSize(12);
    return measured;
}

// What pagination asks of a text at a width: its height and its breaks at a few heights.
std::vector<std::int32_t> Answers(QSAVStyledTextMeasurer& measurer, const QSAVMeasuredText& text, std::int32_t width)
{
    std::vector<std::int32_t> answers{measurer.GetTextHeight(text, width)};
    for (const std::int32_t height : {14, 15, 31, 45, 60})
        answers.push_back(measurer.GetBreakOffset(text, width, height).value_or(-1));
    return answers;
}

// A measurer that has laid out the plain dialogue answers for each variant as
// a measurer asked about the variant alone: nothing that changes the lines is
// left out of what the layouts are kept by.
TEST(MeasuredLayoutCache, EveryChangeThatMovesLinesIsLaidOutAnew)
{
    struct Row {
        const char* name;
        std::function<void(QSAVMeasuredText&)> change;
        std::int32_t width = 180;
    };
    const Row rows[] = {
        {"a word typed", [](QSAVMeasuredText& t) { t.text.insert(0, "longer "); }},
        {"the same length, other letters", [](QSAVMeasuredText& t) {
             for (std::size_t k = 0; k < 60; ++k)
                 t.text[k] = t.text[k] == ' ' ? ' ' : 'W';
         }},
        {"a bold run", [](QSAVMeasuredText& t) { t.runs.emplace_back(QSFontDesc::MakeWithStylesOn(1), QSGenericRange<int>(0, static_cast<int>(t.text.size()))); }},
        {"the element's font size", [](QSAVMeasuredText& t) { t.font.SetSize(16); }},
        {"the element's font", [](QSAVMeasuredText& t) { t.font.SetName("Courier New"); }},
        {"a first-line indent", [](QSAVMeasuredText& t) { t.paragraph = QSParagraphDesc::MakeWithFirstIndent(100); }},
        {"a left indent", [](QSAVMeasuredText& t) { t.paragraph = QSParagraphDesc::MakeWithLeftIndent(60); }},
        {"no wrapping", [](QSAVMeasuredText& t) { t.wrap = false; }},
        {"a narrower column", [](QSAVMeasuredText&) {}, 150},
        {"a wider column", [](QSAVMeasuredText&) {}, 260},
    };
    QSAVStyledTextMeasurer used;
    const QSAVMeasuredText plain = Dialogue();
    const std::vector<std::int32_t> plainAnswers = Answers(used, plain, 180);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVMeasuredText variant = Dialogue();
        r.change(variant);
        QSAVStyledTextMeasurer fresh;
        const std::vector<std::int32_t> expected = Answers(fresh, variant, r.width);
        // Otherwise the row could not show a key that misses the change.
        ASSERT_NE(expected, plainAnswers);
        EXPECT_EQ(Answers(used, variant, r.width), expected);
        EXPECT_EQ(Answers(used, plain, 180), plainAnswers);
    }
}

TEST(MeasuredLayoutCache, StartsAfreshAtItsBound)
{
    QSAVMeasuredLayoutCache cache(2);
    QSAVMeasuredText text = Dialogue();
    const std::string key = MakeMeasuredTextKey(text);
    cache.Store(key, 100, {15, {{0, 15}}, 4});
    cache.Store(key, 200, {15, {{0, 15}}, 4});
    // Storing again at a kept width replaces it in place.
    cache.Store(key, 200, {30, {{0, 15}, {2, 30}}, 4});
    EXPECT_EQ(cache.GetLayoutCount(), 2u);
    ASSERT_NE(cache.Find(key, 200), nullptr);
    EXPECT_EQ(cache.Find(key, 200)->height, 30);
    cache.Store(key, 300, {45, {}, 4});
    EXPECT_EQ(cache.GetLayoutCount(), 1u);
    EXPECT_EQ(cache.Find(key, 100), nullptr);
    ASSERT_NE(cache.Find(key, 300), nullptr);
    EXPECT_EQ(cache.Find(key, 300)->height, 45);
}

} // namespace
