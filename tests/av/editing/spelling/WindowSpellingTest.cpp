// Idle spell checking as the program runs it: the window's document container checks its visible fields against the installed English dictionary.
#include "WindowFixture.h"
#include "PersistenceTestHelpers.h"
#include "QSAVSpellableText.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDocumentSpeller.h"
#include "QSAVPage.h"
#include "QSFontDesc.h"
#include "QSIStream.h"
#include "QSIdleHandler.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSSpellCheckService.h"
#include "QSTextInterface.h"
#include "QSXMLOStream.h"
#include "InstalledEnglishEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using windowtest::WindowScript;

namespace {

using testsupport::InstalledEnglishEngine;

// Leaves automatic checking on for the tests after this one.
struct AutomaticChecking {
    explicit AutomaticChecking(bool on) { QSSpellCheckService::Instance().SetAutomaticSpellChecking(on); }
    ~AutomaticChecking() { QSSpellCheckService::Instance().SetAutomaticSpellChecking(true); }
};

std::int32_t MarkOf(QSAVField& field, std::int32_t start, std::int32_t end)
{
    std::int32_t mark = 99;
    dynamic_cast<QSAVSpellableText&>(field).UseTextObject(
        [&](QSTextInterface& text) { mark = text.GetFontDesc(QSRangeSpec(start, end)).GetAdornmentStyle(); });
    return mark;
}

void IdleTurns(int count)
{
    for (int turn = 0; turn < count; ++turn)
        QSIdleHandler::RunAll();
}

// The caret in the field, with the window's own text focus.
void RealCaret(WindowScript& s, QSAVField* field, std::int32_t offset)
{
    s.window->GetBodyContext().SelectRangeInField(field, QSRangeSpec(offset, offset));
    field->TakeFocus(s.window->GetFocusManager(), false);
}

const std::vector<paginationtest::Para> kScript = {
    {"V", "wide shot", true}, {"C", "ANNA"}, {"D", "the quick brwn fox"}, {"V", "a slow pann left"}};

struct Word {
    std::size_t field;
    std::int32_t start, end;
    std::int32_t mark;
};
// "brwn" and "pann" are misspelt; their neighbours are not.
const Word kWords[] = {{2, 4, 9, 0}, {2, 10, 14, kAVMisspeltAdornment}, {2, 15, 18, 0},
                       {3, 7, 11, kAVMisspeltAdornment}, {3, 12, 16, 0}};

TEST(WindowSpelling, TheWindowsIdleTurnsMarkMisspeltWordsWithoutTouchingTheDocument)
{
    InstalledEnglishEngine engine;
    ASSERT_TRUE(engine.IsSpellingAvailable()) << "hunspell-en-us is not installed";
    AutomaticChecking checking(true);
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "caret in another field" : "no focus");
        WindowScript s(kScript);
        ASSERT_NE(s.window->GetDocumentContainer()->GetSpeller(), nullptr);
        if (focused)
            RealCaret(s, s.Field(0), 4);
        s.fixture.platform.modified = false;

        IdleTurns(12);
        for (const Word& w : kWords) {
            SCOPED_TRACE(std::to_string(w.field) + ":" + std::to_string(w.start));
            EXPECT_EQ(MarkOf(*s.Field(w.field), w.start, w.end), w.mark);
        }
        EXPECT_FALSE(s.fixture.platform.modified);
        EXPECT_FALSE(s.fixture.document.CanUndo());
        // The marks are the window's, not the script's: none is written to the file.
        const std::string saved = modeltest::SaveDocument(s.fixture.document);
        EXPECT_EQ(saved.find("<AdornmentStyle>-1<"), std::string::npos);
        EXPECT_EQ(saved.find("<AdornmentStyleValid>true<"), std::string::npos);
    }
}

// The runs an item keeps once written to a file and read back.
QSAVStyleRunVector SavedRuns(const QSAVDataItem& item)
{
    QSMemObject memory;
    {
        QSOStream out(memory);
        out.WriteObject(item);
    }
    memory.SetPosition(0);
    QSIStream in(memory);
    QSAVDataItem read;
    in.ReadObject(read);
    return read.GetStyleRuns();
}

// A mark splits the run it falls in and leaves a run of its own; neither may
// reach the file once the mark is taken off: a plain paragraph saves no run,
// a bold one its one bold run.
TEST(WindowSpelling, MarkedWordsLeaveNoRunsInTheSavedParagraphs)
{
    InstalledEnglishEngine engine;
    AutomaticChecking checking(true);
    WindowScript s(kScript);
    QSFontDesc bold;
    bold.SetStyle(1);
    QSAVDataItemHandle speech = s.Field(2)->GetHandle();
    speech.SetStyleRuns({QSTextStyleRun(bold, {4, 18})});
    s.window->GetDocumentContainer()->RebuildFields();
    IdleTurns(12);
    ASSERT_EQ(MarkOf(*s.Field(2), 10, 14), kAVMisspeltAdornment);
    ASSERT_EQ(MarkOf(*s.Field(3), 7, 11), kAVMisspeltAdornment);

    const QSAVStyleRunVector speechRuns = SavedRuns(s.Field(2)->GetHandle().GetItem());
    ASSERT_EQ(speechRuns.size(), 1u);
    EXPECT_EQ(speechRuns[0].GetRange(), QSGenericRange<int>(4, 18));
    EXPECT_EQ(speechRuns[0].GetFontDesc().GetStyle() & 1, 1u);
    EXPECT_TRUE(SavedRuns(s.Field(3)->GetHandle().GetItem()).empty());
}

// The word the writer is typing stays unmarked until the caret leaves it.
TEST(WindowSpelling, TheWordAtTheCaretIsLeftAlone)
{
    InstalledEnglishEngine engine;
    AutomaticChecking checking(true);
    WindowScript s(kScript);
    RealCaret(s, s.Field(2), 14);
    IdleTurns(12);
    EXPECT_EQ(MarkOf(*s.Field(3), 7, 11), kAVMisspeltAdornment);
    EXPECT_EQ(MarkOf(*s.Field(2), 10, 14), 0);

    RealCaret(s, s.Field(0), 0);
    IdleTurns(12);
    EXPECT_EQ(MarkOf(*s.Field(2), 10, 14), kAVMisspeltAdornment);
}

TEST(WindowSpelling, TurningAutomaticCheckingOffTakesTheMarksAway)
{
    InstalledEnglishEngine engine;
    WindowScript s(kScript);
    {
        AutomaticChecking checking(true);
        IdleTurns(12);
        ASSERT_EQ(MarkOf(*s.Field(2), 10, 14), kAVMisspeltAdornment);
    }
    AutomaticChecking off(false);
    s.fixture.platform.modified = false;
    IdleTurns(12);
    for (const Word& w : kWords)
        EXPECT_EQ(MarkOf(*s.Field(w.field), 0, s.Field(w.field)->GetTextLength()), 0) << w.field;
    EXPECT_FALSE(s.fixture.platform.modified);
}

// A round of the idle checker over a long script scrolled to its middle starts on the first page in view
// and ends at the first page below it: the fields above and below the view are neither checked nor walked.
TEST(WindowSpelling, ARoundGoesFromThePageInViewToThePageBelowIt)
{
    InstalledEnglishEngine engine;
    AutomaticChecking checking(true);
    std::vector<paginationtest::Para> script;
    for (int k = 0; k < 300; ++k)
        script.push_back({k % 2 ? "D" : "V", "a brwn fox " + std::to_string(k)});
    WindowScript s(script);
    QSAVDocumentSpeller& speller = *s.window->GetDocumentContainer()->GetSpeller();
    s.window->ScrollTo(QSPoint(0, s.Field(150)->GetDocumentBounds().top));
    const QSRect visible = s.window->GetVisibleContentRect();
    const auto onPageInView = [&visible](const QSAVField* field) {
        const QSRect page = field->GetPage()->GetFrame();
        return page.top <= visible.GetBottom() && page.GetBottom() >= visible.top;
    };
    ASSERT_FALSE(onPageInView(s.Field(0)));
    ASSERT_FALSE(onPageInView(s.Field(299)));
    // The round under way, begun before the scroll, runs out first.
    for (int turn = 0; turn < 400 && speller.GetCursor(); ++turn)
        speller.OnIdle();
    ASSERT_EQ(speller.GetCursor(), nullptr);

    std::vector<QSAVField*> taken;
    for (speller.OnIdle(); speller.GetCursor() && taken.size() < 300; speller.OnIdle())
        taken.push_back(speller.GetCursor());
    ASSERT_FALSE(taken.empty());
    EXPECT_TRUE(onPageInView(taken.front())) << "the round started above the view";
    for (QSAVField* field : taken)
        EXPECT_TRUE(onPageInView(field));
    EXPECT_EQ(MarkOf(*s.Field(150), 2, 6), kAVMisspeltAdornment);
    EXPECT_EQ(MarkOf(*s.Field(0), 2, 6), 0);
    EXPECT_EQ(MarkOf(*s.Field(299), 2, 6), 0);
}

} // namespace
