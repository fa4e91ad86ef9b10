// Tests of embedded objects in the laid-out text: the width their characters take and the rectangle their callback draws in.
#include "TeEditingFixture.h"

#include "TeEmbeds.h"
#include "TeLineBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TeEmbedDrawingTest : public TeEditingTest {
protected:
    struct Seen {
        int measured = 0;
        std::vector<TeRect> rects;
        std::vector<std::int32_t> drawnAt;
        std::vector<std::int32_t> baselines;
        std::vector<int> mouse;
    };

    static Seen& seen()
    {
        static Seen s;
        return s;
    }

    void SetUp() override
    {
        TeEditingTest::SetUp();
        seen() = Seen{};
    }

    // Reads the draw request the way an application does, by word.
    static std::int32_t callback(TeDocument* d, TeEmbedItem* item, int type, int verb, std::int32_t app,
                                 std::intptr_t first, std::intptr_t second)
    {
        if (verb == kTeEmbedMeasure) {
            ++seen().measured;
        } else if (verb >= kTeEmbedPress && verb <= kTeEmbedDoublePress) {
            seen().mouse.push_back(verb);
            return 5;
        } else if (verb == kTeEmbedDraw) {
            seen().rects.push_back(*reinterpret_cast<const TeRect*>(first));
            seen().drawnAt.push_back(reinterpret_cast<const std::int32_t*>(second)[4]);
            seen().baselines.push_back(reinterpret_cast<const std::int32_t*>(second)[0]);
        }
        return te_default_embed_callback(d, item, type, verb, app, first, second);
    }

    static std::int32_t leftOf(TeDocument* d, std::int32_t offset) { return caretRect(d, offset).left; }
};

TEST_F(TeEmbedDrawingTest, ApplicationObjectTakesItsWidthAndIsDrawnOnTheBaseline)
{
    TeTestWindow window(320, 120);
    TeDocument* d = onWindow(window, "ab cd");
    const TeMemHandle embed = te_new_embed(&pool, kTeEmbedAppData, "x", 1, 0, 0, 7, false);
    auto* item = static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
    item->width = 30;  // the application sizes its objects as it makes them
    item->height = 12;
    item->descent = 3;
    ASSERT_EQ(te_insert_embed(d->self, embed, 2, 0, callback, 9, 0), 0);
    const std::int32_t left = leftOf(d, 2);
    EXPECT_EQ(leftOf(d, 4) - left, 30) << "the two characters take the object's width";
    EXPECT_EQ(seen().measured, 0) << "the size given is kept";

    te_redraw_all(d, 1);
    ASSERT_EQ(seen().rects.size(), 1u);
    const TeRect r = seen().rects[0];
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 12);
    EXPECT_EQ(r.bottom, seen().baselines[0] + 3) << "the descent hangs below the baseline";
    EXPECT_EQ(seen().drawnAt[0], 2);
    EXPECT_EQ(window.buffer.PixelAt(r.left + 15, r.top + 6), gdi::Rgb(255, 255, 255))
        << "the brackets are not drawn where the object is";
    dispose(d);
}

// An object whose content this engine does not draw (a sized rectangle here) shows as a frame.
TEST_F(TeEmbedDrawingTest, ObjectsNotDrawnHereShowAsAFrame)
{
    TeTestWindow window(320, 120);
    TeDocument* d = onWindow(window, "ab cd");
    const TeRect size{0, 0, 10, 20};
    const TeMemHandle embed = te_new_embed(&pool, 0, &size, 0, 0, 0, 7, false);
    ASSERT_EQ(te_insert_embed(d->self, embed, 2, 0, callback, 9, 0), 0);
    EXPECT_EQ(leftOf(d, 4) - leftOf(d, 2), 22) << "its width and a margin each side";
    te_redraw_all(d, 1);
    ASSERT_EQ(seen().rects.size(), 1u);
    const TeRect r = seen().rects[0];
    const gdi::ColorRef black = gdi::Rgb(0, 0, 0);
    EXPECT_EQ(window.buffer.PixelAt(r.left, r.top + 5), black);
    EXPECT_EQ(window.buffer.PixelAt(r.right - 1, r.top + 5), black);
    EXPECT_EQ(window.buffer.PixelAt(r.left + 10, r.top), black);
    EXPECT_EQ(window.buffer.PixelAt(r.left + 10, r.top + 5), gdi::Rgb(255, 255, 255));
    dispose(d);
}

// Objects meet the end of a line at any place and at any width, wider than the line too: the lines
// are built (a break that fell between two objects' characters went back and forth for ever).
TEST_F(TeEmbedDrawingTest, ObjectsOfAnyWidthAtALineEndAreLaidOut)
{
    const std::string content = "a few well-known words-before it and-after";
    for (std::int32_t width : {20, 60, 100, 159, 200}) {
        for (std::int32_t at = 0; at <= static_cast<std::int32_t>(content.size()); ++at) {
            SCOPED_TRACE(testing::Message() << "width " << width << " at " << at);
            TeTestWindow window(160, 200);
            TeDocument* d = onWindow(window, content);
            for (int i = 0; i < 2; ++i) {  // two side by side: a break after the first's "]"
                const TeMemHandle embed = te_new_embed(&pool, kTeEmbedAppData, "x", 1, 0, 0, 7, false);
                auto* item = static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
                item->width = width;
                item->height = 12;
                ASSERT_EQ(te_insert_embed(d->self, embed, at, 0, callback, 9, 1), 0);
            }
            te_compute_lines_through(d, -1);
            EXPECT_EQ(text(d).size(), content.size() + 4);
            dispose(d);
        }
    }
}

// Fuzzing: sized objects wider than the window put one by one into a text of odd bytes, with the
// line-feed and typing-conversion bits; the line builder never ended.
TEST_F(TeEmbedDrawingTest, ObjectsWiderThanTheWindowSideBySideAreLaidOut)
{
    TeTestWindow window(160, 80);
    const std::string content("\xa4\xa4Nothing \x00\x06\x04\x80\x80\x00O\x00\x00\x00\x03" "a\x80", 23);
    TeDocument* d = onWindow(window, content, kTeAttrLineFeedInParagraph | kTeAttrConvertTyping);
    const TeRect size{0, 0, 36, 164};
    for (int i = 0; i < 14; ++i) {
        const std::int32_t at = d->textLength * 164 / 255;
        ASSERT_EQ(te_insert_embed(d->self, te_new_embed(&pool, 0, &size, 0, 0, 0, 0, false), at, 0, nullptr, 0, 1), 0);
    }
    te_compute_lines_through(d, -1);
    EXPECT_EQ(text(d).size(), content.size() + 28);
    dispose(d);
}

// A press on the object goes to its callback, whose answer marks the selection ends as on an object
// and leaves the selection where it was; a press beside it selects as usual.
TEST_F(TeEmbedDrawingTest, PressesOnTheObjectGoToItsCallback)
{
    struct Row {
        const char* name;
        std::int32_t dx;  // from the object's left
        int modifiers;
        std::vector<int> wantVerbs;
    };
    const Row rows[] = {
        {"a press inside", 5, 0, {kTeEmbedPress, kTeEmbedRelease}},
        {"a double press inside", 5, kTeSelWords, {kTeEmbedDoublePress, kTeEmbedRelease}},
        {"a press on the text before it", -8, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        seen() = Seen{};
        TeTestWindow window(320, 120);
        TeDocument* d = onWindow(window, "ab cd");
        const TeMemHandle embed = te_new_embed(&pool, kTeEmbedAppData, "x", 1, 0, 0, 7, false);
        auto* item = static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
        item->width = 30;
        item->height = 12;
        ASSERT_EQ(te_insert_embed(d->self, embed, 2, 0, callback, 9, 0), 0);
        te_set_selection(d->self, 5, 5, 0, 0);
        const TeRect at = caretRect(d, 2);
        const TePoint p{at.top + 2, at.left + r.dx};
        const std::int32_t pressed = te_track_mouse(d->self, &p, kTeTrackPress, r.modifiers, 0, false);
        te_track_mouse(d->self, &p, kTeTrackRelease, r.modifiers, 0, false);
        EXPECT_EQ(seen().mouse, r.wantVerbs);
        if (!r.wantVerbs.empty()) {
            EXPECT_EQ(pressed, 5);
            EXPECT_NE(te_selection_end(d, 0)->flags & kTeEndObjectHit, 0);
            EXPECT_NE(te_selection_end(d, 1)->flags & kTeEndObjectHit, 0);
            EXPECT_EQ(te_selection_end(d, 0)->offset, 5) << "the selection stays";
        } else {
            EXPECT_LT(te_selection_end(d, 0)->offset, 2);
        }
        dispose(d);
    }
}

} // namespace
