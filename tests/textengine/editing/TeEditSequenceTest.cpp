// Sequences of edits, format changes and named styles against a plain model of the text and of the
// format of every character; the chunk and run invariants are checked after every step.
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "MulDiv.h"
#include "TeFormats.h"
#include "TeNamedStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The character fields the sequences touch.
struct Attr {
    std::int16_t bold = 0;
    std::int16_t italic = 0;
    // 0 is off, -1 stands for 75 percent, and another value is the percentage itself;
    // checkUseCounts derives the smaller size from it.
    std::int16_t smallCaps = 0;
    // Whole points, where the document keeps 16.16 fixed point. The default has to match the
    // format of a new document, because check compares the two.
    std::int32_t points = 12;
    std::int32_t key = 0;  // the named style the text came from; 0 for none

    // The key takes part in the comparison, so text that looks right but belongs to the wrong
    // style is a difference.
    bool operator==(const Attr&) const = default;
};

struct Para {
    std::int16_t alignment = 0;
    std::int32_t left = 0;

    bool operator==(const Para&) const = default;
};

std::string describe(const Attr& a)
{
    std::ostringstream out;
    out << "{bold " << a.bold << " italic " << a.italic << " caps " << a.smallCaps << " pt " << a.points << " key "
        << a.key << "}";
    return out.str();
}

// Leaves the style key out, because text gets its key through the named style calls and not
// through a format.
TeCharFormat formatOf(const Attr& a)
{
    TeCharFormat f{};
    f.styles[kTeStyleBold] = a.bold;
    f.styles[kTeStyleItalic] = a.italic;
    f.styles[kTeStyleSmallCaps] = a.smallCaps;
    f.metrics[kTeMetricPointSize] = a.points << 16;
    return f;
}

// The reverse of formatOf, with the key added. Text of a style carries the negated key, so -3
// reads as style 3; a positive key marks the record that defines a style and reads as 0.
Attr attrOf(const TeCharFormat* f)
{
    return Attr{f->styles[kTeStyleBold], f->styles[kTeStyleItalic], f->styles[kTeStyleSmallCaps],
                f->metrics[kTeMetricPointSize] >> 16, f->namedStyleKey < 0 ? -f->namedStyleKey : 0};
}

// Which of the modelled fields a change covers.
struct Fields {
    bool bold = false;
    bool italic = false;
    bool smallCaps = false;
    bool points = false;
};

// -1 in a mask field lets te_set_char_format change that field; 0 leaves it as it is in the text.
TeCharFormat maskOf(const Fields& m)
{
    TeCharFormat mask{};
    mask.styles[kTeStyleBold] = m.bold ? -1 : 0;
    mask.styles[kTeStyleItalic] = m.italic ? -1 : 0;
    mask.styles[kTeStyleSmallCaps] = m.smallCaps ? -1 : 0;
    mask.metrics[kTeMetricPointSize] = m.points ? -1 : 0;
    return mask;
}

// The model's version of a masked format change. The key is left alone: text changed by hand still
// belongs to its style.
void applyFields(Attr& to, const Attr& from, const Fields& m)
{
    to.bold = m.bold ? from.bold : to.bold;
    to.italic = m.italic ? from.italic : to.italic;
    to.smallCaps = m.smallCaps ? from.smallCaps : to.smallCaps;
    to.points = m.points ? from.points : to.points;
}

// The fields in which a character still equals its old style take the new style's values.
void followStyle(Attr& c, const Attr& oldStyle, const Attr& newStyle)
{
    // The comparisons are made before applyFields writes to c. With an old style of 12 points and
    // not bold, a bold 12 point character that follows a new style of 18 points, not bold, becomes
    // 18 points and stays bold.
    applyFields(c, newStyle,
                Fields{c.bold == oldStyle.bold, c.italic == oldStyle.italic, c.smallCaps == oldStyle.smallCaps,
                       c.points == oldStyle.points});
}

// Runs each step twice, on a real document and on plain vectors holding one entry a character. The
// do... methods change both sides, and check then compares them and recounts the engine's
// bookkeeping. insert and erase stand in for the editing core: they change chunks and runs
// directly and then call the engine's own clean-up and balancing, which are what is under test.
class TeEditSequenceTest : public TeEngineTest {
protected:
    void SetUp() override
    {
        TeEngineTest::SetUp();
        // Small chunks, so that short texts split, merge and empty their chunks all the time.
        globals.largestChunk = 16;
        d = te_lock_document(newDocument());
        te_unlock_document(d->self);
    }

public:
    // ---- edits as the editing core makes them: text into chunks, offsets of chunks and runs moved

    void insert(std::int32_t at, const std::string& text)
    {
        const auto n = static_cast<std::int32_t>(text.size());
        // Comes before the runs are moved: the sentinel below is worked out from a textLength that
        // must already include the new text.
        const std::int32_t index = insertIntoChunk(d, at, text);
        static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false))->layoutFlags |= kTeChunkTextChanged;
        // The inserted text continues the run before it (the first run at offset 0).
        for (TeMemHandle list : {d->charRuns, d->paraRuns}) {
            auto* records = static_cast<TeFormatRun*>(te_record_pointer(list, 0, false));
            const std::int32_t count = te_record_count(list);
            // Run 0 stays at offset 0 and the last record is the sentinel, so neither is shifted
            // here.
            for (std::int32_t i = 1; i < count - 1; ++i) {
                // A run that starts exactly at the insertion point moves too, which leaves the new
                // text to the run before. With runs at 0 and 4, inserting 3 characters at 4 moves
                // the second run to 7.
                if (records[i].offset >= at && (records[i].offset > at || at > 0)) {
                    records[i].offset += n;
                }
            }
            records[count - 1].offset = d->textLength + 2;
        }
        te_clean_formats(d, 0);
        // From here on checkUseCounts insists that no format without a use is left.
        cleaned = true;
        balance();
    }

    void erase(std::int32_t a, std::int32_t b, bool mergeShortChunks)
    {
        const std::int32_t n = b - a;
        std::int32_t position = 0;
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            // begin and end still hold the offsets from before the deletion, because they are
            // rewritten further down. Erasing [5, 12) from chunks [0, 10) and [10, 20) takes 5
            // characters from the first and 2 from the second.
            const std::int32_t from = std::max(a, chunk->begin);
            const std::int32_t to = std::min(b, chunk->end);
            if (from < to) {
                te_delete_records(chunk->text, from - chunk->begin, to - from);
                chunk->layoutFlags |= kTeChunkTextChanged;
            }
            // Rebuilt from the number of characters really left, so the chunks join without gaps:
            // [0, 5) and [5, 13) in the same example. An emptied chunk gets begin equal to end.
            chunk->begin = position;
            chunk->end = position + te_record_count(chunk->text);
            position = chunk->end;
            // With a largest chunk of 16, this marks chunks of fewer than 4 characters, emptied
            // ones included.
            if (mergeShortChunks && chunk->end - chunk->begin < globals.largestChunk / 4) {
                chunk->layoutFlags |= kTeChunkMergeNext;
            }
        }
        // Has to come before the runs, whose sentinel is set from the new length.
        d->textLength -= n;
        // The text after the deletion keeps its run, which now begins at a; runs that began inside
        // the deleted text go, each giving back its use.
        for (bool paragraphs : {false, true}) {
            const TeMemHandle list = paragraphs ? d->paraRuns : d->charRuns;
            auto* records = static_cast<TeFormatRun*>(te_record_pointer(list, 0, false));
            const std::int32_t count = te_record_count(list);
            for (std::int32_t i = 1; i < count - 1; ++i) {
                // Erasing [3, 7) with runs at 5, 7 and 9 gives 3, 3 and 5. The two at 3 have
                // collapsed onto each other, and the later one must survive, as it holds the
                // format of the text that followed.
                if (records[i].offset > b) {
                    records[i].offset -= n;
                } else if (records[i].offset > a) {
                    records[i].offset = a;
                }
            }
            records[count - 1].offset = d->textLength + 2;
            dropCollapsedRuns(d, list, paragraphs);
        }
        // Waits until both run lists are settled, so that formats whose last run has gone are
        // found without a use.
        te_clean_formats(d, 0);
        cleaned = true;
        balance();
    }

    // One pass splits a long chunk once before its split point; the part before may still be long
    // and waits for the next pass.
    void balance()
    {
        // The limit of 8 keeps a balancing that does not settle from hanging the test; a chunk
        // left too long is then reported by checkChunks.
        for (int pass = 0; pass < 8 && te_balance_chunks(d); ++pass) {
        }
    }

    // A fresh document and model, the engine's memory checked empty in between.
    void resetDocument()
    {
        // The test framework has already run SetUp, so there is a document to take down even on
        // the first call, and its own TearDown at the end matches the last SetUp made here.
        TearDown();
        documents.clear();
        text.clear();
        chars.clear();
        paras.clear();
        emptyChars = insertion = Attr{};
        emptyPara = Para{};
        styles.clear();
        cleaned = true;
        // Last, because it makes the new document and points d at it; until then d refers to the
        // old one.
        SetUp();
    }

    void setCaret(std::int32_t at)
    {
        // With no selected ranges the selection is a caret, which a format call without a range
        // then works on.
        d->selectedRanges = 0;
        static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->offset = at;
    }

    // ---- invariants

    void checkChunks()
    {
        const std::int32_t count = te_record_count(d->chunks);
        // Even an empty text keeps one chunk.
        ASSERT_GE(count, 1);
        std::string all;
        for (std::int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE("chunk " + std::to_string(i));
            const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            // Each chunk must begin where the characters collected so far end, which rules out
            // gaps and overlaps.
            ASSERT_EQ(chunk->begin, i == 0 ? 0 : static_cast<std::int32_t>(all.size()));
            ASSERT_TRUE(chunk->text);
            ASSERT_EQ(te_record_count(chunk->text), chunk->end - chunk->begin);
            EXPECT_TRUE(count == 1 || chunk->end > chunk->begin) << "an empty chunk is removed unless it is the only one";
            EXPECT_LE(chunk->end - chunk->begin, globals.largestChunk) << "balancing splits long chunks";
            // The last chunk may keep its mark, as there is no next chunk to merge with.
            EXPECT_FALSE(chunk->layoutFlags & kTeChunkMergeNext && i + 1 < count) << "merge marks are carried out";
            all += chunkText(d, i);
        }
        EXPECT_EQ(static_cast<std::int32_t>(all.size()), d->textLength);
        EXPECT_EQ(all, text);
    }

    // Checks the shape that character and paragraph runs share: a first run at 0, strictly rising
    // offsets, and a sentinel that closes the last run.
    static void checkRunList(TeDocument* d, TeMemHandle list, std::int32_t formats, bool paragraphs)
    {
        const auto* r = static_cast<const TeFormatRun*>(te_record_pointer(list, 0, false));
        const std::int32_t count = te_record_count(list);
        // One real run and the sentinel are the least a list can hold, for an empty text too.
        ASSERT_GE(count, 2);
        EXPECT_EQ(r[0].offset, 0);
        // Beyond the text's end, so that a lookup at textLength itself still falls in the last
        // run: a text of 10 characters has its sentinel at 12.
        EXPECT_EQ(r[count - 1].offset, d->textLength + 2) << "the sentinel";
        EXPECT_EQ(r[count - 1].index, r[count - 2].index) << "the sentinel repeats the last run";
        for (std::int32_t i = 0; i < count - 1; ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            EXPECT_LT(r[i].index, formats);
            // Run 0 is left out because it starts at 0 even when the text is empty, where the last
            // check could not hold.
            if (i > 0) {
                EXPECT_GT(r[i].offset, r[i - 1].offset);
                EXPECT_NE(r[i].index, r[i - 1].index) << "clean-up merges equal neighbours";
                EXPECT_LT(r[i].offset, d->textLength) << (paragraphs ? "para" : "char") << " run past the text";
            }
        }
    }

    // Counts the uses of each format afresh and compares them with the stored useCount. A run is
    // one use, the sentinel is none, the insertion format is one, and a record that defines a
    // named style is one. A format made for small capitals also takes over the uses of the formats
    // scaled to it.
    void checkUseCounts()
    {
        const std::int32_t chars = te_record_count(d->charFormats);
        const std::int32_t paras = te_record_count(d->paraFormats);
        std::vector<std::int32_t> charUses(static_cast<std::size_t>(chars), 0);
        std::vector<std::int32_t> paraUses(static_cast<std::size_t>(paras), 0);
        const auto* cr = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
        for (std::int32_t i = 0; i + 1 < te_record_count(d->charRuns); ++i) {
            // at() throws on an index outside the table, negative ones included, since
            // checkRunList reports a bad index but lets the check go on.
            ++charUses.at(cr[i].index);
        }
        const auto* pr = static_cast<const TeFormatRun*>(te_record_pointer(d->paraRuns, 0, false));
        for (std::int32_t i = 0; i + 1 < te_record_count(d->paraRuns); ++i) {
            ++paraUses.at(pr[i].index);
        }
        ASSERT_GE(d->insertionFormat, 0);
        ASSERT_LT(d->insertionFormat, chars);
        // Keeps the format of the next typed text alive even when no character has it.
        ++charUses[static_cast<std::size_t>(d->insertionFormat)];
        for (std::int32_t i = 0; i < chars; ++i) {
            charUses[static_cast<std::size_t>(i)] += te_char_format_record(d, i)->namedStyleKey > 0 ? 1 : 0;
        }
        for (std::int32_t i = 0; i < paras; ++i) {
            paraUses[static_cast<std::size_t>(i)] += te_para_format_record(d, i)->namedStyleKey > 0 ? 1 : 0;
        }
        // Needs the direct uses complete. The order within the loop does not matter, because a
        // related format is itself not in small capitals and so passes nothing on.
        for (std::int32_t i = 0; i < chars; ++i) {
            const TeCharFormat* f = te_char_format_record(d, i);
            if (f->styles[kTeStyleSmallCaps] == 0) {
                continue;
            }
            SCOPED_TRACE("small capitals format " + std::to_string(i));
            ASSERT_GE(f->relatedIndex, 0);
            ASSERT_LT(f->relatedIndex, chars);
            ASSERT_NE(f->relatedIndex, i);
            const TeCharFormat* related = te_char_format_record(d, f->relatedIndex);
            EXPECT_EQ(related->styles[kTeStyleSmallCaps], 0);
            const std::int32_t percent = f->styles[kTeStyleSmallCaps] == -1 ? 75 : f->styles[kTeStyleSmallCaps];
            // Small capitals of 12 points set to -1 need a related format of 9 points: 786432 * 75
            // / 100 = 589824, which is 9 << 16.
            EXPECT_EQ(related->metrics[kTeMetricPointSize], MulDiv(f->metrics[kTeMetricPointSize], percent, 100));
            // A small capitals format used by two runs and as the insertion format adds 3 to its
            // related format.
            charUses[static_cast<std::size_t>(f->relatedIndex)] += charUses[static_cast<std::size_t>(i)];
        }
        for (std::int32_t i = 0; i < chars; ++i) {
            EXPECT_EQ(te_char_format_record(d, i)->useCount, charUses[static_cast<std::size_t>(i)]) << "char format " << i;
            // A format without a use is tolerated just after a style change, which does no
            // clean-up.
            EXPECT_TRUE(charUses[static_cast<std::size_t>(i)] > 0 || !cleaned) << "char format " << i << " has no use but stays";
        }
        for (std::int32_t i = 0; i < paras; ++i) {
            EXPECT_EQ(te_para_format_record(d, i)->useCount, paraUses[static_cast<std::size_t>(i)]) << "para format " << i;
            EXPECT_TRUE(paraUses[static_cast<std::size_t>(i)] > 0 || !cleaned) << "para format " << i << " has no use but stays";
        }
    }

    // Goes from structure to content: chunks, runs and counts first, then the format of each
    // character. A failed ASSERT leaves the helper it stands in and not the test, which is why
    // callers look at HasFailure afterwards.
    void check()
    {
        checkChunks();
        checkRunList(d, d->charRuns, te_record_count(d->charFormats), false);
        checkRunList(d, d->paraRuns, te_record_count(d->paraFormats), true);
        checkUseCounts();
        ASSERT_EQ(chars.size(), text.size());
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const auto at = static_cast<std::int32_t>(i);
            const Attr got = attrOf(te_char_format_at(d, at));
            ASSERT_EQ(got, chars[i]) << "character " << i << ": " << describe(got) << " wanted " << describe(chars[i]);
            const TeParaFormat* p = te_para_format_at(d, at);
            ASSERT_EQ((Para{p->alignment, p->leftIndent}), paras[i]) << "paragraph format of character " << i;
        }
        // Without characters the loop above compares nothing, yet run 0 still holds the format
        // that the next inserted text takes.
        if (text.empty()) {
            EXPECT_EQ(attrOf(te_char_format_at(d, 0)), emptyChars) << "run 0 of the empty text";
        }
        EXPECT_EQ(attrOf(te_char_format_record(d, d->insertionFormat)), insertion) << "insertion format";
    }

    // ---- operations on both the document and the model

    void doInsert(std::int32_t at, const std::string& s)
    {
        // Read before the text changes. New text takes the format of the character before it, at
        // offset 0 that of the first character, and in an empty text what run 0 holds. The style
        // key comes with it.
        const Attr a = text.empty() ? emptyChars : chars[static_cast<std::size_t>(at > 0 ? at - 1 : 0)];
        const Para p = text.empty() ? emptyPara : paras[static_cast<std::size_t>(at > 0 ? at - 1 : 0)];
        insert(at, s);
        text.insert(static_cast<std::size_t>(at), s);
        chars.insert(chars.begin() + at, s.size(), a);
        paras.insert(paras.begin() + at, s.size(), p);
    }

    void doErase(std::int32_t a, std::int32_t b, bool merge)
    {
        // When everything goes, the last run is the one that survives at offset 0. With runs at 0
        // and 4 in a text of 10, run 4 lands on 0 and replaces the first, so the last character's
        // format remains. An empty text has no last character and is left out.
        if (a == 0 && b == static_cast<std::int32_t>(text.size()) && b > 0) {
            emptyChars = chars.back();
            emptyPara = paras.back();
        }
        erase(a, b, merge);
        text.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
        chars.erase(chars.begin() + a, chars.begin() + b);
        paras.erase(paras.begin() + a, paras.begin() + b);
    }

    void doSetChars(std::int32_t a, std::int32_t b, const Attr& values, const Fields& m)
    {
        const TeRange range{a, b};
        const TeCharFormat format = formatOf(values);
        const TeCharFormat mask = maskOf(m);
        te_set_char_format(d, &range, &format, &mask, 0);
        cleaned = true;
        // With a equal to b this changes no character, so the engine is expected to leave the text
        // alone for an empty range.
        for (std::int32_t i = a; i < b; ++i) {
            applyFields(chars[static_cast<std::size_t>(i)], values, m);
        }
    }

    void doSetAtCaret(std::int32_t at, const Attr& values, const Fields& m)
    {
        setCaret(at);
        const TeCharFormat format = formatOf(values);
        const TeCharFormat mask = maskOf(m);
        // Without a range the change goes to the caret: the insertion format takes it and the
        // existing characters do not.
        te_set_char_format(d, nullptr, &format, &mask, 0);
        cleaned = true;
        applyFields(insertion, values, m);
        // An empty text has no characters to keep a format, so run 0 must take the caret's.
        if (text.empty()) {
            emptyChars = insertion;
        }
    }

    // The paragraphs [a, b) touches, as the default paragraph bounds find them.
    std::pair<std::int32_t, std::int32_t> paragraphsOf(std::int32_t a, std::int32_t b) const
    {
        const auto len = static_cast<std::int32_t>(text.size());
        std::int32_t begin = a;
        while (begin > 0 && text[static_cast<std::size_t>(begin - 1)] != '\r') {
            --begin;
        }
        std::int32_t stop = std::max(a, b);
        // A range that ends just after a return stops there and does not draw in the next
        // paragraph. In "ab\rcd", [1, 3) and [1, 2) both give [0, 3), and the empty range at 3
        // gives [3, 5).
        if (stop > a && text[static_cast<std::size_t>(stop - 1)] == '\r') {
            return {begin, stop};
        }
        while (stop < len && text[static_cast<std::size_t>(stop)] != '\r') {
            ++stop;
        }
        // The return belongs to its paragraph, hence the + 1; a last paragraph without one is cut
        // at the text's end.
        return {begin, std::min(stop + 1, len)};
    }

    void doSetParas(std::int32_t a, std::int32_t b, const Para& values, bool alignment, bool left)
    {
        const TeRange range{a, b};
        TeParaFormat format{};
        format.alignment = values.alignment;
        format.leftIndent = values.left;
        TeParaFormat mask{};
        mask.alignment = alignment ? -1 : 0;
        mask.leftIndent = left ? -1 : 0;
        te_set_para_format(d, &range, &format, &mask, 0);
        cleaned = true;
        // Paragraph formats cover whole paragraphs, so the model widens the range before it
        // writes, and even an empty range changes the paragraph it stands in.
        const auto [from, to] = paragraphsOf(a, b);
        for (std::int32_t i = from; i < to; ++i) {
            Para& p = paras[static_cast<std::size_t>(i)];
            p.alignment = alignment ? values.alignment : p.alignment;
            p.left = left ? values.left : p.left;
        }
        if (text.empty()) {
            emptyPara.alignment = alignment ? values.alignment : emptyPara.alignment;
            emptyPara.left = left ? values.left : emptyPara.left;
        }
    }

    std::int32_t doAddStyle(const Attr& values)
    {
        const TeCharFormat format = formatOf(values);
        const std::int32_t key = te_add_named_style(d, &format, nullptr);
        Attr definition = values;
        // Definitions are kept without a key; takeStyle and doApplyStyleAtCaret add it when text
        // takes the style.
        definition.key = 0;
        styles[key] = definition;
        return key;
    }

    // Text of another style keeps what was changed in it by hand; anything else takes the whole style.
    static void takeStyle(Attr& c, std::int32_t key, const Attr& style, const std::map<std::int32_t, Attr>& styles)
    {
        // Applying the style a character already has goes to the other branch and wipes the
        // changes made by hand.
        if (c.key != 0 && c.key != key) {
            followStyle(c, styles.at(c.key), style);
        } else {
            c = style;
        }
        // Set last, because the old key is needed above to look up the style the character came
        // from.
        c.key = key;
    }

    void doApplyStyle(std::int32_t a, std::int32_t b, std::int32_t key)
    {
        const TeRange range{a, b};
        te_apply_named_style(d, &range, key, 0);
        cleaned = true;
        for (std::int32_t i = a; i < b; ++i) {
            takeStyle(chars[static_cast<std::size_t>(i)], key, styles.at(key), styles);
        }
    }

    void doApplyStyleAtCaret(std::int32_t at, std::int32_t key)
    {
        setCaret(at);
        te_apply_named_style(d, nullptr, key, 0);
        cleaned = true;
        // The insertion format takes the whole style, whatever it had before; unlike in takeStyle,
        // changes made by hand are not kept.
        insertion = styles.at(key);
        insertion.key = key;
        if (text.empty()) {
            emptyChars = insertion;
        }
    }

    // Changing a style cleans nothing up: a related format it stops using stays until the next clean-up.
    void doChangeStyle(std::int32_t key, const Attr& values)
    {
        cleaned = false;
        const TeCharFormat format = formatOf(values);
        te_change_named_style(d, key, &format, nullptr, 0);
        Attr fresh = values;
        fresh.key = 0;
        // A copy of the old definition, which the comparisons need and which is overwritten at the
        // end of this method.
        const Attr old = styles.at(key);
        auto follow = [&](Attr& c) {
            if (c.key == key) {
                followStyle(c, old, fresh);
            }
        };
        for (Attr& c : chars) {
            follow(c);
        }
        // The insertion format and the format of the empty text can belong to the style as well
        // and have to follow it like a character.
        follow(insertion);
        follow(emptyChars);
        styles[key] = fresh;
    }

    TeDocument* d = nullptr;
    bool cleaned = true;  // whether no step since the last clean-up of the formats left unused ones
    std::string text;
    std::vector<Attr> chars;
    std::vector<Para> paras;
    // What run 0 holds while the text is empty. doErase fills it in when the last characters go,
    // so its value does not matter while there is text.
    Attr emptyChars;
    Para emptyPara;
    // The format at the caret. Caret steps and style changes write it; inserting and erasing leave
    // it alone.
    Attr insertion;
    std::map<std::int32_t, Attr> styles;
};

Attr sizeOnly(std::int32_t points)
{
    Attr a;
    a.points = points;
    return a;
}

// Short sequences that once broke the bookkeeping, checked after every step.
TEST_F(TeEditSequenceTest, FixedSequences)
{
    using Step = std::function<void(TeEditSequenceTest&)>;
    // The order is bold, italic, small capitals, points.
    const Fields size{false, false, false, true};
    const Fields capsAndSize{false, false, true, true};
    const Fields bold{true, false, false, false};
    Attr smallCaps = sizeOnly(12);
    // At 12 points, -1 needs a related format of 9 points, the very size the sequence below has
    // already given to the caret and the text.
    smallCaps.smallCaps = -1;
    Attr boldAttr;
    boldAttr.bold = 1;
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    // The text and the caret first share a 9 point format. Turning the text into 12 point small
    // capitals makes that format the related one, the bold caret then moves off it, and bold on
    // two characters splits the run, so its count changes for a different reason at each step.
    const Row rows[] = {
        {"a related format that lands at index 0 counts the uses of the formats scaled to it",
         {
             [](TeEditSequenceTest& t) { t.doInsert(0, "abcd"); },
             [&](TeEditSequenceTest& t) { t.doSetAtCaret(0, sizeOnly(9), size); },
             [&](TeEditSequenceTest& t) { t.doSetChars(0, 4, sizeOnly(9), size); },
             [&](TeEditSequenceTest& t) { t.doSetChars(0, 4, smallCaps, capsAndSize); },
             [&](TeEditSequenceTest& t) { t.doSetAtCaret(0, boldAttr, bold); },
             [&](TeEditSequenceTest& t) { t.doSetChars(0, 2, boldAttr, bold); },
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh document, because the formats and counts left by an earlier one
        // would change which formats are reused.
        resetDocument();
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            row.steps[i](*this);
            check();
            // A failed ASSERT inside check does not end this test, and later steps on a damaged
            // document would only bury the first failure.
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST_F(TeEditSequenceTest, RandomEditsKeepChunksRunsAndUseCountsExact)
{
    // 24 seeds of 250 steps each. The seeds are fixed and named in the trace, so that a failing
    // run can be repeated.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        resetDocument();
        std::mt19937 random(seed);
        auto pick = [&](std::int32_t low, std::int32_t high) {
            return std::uniform_int_distribution<std::int32_t>(low, high)(random);
        };
        auto someAttr = [&] {
            // Off, the 75 percent default and an explicit 50 percent. With sizes of 6, 12 and 18
            // points, related sizes such as 9 and 6 arise, and 6 is also a size that text can have
            // itself.
            const std::int16_t caps[] = {0, -1, 50};
            return Attr{static_cast<std::int16_t>(pick(0, 1)), static_cast<std::int16_t>(pick(0, 1)), caps[pick(0, 2)],
                        pick(1, 3) * 6, 0};
        };
        auto someFields = [&] {
            Fields f{pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 3) == 0, pick(0, 1) == 1};
            // An empty mask would make the step do nothing, so at least one field is changed.
            if (!(f.bold || f.italic || f.smallCaps || f.points)) {
                f.bold = true;
            }
            return f;
        };
        // One letter in seven is a return, which keeps paragraphs short enough for ranges to cross
        // their ends often.
        const std::string alphabet = "abc de\r";
        for (int step = 0; step < 250; ++step) {
            const auto len = static_cast<std::int32_t>(text.size());
            // Both ends may equal the text's length and each other, so empty ranges and positions
            // at the very end are covered.
            std::int32_t a = pick(0, len);
            std::int32_t b = pick(0, len);
            if (a > b) {
                std::swap(a, b);
            }
            const int op = pick(0, 99);
            std::ostringstream what;
            // An empty text gets an insert whatever was drawn, so the other steps have characters
            // to work on.
            if (op < 30 || len == 0) {
                // Up to 24 characters, more than the largest chunk of 16, so a single insert can
                // force a split.
                std::string s(static_cast<std::size_t>(pick(1, 24)), 'a');
                for (char& c : s) {
                    c = alphabet[static_cast<std::size_t>(pick(0, static_cast<std::int32_t>(alphabet.size()) - 1))];
                }
                what << "insert " << s.size() << " at " << a;
                SCOPED_TRACE(what.str());
                doInsert(a, s);
            } else if (op < 45) {
                what << "erase [" << a << ", " << b << ")";
                SCOPED_TRACE(what.str());
                doErase(a, b, pick(0, 1) == 1);
            } else if (op < 65) {
                what << "char format [" << a << ", " << b << ")";
                SCOPED_TRACE(what.str());
                doSetChars(a, b, someAttr(), someFields());
            } else if (op < 70) {
                what << "char format at caret " << a;
                SCOPED_TRACE(what.str());
                doSetAtCaret(a, someAttr(), someFields());
            } else if (op < 80) {
                what << "para format [" << a << ", " << b << ")";
                SCOPED_TRACE(what.str());
                // Both mask choices may come out false; the step must then leave the paragraphs
                // unchanged.
                doSetParas(a, b, Para{static_cast<std::int16_t>(pick(0, 3)), pick(0, 2) * 36}, pick(0, 1) == 1,
                           pick(0, 1) == 1);
            } else if (op < 84 || styles.empty()) {
                what << "add style";
                SCOPED_TRACE(what.str());
                doAddStyle(someAttr());
            } else if (op < 93) {
                // Relies on the engine numbering styles from 1 without gaps, as no step removes
                // one.
                const std::int32_t key = pick(1, static_cast<std::int32_t>(styles.size()));
                what << "apply style " << key << " to [" << a << ", " << b << ")";
                SCOPED_TRACE(what.str());
                doApplyStyle(a, b, key);
            } else if (op < 95) {
                const std::int32_t key = pick(1, static_cast<std::int32_t>(styles.size()));
                what << "apply style " << key << " at caret " << a;
                SCOPED_TRACE(what.str());
                doApplyStyleAtCaret(a, key);
            } else {
                const std::int32_t key = pick(1, static_cast<std::int32_t>(styles.size()));
                what << "change style " << key;
                SCOPED_TRACE(what.str());
                doChangeStyle(key, someAttr());
            }
            // The traces inside the branches end with their blocks, so the step is named again
            // here for failures that check reports.
            SCOPED_TRACE("after step " + std::to_string(step) + ": " + what.str());
            check();
            // Stops at the first bad step, where the trace still names the operation that caused
            // it.
            if (HasFailure()) {
                return;
            }
        }
    }
}

} // namespace
