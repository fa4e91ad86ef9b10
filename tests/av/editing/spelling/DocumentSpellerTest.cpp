// Tests of the idle spell checker of a document: which fields a turn checks, which words get the misspelling mark, and turning it off.
#include "EditingTestSupport.h"
#include "InertTextDouble.h"
#include "QSAVDocumentSpeller.h"
#include "QSAVDocumentSpellerSite.h"
#include "QSAVSpellableText.h"
#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSPaintSurface.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSSpellCheckService.h"
#include "QSStyleSheetID.h"
#include "QSTextInterface.h"
#include "SpellCheckEngineDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using editingtest::FieldDouble;
using editingtest::Item;

// A spelling engine that knows every word but the listed ones, with or without a full stop after them.
class SpellingEngine : public testsupport::SpellCheckEngineDouble {
public:
    bool IsSpellingAvailable() override { return true; }
    // Trailing full stops are stripped from a copy before the lookup, so "wrod." is looked up as
    // "wrod" and reported misspelt. A word made of nothing but stops ends up empty, which is not
    // in the set, and passes.
    int CheckWord(const std::string& word, const QSSpellWordContext&) override
    {
        std::string bare = word;
        while (!bare.empty() && bare.back() == '.')
            bare.pop_back();
        return misspelt.count(bare) ? kSpellMisspelled : kSpellNoProblem;
    }
    std::set<std::string> misspelt{"teh", "wrod"};
};

// Resolves the plain ranges and positions of a text of the given length.
class LengthAccessor : public editingtest::FixedRangeAccessor {
public:
    explicit LengthAccessor(std::int32_t length) : mLength(length) {}
    QSGenericRange<int> GetTextRange() override { return {0, mLength}; }

private:
    std::int32_t mLength;
};

// A text with one adornment style per character; it answers only what a check asks.
class MarkedText : public testsupport::InertTextDouble {
public:
    // The parameter has been moved from by the time mMarks is built, so the length is taken from
    // mText. This relies on mText being declared before mMarks, since members are initialised in
    // declaration order.
    explicit MarkedText(std::string text) : mText(std::move(text)), mMarks(mText.size(), 0) {}

    // The text with every misspelling mark shown as brackets.
    std::string Show() const
    {
        std::string shown;
        for (std::size_t k = 0; k < mText.size(); ++k) {
            // A bracket opens where a run of non-zero styles begins. A marked blank therefore
            // joins its neighbours: "[teh wrod]" means one mark spans the gap, "[teh] [wrod]"
            // means two separate marks. The test for k == 0 comes first so that mMarks[-1] is not
            // read.
            if (mMarks[k] != 0 && (k == 0 || mMarks[k - 1] == 0))
                shown += '[';
            shown += mText[k];
            // The mirror of the opening test: the run closes at the end of the text or before an
            // unmarked character, and the size check guards the read of mMarks[k + 1].
            if (mMarks[k] != 0 && (k + 1 == mText.size() || mMarks[k + 1] == 0))
                shown += ']';
        }
        return shown;
    }
    void MarkAll(std::int32_t style) { std::fill(mMarks.begin(), mMarks.end(), style); }

    std::int32_t GetLength() override { return static_cast<std::int32_t>(mText.size()); }
    std::string GetText(const QSRangeSpec& range, bool, bool) override
    {
        const QSGenericRange<int> r = ResolveRange(range);
        return mText.substr(r.start, r.end - r.start);
    }
    // A position before the start or past the end answers with a blank instead of reading outside
    // the string, so the ends of the text look like gaps between words.
    char GetCharAt(const QSPositionSpec& position) override
    {
        LengthAccessor accessor(GetLength());
        const std::int32_t at = position.Resolve(accessor);
        return at >= 0 && at < GetLength() ? mText[at] : ' ';
    }
    // A range with one style throughout gives a description carrying that style; as soon as one
    // character differs from the first, a default description comes back instead.
    QSFontDesc GetFontDesc(const QSRangeSpec& range) override
    {
        const QSGenericRange<int> r = ResolveRange(range);
        QSFontDesc desc;
        for (int k = r.start; k < r.end; ++k) {
            if (mMarks[k] != mMarks[r.start])
                return desc;  // mixed
        }
        // An empty range has no character to ask. In an empty text mMarks[0] would lie outside the
        // vector, so style 0 is used.
        return QSFontDesc::MakeWithAdornmentStyle(r.start < r.end ? mMarks[r.start] : 0);
    }
    bool SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool) override
    {
        const QSGenericRange<int> r = ResolveRange(range);
        for (int k = r.start; k < r.end; ++k)
            mMarks[k] = desc.GetAdornmentStyle();
        ++changes;
        return true;
    }
    // Guarantees 0 <= start <= end <= length, which the substr and the loops over mMarks depend
    // on. With length 3, {1, 40} becomes {1, 3} and {5, 2} becomes {3, 3}. The start has to be
    // clamped first because it is the lower bound for the end, and std::clamp needs its lower
    // bound no greater than its upper.
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override
    {
        LengthAccessor accessor(GetLength());
        QSGenericRange<int> r = range.GetRange(accessor);
        r.start = std::clamp(r.start, 0, GetLength());
        r.end = std::clamp(r.end, r.start, GetLength());
        return r;
    }

    int changes = 0;

private:
    std::string mText;
    std::vector<std::int32_t> mMarks;
};

// A text field 100 points high whose text object the test reads.
class TextFieldDouble : public FieldDouble, public QSAVSpellableText {
public:
    // In the initialiser list "shown" is the string parameter, which hides the counter of the same
    // name.
    TextFieldDouble(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container,
                    QSAVFieldRules* rules, std::string name, const std::string& shown)
        : FieldDouble(handle, previous, container, rules, std::move(name)), text(shown)
    {
    }
    void UseTextObject(const std::function<void(QSTextInterface&)>& use) override
    {
        ++uses;
        use(text);
    }
    void ShowChangedMarks() override { ++shown; }

    MarkedText text;
    // Counts how often the text object was handed out; zero proves that a field was not even read,
    // which unchanged marks alone would not.
    int uses = 0;
    int shown = 0;
};

// Fields f0, f1, ... stacked 100 points apart; the window shows 150 to 350, so f1, f2 and f3.
class Window : public QSAVDocumentSpellerSite {
public:
    explicit Window(const std::vector<std::string>& texts)
    {
        QSAVField* previous = nullptr;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            QSAVDataItemHandle handle = data.AppendItem(Item("D", texts[k]));
            auto field = std::make_unique<TextFieldDouble>(handle, previous, &container, &kinds.dialogue,
                                                           "f" + std::to_string(k), texts[k]);
            field->SetFrame(QSRect(0, static_cast<int>(k) * 100, 400, 100));
            // The raw pointer stays valid after the move below, because moving a unique_ptr into
            // the vector does not move the field itself.
            previous = field.get();
            fields.push_back(std::move(field));
        }
    }
    // The speller goes first, while the fields its cursor may stand on still exist. The fields
    // then go from last to first, so none outlives the field it was given as its predecessor.
    ~Window() override
    {
        speller.reset();
        while (!fields.empty())
            fields.pop_back();
    }

    std::string Shown(std::size_t k) { return fields[k]->text.Show(); }
    void Turns(int count)
    {
        for (int k = 0; k < count; ++k)
            speller->OnIdle();
    }

    bool IsTrackingMouse() override { return tracking; }
    QSAVField* GetFocusedBodyField() override { return focused; }
    QSGenericRange<int> GetFocusedSelection() override { return selection; }
    // Top 150 and height 200. f1 (100 to 200) and f3 (300 to 400) are only partly inside and still
    // count as visible; f4 starts at 400.
    QSRect GetVisibleContentRect() override { return QSRect(0, 150, 400, 200); }
    QSAVField* GetFirstField() override { return container.GetFirstField(); }
    QSSpellCheckDocData* GetSpellingData() override { return nullptr; }

    // The engine, data, kinds and container are declared before the fields built from them, so
    // they are destroyed after them.
    SpellingEngine engine;
    QSAVDataMgr data;
    editingtest::Kinds kinds;
    editingtest::ContainerDouble container;
    std::vector<std::unique_ptr<TextFieldDouble>> fields;
    bool tracking = false;
    QSAVField* focused = nullptr;
    QSGenericRange<int> selection{0, 0};
    // Built before the constructor body runs, so the speller starts on a window that has no fields
    // yet.
    std::unique_ptr<QSAVDocumentSpeller> speller = std::make_unique<QSAVDocumentSpeller>(*this);
};

TEST(DocumentSpeller, MarksExactlyTheMisspeltWordsOfTheVisibleFieldsTurnByTurn)
{
    // f0 is above the window, f4 below it.
    Window w({"teh cat", "a wrod", "wrod, teh wrod.", "fine words", "wrod"});
    // With checking off a turn removes marks instead of adding them, and the steps below would
    // fail for that reason alone.
    ASSERT_TRUE(QSSpellCheckService::Instance().IsAutomaticSpellCheckingOn());
    struct Step {
        const char* name;
        std::vector<std::string> want;
    };
    // Each row is the state after one more turn, listed for all five fields so that a mark in the
    // wrong field shows. The fourth row equals the third because that turn takes f3, which has
    // nothing misspelt.
    const Step steps[] = {
        {"the first turn takes the first field, visible or not",
         {"[teh] cat", "a wrod", "wrod, teh wrod.", "fine words", "wrod"}},
        {"then the visible fields one by one", {"[teh] cat", "a [wrod]", "wrod, teh wrod.", "fine words", "wrod"}},
        {"", {"[teh] cat", "a [wrod]", "[wrod], [teh] [wrod].", "fine words", "wrod"}},
        {"", {"[teh] cat", "a [wrod]", "[wrod], [teh] [wrod].", "fine words", "wrod"}},
        {"past the last visible field the turn takes none: a field below is never checked",
         {"[teh] cat", "a [wrod]", "[wrod], [teh] [wrod].", "fine words", "wrod"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        w.Turns(1);
        for (std::size_t k = 0; k < step.want.size(); ++k)
            EXPECT_EQ(w.Shown(k), step.want[k]) << "field " << k;
    }
    EXPECT_EQ(w.fields[4]->uses, 0);
    EXPECT_EQ(w.speller->GetCursor(), nullptr);
    w.Turns(1);
    EXPECT_EQ(w.speller->GetCursor(), w.fields[0].get()) << "and the round starts again";
}

TEST(DocumentSpeller, MarksFollowTheWordsAndNeverSpanTheBlanksBetweenThem)
{
    struct Row {
        const char* name;
        std::string text;
        // Style put on every character before the turn; any non-zero value is shown in brackets.
        // "the wrod" thus starts as "[the wrod]", and the turn must both clear and keep.
        std::int32_t markedBefore;
        std::string want;
    };
    const Row rows[] = {
        {"a corrected word loses its mark, blanks between words too", "the word is fine", -1, "the word is fine"},
        {"a misspelt word keeps it, the blank before it does not", "the wrod", -1, "the [wrod]"},
        {"punctuation between words is a gap", "teh,wrod", 0, "[teh],[wrod]"},
        {"an empty text", "", 0, ""},
        {"blanks only", "   ", 0, "   "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w({r.text});
        w.fields[0]->text.MarkAll(r.markedBefore);
        // One turn is enough, since a round begins with the first field even when it lies above
        // the window.
        w.Turns(1);
        EXPECT_EQ(w.Shown(0), r.want);
    }
}

TEST(DocumentSpeller, TheWordBeingTypedIsNotMarkedUntilTheCaretLeavesIt)
{
    Window w({"x", "a wrod teh"});
    w.focused = w.fields[1].get();
    w.selection = QSGenericRange<int>(6, 6);  // right after "wrod"
    w.Turns(1);
    EXPECT_EQ(w.Shown(1), "a wrod [teh]") << "the focused field is checked every turn, the word at the caret left alone";
    EXPECT_EQ(w.fields[1]->shown, 1) << "the focus's marks are shown at once, not with the next key";
    // Offset 1 is right after "a", so the caret no longer touches "wrod", which covers 2 to 6.
    w.selection = QSGenericRange<int>(1, 1);
    w.Turns(1);
    EXPECT_EQ(w.Shown(1), "a [wrod] [teh]");
    EXPECT_EQ(w.fields[1]->shown, 2);
    w.Turns(2);
    EXPECT_EQ(w.fields[1]->shown, 2) << "nothing new to show";
}

TEST(DocumentSpeller, TurningAutomaticCheckingOffTakesTheMarksAwayFieldByField)
{
    Window w({"teh", "wrod", "teh wrod"});
    // One turn for each field, leaving the speller on the last one.
    w.Turns(3);
    ASSERT_EQ(w.Shown(2), "[teh] [wrod]");
    w.engine.SetAutomaticSpellChecking(false);
    w.Turns(1);
    EXPECT_EQ(w.Shown(0), "teh") << "from the last field the round starts again at the first";
    EXPECT_EQ(w.Shown(1), "[wrod]") << "one field a turn";
    w.Turns(2);
    EXPECT_EQ(w.Shown(1), "wrod");
    EXPECT_EQ(w.Shown(2), "teh wrod");
}

TEST(DocumentSpeller, NothingWhileTheMouseIsTracked)
{
    Window w({"teh"});
    w.tracking = true;
    w.Turns(3);
    EXPECT_EQ(w.Shown(0), "teh");
    EXPECT_EQ(w.fields[0]->uses, 0);
}

TEST(DocumentSpeller, DeletingTheFieldItStoodOnStartsTheNextTurnFromTheFirstField)
{
    Window w({"x", "teh", "wrod"});
    w.Turns(2);
    ASSERT_EQ(w.speller->GetCursor(), w.fields[1].get());
    // The later field moves down to index 1, so Shown(1) below reads the text "wrod".
    w.fields.erase(w.fields.begin() + 1);
    EXPECT_EQ(w.speller->GetCursor(), nullptr);
    w.Turns(1);
    EXPECT_EQ(w.speller->GetCursor(), w.fields[0].get());
    w.Turns(1);
    EXPECT_EQ(w.Shown(1), "[wrod]");
}

} // namespace
