// Tests of the character-position cache: patched positions against fresh measurement, slots and measuring pieces.
#include "TeLayoutFixture.h"

#include "TeFonts.h"
#include "TeFormats.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks that cached character positions stay equal to positions measured from scratch.
// te_measure_chunk hands out two handles and keeps their slot in use until te_release_measure; in
// between, an edit may not patch the slot and another text may not take it. An edit made while the
// slot is idle can patch it instead. The random edits therefore start from a filled slot, and each
// result of measured, which may come from the cache, is compared with fresh, which empties the
// cache first.
class TeCharPosCacheTest : public TeLayoutTest {
protected:
    struct Measured {
        std::vector<std::int32_t> positions;
        std::vector<std::uint16_t> classes;
        bool operator==(const Measured&) const = default;
    };

    static Measured measured(TeDocument* d, TeTextChunk* chunk)
    {
        TeMemHandle positions = kTeNullHandle;
        TeMemHandle classes = kTeNullHandle;
        const std::int32_t* p = te_measure_chunk(d, chunk, &positions, &classes);
        const auto* c = static_cast<const std::uint16_t*>(te_record_pointer(classes, 0, false));
        // Both arrays are copied before the release, since after it the slot is free to be patched
        // or given to another text.
        Measured out{std::vector<std::int32_t>(p, p + te_record_count(positions)),
                     std::vector<std::uint16_t>(c, c + te_record_count(classes))};
        te_release_measure(d, positions, classes);
        return out;
    }

    // Measured again from the text, the cache forgotten first.
    static Measured fresh(TeDocument* d, TeTextChunk* chunk)
    {
        te_forget_measures(d);
        return measured(d, chunk);
    }

    void setBold(TeDocument* d, std::int32_t a, std::int32_t b)
    {
        TeCharFormat bold{};
        bold.styles[kTeStyleBold] = 1;
        TeCharFormat mask{};
        mask.styles[kTeStyleBold] = -1;
        const TeRange range{a, b};
        te_set_char_format(d, &range, &bold, &mask, 0);
    }
};

TEST_F(TeCharPosCacheTest, PatchedPositionsEqualAFreshMeasurementAfterRandomEdits)
{
    const std::string pieces[] = {"a", "W", " ", "\t", "\r", "iii", "MMM", "\xE9t\xE9", "x"};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TeDocument* d = laidOutDocument("The quick brown fox\tjumps\rover the lazy dog.", {TeRect{0, 0, 10000, 300}});
        setBold(d, 4, 9);
        TeTextChunk* chunk = chunkAt(d, 0);
        measured(d, chunk);
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE(step);
            chunk = chunkAt(d, 0);
            const std::int32_t length = chunk->end;
            // The remainder by length + 1 allows an insertion at the very end. There, and in an
            // emptied text, nothing can be deleted, so the step inserts; a deletion takes one to
            // four characters, clipped to the end.
            const auto at = static_cast<std::int32_t>(random() % (length + 1));
            if (random() % 3 == 0 && at < length) {
                deleteText(d, at, std::min(length, at + 1 + static_cast<std::int32_t>(random() % 4)));
            } else {
                insertText(d, at, pieces[random() % std::size(pieces)]);
            }
            chunk = chunkAt(d, 0);
            // The order matters: measured reads the patched slot, and fresh then throws it away.
            // The other way round, both would read new measurements and a bad patch would pass.
            const Measured patched = measured(d, chunk);
            const Measured again = fresh(d, chunk);
            ASSERT_EQ(patched.positions, again.positions) << chunkText(d, 0);
            ASSERT_EQ(patched.classes, again.classes);
        }
    }
}

TEST_F(TeCharPosCacheTest, EmptyAndHiddenText)
{
    TeDocument* empty = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    const Measured none = measured(empty, chunkAt(empty, 0));
    EXPECT_EQ(none.positions, std::vector<std::int32_t>{0}) << "an empty chunk has one position and no class words";
    EXPECT_TRUE(none.classes.empty());

    TeDocument* d = laidOutDocument("ab cd", {TeRect{0, 0, 100, 100}}, 0x40, kTeAttrHideHidden);
    TeCharFormat hidden{};
    hidden.styles[kTeStyleHidden] = 1;
    TeCharFormat mask{};
    mask.styles[kTeStyleHidden] = -1;
    // Of "ab cd" this hides "b c", so positions 1 and 4 coincide and the d stands right after the
    // a.
    const TeRange middle{1, 4};
    te_set_char_format(d, &middle, &hidden, &mask, 0);
    const Measured m = fresh(d, chunkAt(d, 0));
    EXPECT_EQ(m.positions[1], m.positions[4]) << "hidden text takes no width";
    EXPECT_EQ(m.classes[1], 0);
    EXPECT_EQ(m.classes[2], 0);
}

TEST_F(TeCharPosCacheTest, ASlotInUseIsNeitherPatchedNorTakenOver)
{
    TeDocument* d = laidOutDocument("abc", {TeRect{0, 0, 100, 100}});
    TeTextChunk* chunk = chunkAt(d, 0);
    TeMemHandle positions = kTeNullHandle;
    TeMemHandle classes = kTeNullHandle;
    te_measure_chunk(d, chunk, &positions, &classes);  // held, as a running line build holds it
    // The edit meets a slot whose arrays are still held, so it can't be patched. The text is now
    // "azzbc", whose five characters need six positions; stale arrays would give four.
    insertText(d, 1, "zz");
    te_release_measure(d, positions, classes);
    chunk = chunkAt(d, 0);
    EXPECT_EQ(measured(d, chunk).positions.size(), 6u) << "the slot that missed the edit is measured again";
    EXPECT_EQ(measured(d, chunk), fresh(d, chunk));

    // Three slots held: a fourth measurement is served without the cache.
    std::vector<TeDocument*> others;
    std::vector<std::pair<TeMemHandle, TeMemHandle>> held;
    for (int i = 0; i < 3; ++i) {
        TeDocument* other = laidOutDocument("other", {TeRect{0, 0, 100, 100}});
        TeMemHandle p = kTeNullHandle;
        TeMemHandle c = kTeNullHandle;
        te_measure_chunk(other, chunkAt(other, 0), &p, &c);
        held.emplace_back(p, c);
        others.push_back(other);
    }
    const Measured uncached = measured(d, chunkAt(d, 0));
    EXPECT_EQ(uncached.positions.size(), 6u);
    for (std::size_t i = 0; i < held.size(); ++i) {
        te_release_measure(others[i], held[i].first, held[i].second);
    }
    // Zero shows that the holds and releases balance, also for the measurement that got no slot.
    for (const TeCharPosSlot& slot : globals.charPosCache) {
        EXPECT_EQ(slot.useCount, 0);
    }
}

TEST_F(TeCharPosCacheTest, InsertingInsideADoubleByteCharacterFreesTheSlot)
{
    TeDocument* d = laidOutDocument("a\x82\xA0z", {TeRect{0, 0, 100, 100}});
    TeFontEntry japanese = *te_font_record(d, 0);
    std::memset(japanese.name, 0, sizeof(japanese.name));
    te_store_font_name(japanese.name, "MS Gothic");
    japanese.charsetAsked = 128;
    japanese.flags |= 0x04;  // known as installed: the character set asked for stays
    TeFontEntry mask{};
    const TeRange all{0, 4};
    te_set_font(d, &all, &japanese, &mask, 0);
    TeTextChunk* chunk = chunkAt(d, 0);
    measured(d, chunk);
    // In Shift-JIS the lead byte 82 now pairs with the q and leaves A0 alone, so the old character
    // is gone and shifting the later positions would not be enough.
    insertText(d, 2, "q");  // between the lead and the trail byte
    bool cached = false;
    // Looks straight into the cache, because measuring the chunk again could fill a slot and hide
    // the result.
    for (const TeCharPosSlot& slot : globals.charPosCache) {
        cached = cached || (slot.documentId == static_cast<std::int32_t>(d->memoryId) && slot.key == 0);
    }
    EXPECT_FALSE(cached);
}

} // namespace
