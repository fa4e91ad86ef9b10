// Tests of undo steps, scraps, copy and paste.
#include "TeEditing.h"
#include "TeFormats.h"
#include "TeKeyedFixture.h"
#include "TeRuns.h"
#include "TeScrap.h"
#include "TeSelection.h"
#include "TeUndo.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

// Drives the text engine's undo steps through keys, clears, pastes and format, area and layout
// changes, and checks the text and formats that come back. A test builds a document, places the
// caret or selection, prepares a step and only then makes the change, since the step has to record
// the state before it. Performing a step with true returns a reverse step, which performed in turn
// redoes the change; with false the result is a null handle. The helpers lock the document just
// long enough to read or format it, and the tests dispose the steps and scraps they make.
class TeUndoTest : public TeKeyedTest {
protected:
    TeMemHandle withText(const std::string& content)
    {
        const TeMemHandle h = plainDocument();
        TeDocument* d = te_lock_document(h);
        putText(d, content);
        te_unlock_document(h);
        return h;
    }

    void caret(TeMemHandle h, std::int32_t at) { select(h, at, at); }

    // Replaces the whole selection list with one range; a and b equal make a caret. Steps for
    // typing, Backspace and Delete get no range from the tests, so this selection is what tells
    // them the place.
    void select(TeMemHandle h, std::int32_t a, std::int32_t b)
    {
        const TeRange r{a, b};
        te_set_selection_list(h, &r, 1, 0, 0);
    }

    // Position -1 inserts at the selection, and the caret moves on past the new character: from
    // caret 1 in "ab", typing x, y and z gives "axyzb" with no caret call in between.
    void type(TeMemHandle h, const char* c) { te_insert_text(h, c, 1, -1, kTeInsertPlain, 0, 0); }

    // Deletes [a, b) without going through a key code. It records nothing for undo, so a test that
    // wants the removal undone prepares the step before calling this.
    void removeAt(TeMemHandle h, std::int32_t a, std::int32_t b)
    {
        const TeRange r{a, b};
        te_delete_text(h, &r, 1, 0);
    }

    std::string textOf(TeMemHandle h)
    {
        TeDocument* d = te_lock_document(h);
        std::string t = text(d);
        te_unlock_document(h);
        return t;
    }

    // Tells the format of the character that starts at the offset, so with bold on [3, 4) offset 3
    // is bold and offset 4 is not.
    bool boldAt(TeMemHandle h, std::int32_t at)
    {
        TeDocument* d = te_lock_document(h);
        const bool bold = te_char_format_at(d, at)->styles[kTeStyleBold] != 0;
        te_unlock_document(h);
        return bold;
    }

    // Undoes, checks, redoes, checks, and disposes everything.
    void undoRedo(TeMemHandle h, TeMemHandle step, const std::string& undone, const std::string& redone)
    {
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // with its next line.
        ASSERT_NE(step, kTeNullHandle);
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(textOf(h), undone);
        ASSERT_NE(reverse, kTeNullHandle);
        // A reverse step carries the negated verb of the step it came from, which tells a redo
        // from an undo of the same kind. The original step is still readable here, as performing
        // it does not use it up.
        EXPECT_EQ(te_undo_verb(reverse), -te_undo_verb(step));
        const TeMemHandle again = te_perform_undo(h, reverse, true, 0);
        EXPECT_EQ(textOf(h), redone);
        // Three separate steps exist by now: the prepared one, its reverse, and the one made by
        // performing the reverse. Each is owned here and needs its own dispose.
        te_dispose_undo(step);
        te_dispose_undo(reverse);
        te_dispose_undo(again);
    }

    // Each paragraph's text and left indent; -1 when runs of two formats share it.
    using Paragraphs = std::vector<std::pair<std::string, std::int32_t>>;
    // Cuts the text after each '\r' and looks up the indents of the runs that overlap each piece.
    // A text that ends in '\r' gets no entry for the empty paragraph after it: "p\r\r" gives "p\r"
    // and "\r". Tests that care about that last paragraph read its format separately. An empty
    // document does give one entry.
    Paragraphs paragraphs(TeMemHandle h)
    {
        TeDocument* d = te_lock_document(h);
        const std::string t = text(d);
        const std::vector<std::pair<std::int32_t, int>> list = runs(d->paraRuns);
        Paragraphs out;
        for (std::size_t start = 0; start <= t.size();) {
            std::size_t end = t.find('\r', start);
            end = end == std::string::npos ? t.size() : end + 1;
            // -2 means that no run has been met yet. The first run's indent replaces it, and a
            // later run with another indent turns it into -1, where it stays. Only indents are
            // compared, so two runs that differ in some other field still count as one.
            std::int32_t shared = -2;
            // The last entry of the list only supplies the end of the run before it, so the loop
            // stops one short.
            for (std::size_t k = 0; k + 1 < list.size(); ++k) {
                const auto a = static_cast<std::size_t>(list[k].first);
                const auto b = static_cast<std::size_t>(list[k + 1].first);
                // The usual overlap test of [a, b) with [start, end) can't hold for an empty
                // paragraph, where start equals end; the second half lets the run that starts
                // exactly there count.
                if (b > start && (a < end || (a == start && end == start))) {
                    const std::int32_t i = te_para_format_record(d, list[k].second)->leftIndent;
                    shared = shared == -2 || shared == i ? i : -1;
                }
            }
            out.emplace_back(t.substr(start, end - start), shared);
            if (end == t.size())
                break;
            start = end;
        }
        te_unlock_document(h);
        return out;
    }

    // Each paragraph's alignment, the empty last one after a final paragraph end too.
    std::vector<std::int16_t> alignmentsOf(TeMemHandle h)
    {
        TeDocument* d = te_lock_document(h);
        const std::string t = text(d);
        // Offset 0 covers the first paragraph, and the loop adds the offset after each '\r'. A
        // text with n paragraph ends so gives n + 1 values: "aa\r" is read at offsets 0 and 3, the
        // latter being the end of the text.
        std::vector<std::int16_t> out{te_para_format_at(d, 0)->alignment};
        for (std::size_t at = t.find('\r'); at != std::string::npos; at = t.find('\r', at + 1)) {
            out.push_back(te_para_format_at(d, static_cast<std::int32_t>(at) + 1)->alignment);
        }
        te_unlock_document(h);
        return out;
    }

    // Sets alignment and no other field: the mask has all bits set for alignment and zero
    // elsewhere, so indents set before are not selected for change. To reach the empty last
    // paragraph, callers pass a range that runs one past the end of the text.
    void align(TeMemHandle h, std::int32_t a, std::int32_t b, std::int16_t value)
    {
        TeDocument* d = te_lock_document(h);
        TeParaFormat values{};
        values.alignment = value;
        TeParaFormat mask{};
        mask.alignment = -1;
        const TeRange range{a, b};
        te_set_para_format(d, &range, &values, &mask, 0);
        te_unlock_document(h);
    }

    // Works as align does, with the mask on leftIndent. Callers pass ranges that take in the
    // paragraph's '\r', as in 0 to 3 for "xx\r".
    void indent(TeMemHandle h, std::int32_t a, std::int32_t b, std::int32_t value)
    {
        TeDocument* d = te_lock_document(h);
        TeParaFormat values{};
        values.leftIndent = value;
        TeParaFormat mask{};
        mask.leftIndent = -1;
        const TeRange range{a, b};
        te_set_para_format(d, &range, &values, &mask, 0);
        te_unlock_document(h);
    }
};

// Each prepare call gets the step returned by the one before, which makes the three characters one
// step. It covers [1, 4), the place of "xyz" in "axyzb", so a single undo takes them out together.
TEST_F(TeUndoTest, TypingAccumulatesIntoOneStep)
{
    const TeMemHandle h = withText("ab");
    caret(h, 1);
    TeMemHandle step = kTeNullHandle;
    for (const char* c : {"x", "y", "z"}) {
        step = te_prepare_undo(h, kTeUndoTyping, static_cast<std::intptr_t>(step));
        type(h, c);
    }
    EXPECT_EQ(textOf(h), "axyzb");
    const TeUndoStep* s = static_cast<const TeUndoStep*>(te_record_pointer(step, 0, false));
    EXPECT_EQ(s->begin, 1);
    EXPECT_EQ(s->end, 4);
    undoRedo(h, step, "ab", "axyzb");
}

// The step is prepared while "two" is still there and selected, so it can keep the text and its
// bold format. Removing the selection and typing "x" then belong to the same step, and one undo
// reverses both.
TEST_F(TeUndoTest, TypingOverASelectionGivesItBack)
{
    const TeMemHandle h = withText("one two");
    TeDocument* d = te_lock_document(h);
    makeBold(d, 4, 7);
    te_unlock_document(h);
    select(h, 4, 7);
    TeMemHandle step = te_prepare_undo(h, kTeUndoTyping, 0);
    removeAt(h, 4, 7);
    type(h, "x");
    EXPECT_EQ(textOf(h), "one x");
    const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
    EXPECT_EQ(textOf(h), "one two");
    EXPECT_TRUE(boldAt(h, 5)) << "the replaced text comes back with its format";
    const TeMemHandle again = te_perform_undo(h, reverse, false, 0);
    EXPECT_EQ(again, kTeNullHandle);
    EXPECT_EQ(textOf(h), "one x");
    te_dispose_undo(step);
    te_dispose_undo(reverse);
}

// Removes e, d and c in that order, so the saved characters have to go back in the reverse of the
// order they were taken. Only d is bold; the checks at offsets 2, 3 and 4 show that its format
// returns to it alone and doesn't spread to its neighbours.
TEST_F(TeUndoTest, BackspacesRestoreCharactersWithTheirFormats)
{
    const TeMemHandle h = withText("abcdef");
    TeDocument* d = te_lock_document(h);
    makeBold(d, 3, 4);
    te_unlock_document(h);
    caret(h, 5);
    TeMemHandle step = kTeNullHandle;
    for (int i = 0; i < 3; ++i) {
        step = te_prepare_undo(h, kTeUndoBackspace, static_cast<std::intptr_t>(step));
        d = te_lock_document(h);
        // The caret is read again for each press because the deletion moves it: 5, then 4, then 3,
        // which removes [4, 5), [3, 4) and [2, 3).
        const std::int32_t at = te_caret_offset(d);
        te_unlock_document(h);
        removeAt(h, at - 1, at);
    }
    EXPECT_EQ(textOf(h), "abf");
    // The step keeps one record in its typing table for each character that was backspaced.
    EXPECT_EQ(te_record_count(static_cast<const TeUndoStep*>(te_record_pointer(step, 0, false))->typing), 3);
    const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
    EXPECT_EQ(textOf(h), "abcdef");
    EXPECT_FALSE(boldAt(h, 2));
    EXPECT_TRUE(boldAt(h, 3));
    EXPECT_FALSE(boldAt(h, 4));
    te_dispose_undo(te_perform_undo(h, reverse, false, 0));
    EXPECT_EQ(textOf(h), "abf");
    te_dispose_undo(step);
    te_dispose_undo(reverse);
}

// The undo hook hears of the step as it is prepared and as it is performed, each time with the
// recording bit set, and the bit is gone afterwards.
TEST_F(TeUndoTest, UndoHookHearsOfEachStepWhileRecording)
{
    // The defaulted comparison lets the whole list of notices be checked in one go, its order and
    // length included.
    struct Notice {
        TeMemHandle step;
        std::intptr_t data;
        int verb;
        bool recording;
        bool operator==(const Notice&) const = default;
    };
    // Being static, the list can be used by the hook's lambda without a capture. It also outlives
    // the test body, so it is cleared first in case the test runs more than once in a process.
    static std::vector<Notice> notices;
    notices.clear();
    constexpr std::uint32_t recordingBit = 0x200000;
    const TeMemHandle h = withText("one two");
    TeDocument* d = te_lock_document(h);
    d->hooks.undoNotice = [](TeDocument* doc, TeMemHandle step, std::intptr_t data, int verb) {
        notices.push_back({step, data, verb, (doc->attributes2 & recordingBit) != 0});
    };
    te_unlock_document(h);
    // The address of this range is the step's data, and the hook must report that same address, so
    // the range has to stay in place until the comparison.
    TeRange cleared{0, 4};
    const TeMemHandle step = te_prepare_undo(h, kTeUndoClear, reinterpret_cast<std::intptr_t>(&cleared));
    removeAt(h, 0, 4);
    const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
    EXPECT_EQ(textOf(h), "one two");
    // Preparing reports the caller's data with verb 0, performing reports data 0 with verb 1.
    // There is no third notice, although the perform call also builds a reverse step.
    const std::vector<Notice> want = {{step, reinterpret_cast<std::intptr_t>(&cleared), 0, true}, {step, 0, 1, true}};
    EXPECT_EQ(notices, want);
    // This lock and the one in the next statement are both still held when the two unlock calls
    // below release them; locks and unlocks have to pair up.
    EXPECT_EQ(te_lock_document(h)->attributes2 & recordingBit, 0u);
    te_lock_document(h)->hooks.undoNotice = nullptr;
    te_unlock_document(h);
    te_unlock_document(h);
    te_dispose_undo(step);
    te_dispose_undo(reverse);
}

// A Backspace at offset 0 and a Delete at the end of the text have no character to take, so
// prepare returns a null handle. A caller that groups presses must therefore not let such a null
// replace the step it already holds.
TEST_F(TeUndoTest, NothingToRemoveRecordsNothing)
{
    const TeMemHandle h = withText("ab");
    caret(h, 0);
    EXPECT_EQ(te_prepare_undo(h, kTeUndoBackspace, 0), kTeNullHandle);
    caret(h, 2);
    EXPECT_EQ(te_prepare_undo(h, kTeUndoDelete, 0), kTeNullHandle);
}

// Unlike with Backspace, the caret stays at 1 and the text moves up to it, so [1, 2) is in turn b,
// c and d. Each later character belongs after the earlier ones when undone; the opposite order
// would give "adcbef".
TEST_F(TeUndoTest, ForwardDeletesRestoreInOrder)
{
    const TeMemHandle h = withText("abcdef");
    caret(h, 1);
    TeMemHandle step = kTeNullHandle;
    for (int i = 0; i < 3; ++i) {
        step = te_prepare_undo(h, kTeUndoDelete, static_cast<std::intptr_t>(step));
        removeAt(h, 1, 2);
    }
    EXPECT_EQ(textOf(h), "aef");
    undoRedo(h, step, "abcdef", "aef");
}

TEST_F(TeUndoTest, ClearAndPasteUndoAndRedo)
{
    const TeMemHandle h = withText("alpha beta gamma");
    // For a clear, the step's data is the address of the range to be removed, here "beta " with
    // its space.
    const TeRange beta{6, 11};
    TeMemHandle step = te_prepare_undo(h, kTeUndoClear, reinterpret_cast<std::intptr_t>(&beta));
    removeAt(h, 6, 11);
    EXPECT_EQ(textOf(h), "alpha gamma");
    undoRedo(h, step, "alpha beta gamma", "alpha gamma");

    const TeMemHandle source = withText("NEW ");
    TeDocument* s = te_lock_document(source);
    makeBold(s, 0, 3);
    te_unlock_document(source);
    const TeRange all{0, 4};
    // The scrap is a document of its own: "NEW" in bold and a plain space. It is needed for both
    // the prepare and the paste, and is disposed at the end of the test.
    const TeMemHandle scrap = te_copy_selection(source, &all);
    ASSERT_NE(scrap, kTeNullHandle);
    caret(h, 0);
    // For a paste, the step's data is the scrap's handle, handed over before the paste itself. In
    // the paste call, -1 stands for the current selection, here the caret at 0.
    const TeMemHandle paste = te_prepare_undo(h, kTeUndoPaste, static_cast<std::intptr_t>(scrap));
    te_paste_document(h, scrap, -1, false, 0);
    EXPECT_EQ(textOf(h), "NEW alpha gamma");
    EXPECT_TRUE(boldAt(h, 0));
    EXPECT_FALSE(boldAt(h, 3));
    undoRedo(h, paste, "alpha gamma", "NEW alpha gamma");
    EXPECT_TRUE(boldAt(h, 1)) << "the redone paste keeps its formats";
    te_dispose_document(scrap);
}

// Pasted text that joins a paragraph of the document takes that paragraph's
// format; a paragraph made wholly of pasted text, its end included, keeps the
// format it was copied with. So every paragraph has one format, and the paste
// undone and redone gives the paragraphs it gave.
TEST_F(TeUndoTest, APasteGivesEveryParagraphOneFormat)
{
    // As an example, copying [1, 10) takes "aa\rbbb\rcc", and at offset 4 it lands between the two
    // y's. "yaa\r" and "ccy" each hold a character of the document and take its indent 5, while
    // "bbb\r" came over whole and keeps 20.
    struct Row {
        const char* name;
        TeRange copied;
        std::int32_t at;
        Paragraphs want;
    };
    // Copied from "aaa\rbbb\rccc" (indents 10, 20, 30) into "xx\ryy" (indent 5).
    const Row rows[] = {
        {"a paragraph with its end into the middle of one", {0, 4}, 1, {{"xaaa\r", 5}, {"x\r", 5}, {"yy", 5}}},
        {"whole paragraphs at the start of one", {0, 8}, 3, {{"xx\r", 5}, {"aaa\r", 10}, {"bbb\r", 20}, {"yy", 5}}},
        {"across a paragraph end into the middle of one", {1, 6}, 1, {{"xaa\r", 5}, {"bbx\r", 5}, {"yy", 5}}},
        {"a whole paragraph inside the pasted text", {1, 10}, 4,
         {{"xx\r", 5}, {"yaa\r", 5}, {"bbb\r", 20}, {"ccy", 5}}},
        {"a last paragraph of pasted text at the text's end", {4, 11}, 5, {{"xx\r", 5}, {"yybbb\r", 5}, {"ccc", 30}}},
        {"text without a paragraph end", {5, 7}, 1, {{"xbbx\r", 5}, {"yy", 5}}},
    };
    // Both documents are built anew for each row, so no row depends on formats that an earlier
    // paste or undo left behind.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeMemHandle source = withText("aaa\rbbb\rccc");
        indent(source, 0, 4, 10);
        indent(source, 4, 8, 20);
        indent(source, 8, 11, 30);
        const TeMemHandle scrap = te_copy_selection(source, &r.copied);
        ASSERT_NE(scrap, kTeNullHandle);
        const TeMemHandle h = withText("xx\ryy");
        indent(h, 0, 5, 5);
        // Taken after the indents are set and before the paste, so the undone state is compared
        // with what the document really held.
        const Paragraphs before = paragraphs(h);
        caret(h, r.at);
        const TeMemHandle step = te_prepare_undo(h, kTeUndoPaste, static_cast<std::intptr_t>(scrap));
        te_paste_document(h, scrap, -1, false, 0);
        EXPECT_EQ(paragraphs(h), r.want);
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(paragraphs(h), before) << "undone";
        te_dispose_undo(te_perform_undo(h, reverse, false, 0));
        EXPECT_EQ(paragraphs(h), r.want) << "redone";
        te_dispose_undo(step);
        te_dispose_undo(reverse);
        te_dispose_document(scrap);
        dispose(h);
        dispose(source);
    }
}

// A change that removes a paragraph end joins two paragraphs into one with
// one format; undone, each of them has its own format back, the second one
// too, and redone, the change gives the paragraphs it gave.
TEST_F(TeUndoTest, UndoGivesEachJoinedParagraphItsOwnFormatBack)
{
    // Each change prepares its step and makes the change over the selected range; the scrap is "a"
    // or "a\rb" as the row asks.
    using Change = std::function<TeMemHandle(TeMemHandle h, const TeRange& selected, TeMemHandle scrap)>;
    // The paste replaces the selected range, so the step must be prepared while that range is
    // still selected and its text still present.
    const Change paste = [](TeMemHandle h, const TeRange&, TeMemHandle scrap) {
        const TeMemHandle step = te_prepare_undo(h, kTeUndoPaste, static_cast<std::intptr_t>(scrap));
        te_paste_document(h, scrap, -1, false, 0);
        return step;
    };
    // One step covers both the removal and the typed "Q": it is prepared once, before either of
    // them.
    const Change typing = [this](TeMemHandle h, const TeRange& selected, TeMemHandle) {
        const TeMemHandle step = te_prepare_undo(h, kTeUndoTyping, 0);
        removeAt(h, selected.start, selected.end);
        type(h, "Q");
        return step;
    };
    // The address passed on is that of the row's own range, which stays alive while the step is
    // prepared.
    const Change clear = [this](TeMemHandle h, const TeRange& selected, TeMemHandle) {
        const TeMemHandle step = te_prepare_undo(h, kTeUndoClear, reinterpret_cast<std::intptr_t>(&selected));
        removeAt(h, selected.start, selected.end);
        return step;
    };
    // Backspace or Delete pressed the number of times: over the selection, then the character
    // before or after the caret; the presses make one step.
    const auto erase = [this](int verb, int times = 1) {
        // The verb and count are captured by value because the returned function runs later, in
        // the loop over the rows, when the parameters of erase are gone.
        return Change([this, verb, times](TeMemHandle h, const TeRange& selected, TeMemHandle) {
            TeMemHandle step = kTeNullHandle;
            TeRange r = selected;
            for (int i = 0; i < times; ++i) {
                // Gets the step of the press before, null on the first one, so that the presses
                // grow one step.
                step = te_prepare_undo(h, verb, static_cast<std::intptr_t>(step));
                // The first press takes the selection if there is one; after that r is empty and
                // each press takes one character. Four Backspaces from offset 6 of "xx\ryy\rzz"
                // remove offsets 5, 4, 3 and 2 and leave "xxzz". Four Deletes at offset 2 remove
                // the character at 2 each time, with the same result.
                if (r.start == r.end)
                    r = verb == kTeUndoBackspace ? TeRange{r.start - 1, r.start} : TeRange{r.start, r.start + 1};
                removeAt(h, r.start, r.end);
                // The next prepare call is given no range and goes by the caret, so the caret must
                // stand where the removal left it.
                select(h, r.start, r.start);
                r = TeRange{r.start, r.start};
            }
            return step;
        });
    };
    // The expected indents follow from where the change starts. Over [1, 4) part of "xx\r" is
    // left, so the joined paragraph keeps 5. Over [0, 3) the first paragraph goes with its end, so
    // "yy" keeps its own 7.
    struct Row {
        const char* name;
        Change change;
        TeRange selected;
        bool paragraphScrap;  // "a\rb" (indents 10 and 20) instead of "a" (indent 10)
        Paragraphs changed;
    };
    // Over "xx\ryy\rzz", indents 5, 7 and 9.
    const Row rows[] = {
        {"paste across a paragraph end", paste, {1, 4}, false, {{"xay\r", 5}, {"zz", 9}}},
        {"paste across two paragraph ends", paste, {1, 7}, false, {{"xaz", 5}}},
        {"paste over a paragraph end alone", paste, {2, 3}, false, {{"xxayy\r", 5}, {"zz", 9}}},
        {"paste over a whole paragraph and its end", paste, {0, 3}, false, {{"ayy\r", 7}, {"zz", 9}}},
        {"paste to the text's end", paste, {4, 8}, false, {{"xx\r", 5}, {"ya", 7}}},
        {"paste of paragraphs across a paragraph end", paste, {1, 4}, true,
         {{"xa\r", 5}, {"by\r", 5}, {"zz", 9}}},
        {"typing across a paragraph end", typing, {1, 4}, false, {{"xQy\r", 5}, {"zz", 9}}},
        {"clearing across a paragraph end", clear, {1, 4}, false, {{"xy\r", 5}, {"zz", 9}}},
        {"Backspace over a paragraph end", erase(kTeUndoBackspace), {1, 4}, false, {{"xy\r", 5}, {"zz", 9}}},
        {"Backspace at a paragraph's start", erase(kTeUndoBackspace), {3, 3}, false, {{"xxyy\r", 5}, {"zz", 9}}},
        {"Delete at a paragraph's end", erase(kTeUndoDelete), {2, 2}, false, {{"xxyy\r", 5}, {"zz", 9}}},
        {"Backspaces over two paragraph ends", erase(kTeUndoBackspace, 4), {6, 6}, false, {{"xxzz", 5}}},
        {"Deletes over two paragraph ends", erase(kTeUndoDelete, 4), {2, 2}, false, {{"xxzz", 5}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeMemHandle source = withText("aaa\rbbb");
        indent(source, 0, 4, 10);
        indent(source, 4, 7, 20);
        // From "aaa\rbbb", [2, 5) is "a\rb", which brings a paragraph end of its own, and [1, 2)
        // is a lone "a".
        const TeRange copied = r.paragraphScrap ? TeRange{2, 5} : TeRange{1, 2};
        const TeMemHandle scrap = te_copy_selection(source, &copied);
        ASSERT_NE(scrap, kTeNullHandle);
        const TeMemHandle h = withText("xx\ryy\rzz");
        indent(h, 0, 3, 5);
        indent(h, 3, 6, 7);
        indent(h, 6, 8, 9);
        const Paragraphs before = paragraphs(h);
        select(h, r.selected.start, r.selected.end);
        const TeMemHandle step = r.change(h, r.selected, scrap);
        ASSERT_NE(step, kTeNullHandle);
        // Kept apart from the row's expected value so that the redo is compared with what the
        // change really gave, even when that differs from the table.
        const Paragraphs changed = paragraphs(h);
        EXPECT_EQ(changed, r.changed);
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(paragraphs(h), before) << "undone";
        // The step made by performing the reverse is itself performed below. A step built by the
        // engine while redoing must hold the paragraph formats as fully as the one prepared before
        // the change.
        const TeMemHandle again = te_perform_undo(h, reverse, true, 0);
        EXPECT_EQ(paragraphs(h), changed) << "redone";
        te_dispose_undo(te_perform_undo(h, again, false, 0));
        EXPECT_EQ(paragraphs(h), before) << "undone once more";
        for (const TeMemHandle made : {step, reverse, again})
            te_dispose_undo(made);
        te_dispose_document(scrap);
        dispose(h);
        dispose(source);
    }
}

// The second and third of three paragraphs share one run of their format:
// removing the first one's end joins the second to the first, and the third
// keeps its format; undone, the second has its own back.
TEST_F(TeUndoTest, AJoinLeavesTheParagraphsAfterItTheirFormat)
{
    // The removed range is also what places the caret or selection further down, so the verb and
    // the range must agree: a Backspace starts from the range's end, a Delete from its start.
    struct Row {
        const char* name;
        TeRange removed;
        int verb;  // the step that records the removal
    };
    const Row rows[] = {
        {"Backspace at the second paragraph's start", {2, 3}, kTeUndoBackspace},
        {"Delete at the first paragraph's end", {2, 3}, kTeUndoDelete},
        {"a range across the first paragraph's end", {1, 4}, kTeUndoClear},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeMemHandle h = withText("xx\ryy\rzz");
        indent(h, 0, 3, 5);
        // One call over both paragraphs puts them in the same state as the test needs: a single
        // stretch of indent 7 that the join has to split, since "yy" goes to 5 and "zz" stays at
        // 7.
        indent(h, 3, 8, 7);
        const Paragraphs before = paragraphs(h);
        ASSERT_EQ(before, (Paragraphs{{"xx\r", 5}, {"yy\r", 7}, {"zz", 7}}));
        if (r.verb == kTeUndoClear) {
            select(h, r.removed.start, r.removed.end);
        } else {
            caret(h, r.verb == kTeUndoBackspace ? r.removed.end : r.removed.start);
        }
        // With 0 as data, a clear goes by the selection set above, and the other two verbs start a
        // new step at the caret.
        const TeMemHandle step = te_prepare_undo(h, r.verb, 0);
        removeAt(h, r.removed.start, r.removed.end);
        // Removing the end alone joins the full "xx" and "yy"; removing [1, 4) also takes an x and
        // a y and leaves "xy\r".
        const std::string joined = r.removed.end - r.removed.start == 1 ? "xxyy\r" : "xy\r";
        EXPECT_EQ(paragraphs(h), (Paragraphs{{joined, 5}, {"zz", 7}}));
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(paragraphs(h), before) << "undone";
        te_dispose_undo(step);
        te_dispose_undo(reverse);
        dispose(h);
    }
}

// Before a final paragraph end's empty last paragraph, a join undone gives each paragraph the
// format it had, the empty last one included.
TEST_F(TeUndoTest, AJoinUndoneBeforeTheEmptyLastParagraphGivesEachItsFormat)
{
    struct Row {
        const char* name;
        std::string text;
        int verb;
        std::int32_t caret;
        int times;
    };
    const Row rows[] = {
        {"Backspace at the second paragraph's start", "p\r\r", kTeUndoBackspace, 2, 1},
        {"Delete at the first paragraph's end", "p\r\r", kTeUndoDelete, 1, 1},
        {"two Backspaces from the end", "p\rq\r", kTeUndoBackspace, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The empty last paragraph gets a format of its own as the last of three with text.
        const TeMemHandle h = withText(r.text + "x");
        const auto length = static_cast<std::int32_t>(r.text.size());
        // The offset at which the second paragraph starts. In these texts that paragraph runs to
        // the final '\r', so [second, length) is exactly one paragraph: for "p\rq\r" it is [2, 4).
        const std::int32_t second = static_cast<std::int32_t>(r.text.find('\r')) + 1;
        indent(h, 0, second, 10);
        indent(h, second, length, 150);
        indent(h, length, length + 1, 10);
        // Taking the x away leaves the last paragraph empty but with the indent 10 it was given
        // while it had text.
        removeAt(h, length, length + 1);
        // The paragraphs with ends, and the empty last one.
        const auto shown = [&] {
            TeDocument* d = te_lock_document(h);
            // paragraphs() has no entry for the empty paragraph after a final '\r', so its indent
            // is read at the end of the text and compared beside the list.
            const std::int32_t last = te_para_format_at(d, d->textLength)->leftIndent;
            te_unlock_document(h);
            return std::make_pair(paragraphs(h), last);
        };
        const auto before = shown();
        ASSERT_EQ(before.first, (Paragraphs{{r.text.substr(0, second), 10}, {r.text.substr(second), 150}}));
        ASSERT_EQ(before.second, 10);
        TeMemHandle step = kTeNullHandle;
        std::int32_t at = r.caret;
        for (int i = 0; i < r.times; ++i) {
            caret(h, at);
            step = te_prepare_undo(h, r.verb, static_cast<std::intptr_t>(step));
            const TeRange removed = r.verb == kTeUndoBackspace ? TeRange{at - 1, at} : TeRange{at, at + 1};
            removeAt(h, removed.start, removed.end);
            // Serves both keys: after a Backspace the caret is one lower, after a Delete the start
            // of the range is where it already was. From 4 in "p\rq\r", two Backspaces remove [3,
            // 4) and [2, 3) and leave "p\r".
            at = removed.start;
        }
        ASSERT_NE(step, kTeNullHandle);
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(shown(), before) << "undone";
        te_dispose_undo(step);
        te_dispose_undo(reverse);
        dispose(h);
    }
}

// Backspaces or Deletes pressed one after another, grouped in one step as typing groups them, through
// empty paragraphs between paragraphs of other alignments: undone, every paragraph has its own
// alignment back, redone the joined text has the one it had, undone again the same. A later press
// saw the paragraph an earlier one had joined; the earliest press tells a paragraph's own format.
TEST_F(TeUndoTest, UndoOfKeysThroughEmptyParagraphsGivesEachItsAlignment)
{
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::int16_t> alignments;  // by paragraph, the empty last one after a final end too
        std::int32_t caret;
        int verb;
        int presses;
    };
    const Row rows[] = {
        {"two Backspaces through an empty paragraph", "aa\r\rbb", {1, 2, 3}, 4, kTeUndoBackspace, 2},
        {"three Backspaces through two empty paragraphs", "aa\r\r\rbb", {1, 2, 0, 3}, 5, kTeUndoBackspace, 3},
        {"Backspaces through an empty paragraph on into the text before", "aa\r\rbb", {1, 2, 3}, 4, kTeUndoBackspace,
         3},
        {"Backspaces through empty paragraphs at the text's end", "aa\r\r\r", {1, 2, 3, 0}, 5, kTeUndoBackspace, 3},
        {"two Deletes through an empty paragraph", "aa\r\rbb", {1, 2, 3}, 2, kTeUndoDelete, 2},
        {"three Deletes through two empty paragraphs", "aa\r\r\rbb", {1, 2, 0, 3}, 2, kTeUndoDelete, 3},
        {"Backspaces over a paragraph with text", "aa\rx\rbb", {1, 2, 3}, 5, kTeUndoBackspace, 3},
        // The redo removes the text at once; the paragraph it joins keeps the format the keys left.
        {"Backspaces through a paragraph end and on over all the text", "c\rc", {3, 2}, 3, kTeUndoBackspace, 3},
        {"Backspaces over a whole paragraph and its end into the one before", "\ra\raa\rb\rbc", {3, 2, 1, 0, 2}, 7,
         kTeUndoBackspace, 4},
        {"Backspaces at the text's end through a final paragraph end", "aa\raa\r", {1, 2, 0}, 6, kTeUndoBackspace, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeMemHandle h = plainDocument();
        te_insert_text(h, r.text.data(), static_cast<std::int32_t>(r.text.size()), 0, kTeInsertPlain, 0, 0);
        const auto alignments = [&] { return alignmentsOf(h); };
        std::int32_t start = 0;
        // Walks the paragraphs by their ends. For "aa\r\r\r" the ranges are [0, 3), [3, 4), [4, 5)
        // and [5, 6); the last one starts at the end of the text, where stop equals start, and is
        // widened by one so that it isn't empty.
        for (const std::int16_t alignment : r.alignments) {
            const std::size_t end = r.text.find('\r', static_cast<std::size_t>(start));
            const std::int32_t stop = end == std::string::npos ? static_cast<std::int32_t>(r.text.size())
                                                              : static_cast<std::int32_t>(end) + 1;
            align(h, start, std::max(stop, start + 1), alignment);
            start = stop;
        }
        // Checks the setup first, so that a later mismatch comes from the keys or the undo and not
        // from setting the alignments.
        ASSERT_EQ(alignments(), r.alignments);
        caret(h, r.caret);
        TeMemHandle step = kTeNullHandle;
        TeDocument* d = te_lock_document(h);
        // The key codes come from the document's globals. Inserted as typing, such a code makes
        // the engine do the deletion itself, formats of joined paragraphs included, where other
        // tests remove a range directly.
        const char key =
            static_cast<char>(r.verb == kTeUndoBackspace ? d->globals->codes.backspace : d->globals->codes.del);
        te_unlock_document(h);
        for (int i = 0; i < r.presses; ++i) {
            step = te_prepare_undo(h, r.verb, static_cast<std::intptr_t>(step));
            te_insert_text(h, &key, 1, -1, kTeInsertTyping, 0, 0);
        }
        ASSERT_NE(step, kTeNullHandle);
        // Each press must have taken exactly one character; a press that did nothing would leave
        // less to undo than the row means to test.
        ASSERT_EQ(textOf(h).size(), r.text.size() - static_cast<std::size_t>(r.presses));
        // The rows don't list the alignments after the keys; what the engine left is recorded
        // here, and the redo has to give the same.
        const std::vector<std::int16_t> joined = alignments();
        const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
        EXPECT_EQ(textOf(h), r.text);
        EXPECT_EQ(alignments(), r.alignments) << "undone";
        const TeMemHandle again = te_perform_undo(h, reverse, true, 0);
        EXPECT_EQ(alignments(), joined) << "redone";
        te_dispose_undo(te_perform_undo(h, again, false, 0));
        EXPECT_EQ(alignments(), r.alignments) << "undone once more";
        for (const TeMemHandle made : {step, reverse, again}) {
            te_dispose_undo(made);
        }
        dispose(h);
    }
}

// Deletes through the paragraph ends that end the text, after hidden text, undone with the caret
// elsewhere: the paragraph ends come back in the hidden text's format first, then in their own,
// and the empty last paragraph has its own format back too.
TEST_F(TeUndoTest, UndoOfDeletesAfterHiddenTextGivesTheEmptyLastParagraphItsFormat)
{
    const TeMemHandle h = newDocument(kTeAttrHideHidden);
    // The text has ten characters, with the two last paragraph ends at 8 and 9. The hidden range
    // [6, 8) is the "a " right before them, so the caret at 8 stands between hidden text and the
    // first end to be deleted.
    const std::string t = "aa\rbb a \r\r";
    te_insert_text(h, t.data(), static_cast<std::int32_t>(t.size()), 0, kTeInsertPlain, 0, 0);
    TeDocument* d = te_lock_document(h);
    TeCharFormat values{};
    TeCharFormat mask{};
    values.styles[kTeStyleHidden] = 1;
    mask.styles[kTeStyleHidden] = -1;
    const TeRange hidden{6, 8};
    te_set_char_format(d, &hidden, &values, &mask, 0);
    const char del = static_cast<char>(d->globals->codes.del);
    te_unlock_document(h);
    const std::vector<std::int16_t> alignments{0, 3, 0, 2};
    align(h, 0, 3, 0);
    align(h, 3, 9, 3);
    align(h, 9, 10, 0);
    // Runs past the ten characters of the text to reach the empty paragraph at offset 10, whose
    // alignment 2 is the one the undo must bring back.
    align(h, 10, 11, 2);
    ASSERT_EQ(alignmentsOf(h), alignments);
    caret(h, 8);
    TeMemHandle step = kTeNullHandle;
    for (int i = 0; i < 2; ++i) {
        step = te_prepare_undo(h, kTeUndoDelete, static_cast<std::intptr_t>(step));
        te_insert_text(h, &del, 1, -1, kTeInsertTyping, 0, 0);
    }
    ASSERT_EQ(textOf(h), "aa\rbb a ");
    // Moves the caret away from the deletions, so the undo has to find its place from the step and
    // not from the selection.
    caret(h, 0);
    te_dispose_undo(te_perform_undo(h, step, false, 0));
    EXPECT_EQ(textOf(h), t);
    EXPECT_EQ(alignmentsOf(h), alignments);
    te_dispose_undo(step);
    dispose(h);
}

// Backspaces and Deletes through paragraph ends, grouped in one step, on random short paragraphs
// in random alignments: undone, every paragraph has its alignment back; redone, every paragraph
// has the alignment the keys left it, however many paragraphs the keys joined.
TEST_F(TeUndoTest, KeysThroughParagraphEndsRedoneLeaveTheFormatsTheKeysLeft)
{
    // The fixed seed makes a failing sequence come up again on the next run. The loop ends at the
    // first failure, so the output shows one case instead of many.
    std::mt19937 random(1800);
    for (int sequence = 0; sequence < 1800 && !HasFailure(); ++sequence) {
        std::string t;
        // Gives two to five paragraphs of zero to two equal letters each. Paragraphs before the
        // last always get their end and the last gets one about half the time, so texts with and
        // without an empty last paragraph both occur.
        const int paragraphs = 2 + static_cast<int>(random() % 4);
        for (int p = 0; p < paragraphs; ++p) {
            t += std::string(random() % 3, static_cast<char>('a' + random() % 3));
            if (p + 1 < paragraphs || random() % 2 == 0) {
                t += '\r';
            }
        }
        const TeMemHandle h = plainDocument();
        te_insert_text(h, t.data(), static_cast<std::int32_t>(t.size()), 0, kTeInsertPlain, 0, 0);
        for (std::size_t start = 0;;) {
            const std::size_t end = t.find('\r', start);
            const auto stop = static_cast<std::int32_t>(end == std::string::npos ? t.size() : end + 1);
            // When the text ends in '\r', the last pass starts at the end of the text; the range
            // is then made one long to reach the empty paragraph there.
            align(h, static_cast<std::int32_t>(start), std::max(stop, static_cast<std::int32_t>(start) + 1),
                  static_cast<std::int16_t>(random() % 4));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        const std::vector<std::int16_t> before = alignmentsOf(h);
        const int verb = random() % 2 == 0 ? kTeUndoBackspace : kTeUndoDelete;
        // The end of the text is a possible place too, so some sequences start with, or run into,
        // a press that has nothing to remove.
        const auto at = static_cast<std::int32_t>(random() % (t.size() + 1));
        const int presses = 1 + static_cast<int>(random() % 5);
        TeDocument* d = te_lock_document(h);
        const char key = static_cast<char>(verb == kTeUndoBackspace ? d->globals->codes.backspace : d->globals->codes.del);
        te_unlock_document(h);
        caret(h, at);
        TeMemHandle step = kTeNullHandle;
        for (int i = 0; i < presses; ++i) {
            const TeMemHandle more = te_prepare_undo(h, verb, static_cast<std::intptr_t>(step));
            // A press with nothing to remove gives null, and the step so far must be kept. With
            // the caret at 1 and three Backspaces, the first makes the step and the others find
            // the start of the text.
            step = more ? more : step;
            te_insert_text(h, &key, 1, -1, kTeInsertTyping, 0, 0);
        }
        // Without a step no press removed anything, for instance with Backspaces at offset 0, and
        // there is nothing to undo.
        if (step != kTeNullHandle) {
            std::string shown;
            for (const char c : t) {
                // Spells paragraph ends out as \r, so that the trace of a failure shows the text
                // on one line and can be rebuilt from it.
                shown += c == '\r' ? "\\r" : std::string(1, c);
            }
            SCOPED_TRACE(std::string(verb == kTeUndoBackspace ? "Backspace" : "Delete") + " x" + std::to_string(presses) +
                         " at " + std::to_string(at) + " in \"" + shown + "\"");
            const std::string keyed = textOf(h);
            const std::vector<std::int16_t> joined = alignmentsOf(h);
            const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
            EXPECT_EQ(textOf(h), t);
            EXPECT_EQ(alignmentsOf(h), before) << "undone";
            const TeMemHandle again = te_perform_undo(h, reverse, true, 0);
            EXPECT_EQ(textOf(h), keyed);
            EXPECT_EQ(alignmentsOf(h), joined) << "redone";
            for (const TeMemHandle made : {step, reverse, again}) {
                te_dispose_undo(made);
            }
        }
        dispose(h);
    }
}

// The step is prepared before the text is made bold, since it has to hold the old formats. No text
// changes here, so the checks look only at whether offset 2 is bold.
TEST_F(TeUndoTest, FormatChangesAreUndone)
{
    const TeMemHandle h = withText("plain words");
    const TeMemHandle step = te_prepare_undo(h, kTeUndoFormats, 0);
    TeDocument* d = te_lock_document(h);
    makeBold(d, 0, 5);
    te_unlock_document(h);
    EXPECT_TRUE(boldAt(h, 2));
    const TeMemHandle reverse = te_perform_undo(h, step, true, 0);
    EXPECT_FALSE(boldAt(h, 2));
    te_dispose_undo(te_perform_undo(h, reverse, false, 0));
    EXPECT_TRUE(boldAt(h, 2));
    te_dispose_undo(step);
    te_dispose_undo(reverse);
}

// Two steps are prepared from the same state, one for the visible area and one for the layout, and
// then both things are changed. Performing one must leave the other's change alone, so each can be
// undone on its own.
TEST_F(TeUndoTest, AreasAndLayoutAreUndone)
{
    const TeMemHandle h = withText("text");
    const TeRect first{0, 0, 100, 200};
    TeRectSet shape = te_new_rect_set(&pool, &first);
    te_set_areas(h, shape, kTeNullHandle, kTeNullHandle);
    const TeMemHandle visible = te_prepare_undo(h, kTeUndoVisibleArea, 0);
    const TeMemHandle layout = te_prepare_undo(h, kTeUndoLayout, 0);
    const TeRect second{10, 10, 50, 60};
    // The same rect set is given a new rectangle and set on the document again. The checks tell
    // the two areas apart by their bottom, 100 for the first and 50 for the second.
    te_set_rect_set_single(shape, &second);
    te_set_areas(h, shape, kTeNullHandle, kTeNullHandle);
    TeLayoutInfo info{};
    // The current layout is read first so that setting it back changes nothing but widows.
    te_get_layout_info(h, &info);
    info.widows = 3;
    te_set_layout_info(h, &info, false, 0);

    auto visibleBounds = [&] {
        TeDocument* d = te_lock_document(h);
        TeRect b{};
        te_rect_set_bounds(d->visibleArea, &b);
        te_unlock_document(h);
        return b;
    };
    const TeMemHandle reverse = te_perform_undo(h, visible, true, 0);
    EXPECT_EQ(visibleBounds().bottom, 100);
    te_dispose_undo(te_perform_undo(h, reverse, false, 0));
    EXPECT_EQ(visibleBounds().bottom, 50) << "the reverse step puts back the newer area";
    te_dispose_undo(te_perform_undo(h, layout, false, 0));
    te_get_layout_info(h, &info);
    // The document was new when the step was prepared, with widows at 0, and that is the value the
    // step puts back.
    EXPECT_EQ(info.widows, 0);
    for (TeMemHandle s : {visible, reverse, layout}) {
        te_dispose_undo(s);
    }
    te_dispose_rect_set(shape);
}

// Copying two ranges closes the gap between them: [1, 5) and [7, 9) give "1234" and "78", which
// start at 0 and 4 in the scrap. The link on [2, 4) lies in the first range and moves down by that
// range's start, to [1, 3).
TEST_F(TeUndoTest, ScrapsHoldTheirRangesFromZero)
{
    const TeMemHandle h = withText("0123456789");
    TeDocument* d = te_lock_document(h);
    addLink(d, d->linkSources, 2, 4, "link");
    te_unlock_document(h);
    caret(h, 3);
    // A null range means the selection, and a mere caret selects nothing, so no scrap is made.
    EXPECT_EQ(te_copy_selection(h, nullptr), kTeNullHandle) << "nothing selected";

    const TeRange ranges[] = {{1, 5}, {7, 9}};
    te_set_selection_list(h, ranges, 2, 0, 0);
    const TeMemHandle scrap = te_copy_selection(h, nullptr);
    ASSERT_NE(scrap, kTeNullHandle);
    EXPECT_EQ(textOf(scrap), "123478");
    EXPECT_EQ(te_scrap_range_count(scrap), 2);
    EXPECT_EQ(te_scrap_range(scrap, 0).start, 0);
    EXPECT_EQ(te_scrap_range(scrap, 1).start, 4);
    TeDocument* s = te_lock_document(scrap);
    const auto* link = static_cast<const TeLinkSpan*>(te_record_pointer(s->linkSources, 0, false));
    EXPECT_EQ(link->begin, 1) << "a link inside a range comes along, shifted";
    EXPECT_EQ(link->end, 3);
    te_unlock_document(scrap);

    const TeMemHandle target = withText("--");
    // Here the paste gets an explicit offset, 1, instead of -1, so the target needs no caret set
    // before it.
    te_paste_document(target, scrap, 1, false, 0);
    EXPECT_EQ(textOf(target), "-123478-");
    te_dispose_document(scrap);
}

} // namespace
