// Editing the page header, footer and detailed-header cells in the window: a click puts the caret there and typing edits the one item.
#include "WindowFixture.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexHeaderSelectionContext.h"
#include "QSAVComplexHeaderTextFocus.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVHeaderTextFocus.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVScrapText.h"
#include "QSCoreEmbeddedRef.h"
#include "QSKeyMap.h"
#include "QSRectOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using paginationtest::FooterOf;
using paginationtest::GridFields;
using paginationtest::HeaderOf;
using paginationtest::Para;
using windowtest::Key;
using windowtest::Press;
using windowtest::Type;
using windowtest::WindowScript;

namespace {

// A click near the left edge of the field's text, through the window's own dispatch,
// wherever typing has scrolled the window to. It reaches the focus through the
// current window's notification centre, which the messenger names.
void Click(WindowScript& s, QSAVField& field)
{
    // The point lies one unit inside the left edge and halfway down, so in a one-line text it
    // comes before the first character: with "cd" in the footer, a click and an "x" give "xcd".
    // Tests that depend on another place press Home or End after the click.
    const QSRect bounds = field.GetWindowBounds();
    QSMouseEvent down(false, false, false, 0, 1, QSPoint(bounds.left + 1, bounds.top + bounds.height / 2), 0);
    s.window->HandleMouseDown(down);
    // The release is a copy of the press at the same point, so the pair makes a plain click and
    // never a drag that would select text.
    QSMouseEvent up = down;
    s.window->HandleMouseUp(up);
}

// Enough dialogue for several pages.
std::vector<Para> LongScript()
{
    std::vector<Para> script = {{"V", "shot", true}};
    // Each speech is a paragraph of its own, so the script's length comes from the paragraph
    // count. The caller still asserts the page count before asking for a second page.
    for (int k = 0; k < 80; ++k)
        script.push_back({"D", "line " + std::to_string(k)});
    return script;
}

// A window over a short script whose first page's header and footer hold the given texts.
struct PageAreas {
    // A fatal gtest assertion can't be used in a constructor, so a missing field is left null here
    // and each test must assert the pointers it needs before using them.
    PageAreas(const std::string& headerText, const std::string& footerText)
    {
        QSAVPage& page = *s.window->GetDocumentContainer()->GetFirstPage();
        header = HeaderOf(page);
        footer = FooterOf(page);
        if (header)
            header->GetHandle().SetText(headerText);
        if (footer)
            footer->GetHandle().SetText(footerText);
    }

    // Members are built in the order they are declared and destroyed in reverse, so the messenger
    // is there before the window and outlives it. Moving it below the window would break that.
    QSAVDocumentMessenger messenger;
    WindowScript s{{{"V", "shot", true}, {"D", "hello"}}};
    // Borrowed from the window's first page, not owned; null when that page has no such field.
    QSAVHeaderFooterField* header = nullptr;
    QSAVHeaderFooterField* footer = nullptr;
};

// Asks the focus manager afresh at each call and may return null. Tests call it again after a
// click or typing instead of keeping an earlier pointer, and cast the result to learn which kind
// of focus has the caret.
QSAVFocusable* Focus(WindowScript& s) { return s.window->GetFocusManager().GetFocusObject(); }

TEST(HeaderEditing, TypingInTheHeaderOfAnyPageEditsTheOneItemShownOnEveryPage)
{
    QSAVDocumentMessenger messenger;
    WindowScript s(LongScript());
    QSAVDocumentContainer& container = *s.window->GetDocumentContainer();
    ASSERT_GE(container.GetPageCount(), 2);
    // Page indexes start at 0, so this is the second page. Typing there and then reading page 0 as
    // well shows that the edit reaches pages before the edited one too.
    QSAVHeaderFooterField* header = HeaderOf(*container.GetPage(1));
    ASSERT_NE(header, nullptr);
    header->GetHandle().SetText("Draft");
    // Cleared after the text is set up, so that the check further down can only be met by the
    // typing.
    s.fixture.platform.modified = false;

    Click(s, *header);
    auto* focus = dynamic_cast<QSAVHeaderTextFocus*>(Focus(s));
    ASSERT_NE(focus, nullptr) << "the click puts the caret into the header";
    EXPECT_EQ(focus->GetField(), header);
    EXPECT_FALSE(focus->IsOneParagraph());
    EXPECT_EQ(header->GetSelectionContext(), &s.window->GetHeaderFooterSelectionContext());

    // Home puts the caret at offset 0 wherever the click left it, so "My " goes in front of
    // "Draft".
    Press(s, kKeyHome);
    Type(s, "My ");
    EXPECT_EQ(header->GetText(), "My Draft");
    EXPECT_TRUE(s.fixture.platform.modified);
    for (std::int32_t p = 0; p < container.GetPageCount(); ++p) {
        ASSERT_NE(HeaderOf(*container.GetPage(p)), nullptr) << "page " << p;
        EXPECT_EQ(HeaderOf(*container.GetPage(p))->GetFieldText(), "My Draft") << "page " << p;
    }
}

// What the Insert menu puts at the caret of the page header or footer is
// drawn at once: the field's area is asked to redraw, not only at the next
// paint of something else.
TEST(HeaderEditing, InsertedPageNumbersAndDatesAreRedrawnAtOnce)
{
    const struct {
        const char* name;
        std::function<void(QSAVWindow&)> insert;
    } rows[] = {
        {"page number", [](QSAVWindow& w) { w.InsertEmbed(kCorePageEmbed); }},
        {"dynamic date", [](QSAVWindow& w) { w.InsertEmbed(kCoreDateEmbed); }},
        {"static date", [](QSAVWindow& w) { w.InsertStaticDate(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new window for each row, so no row sees text or redraw requests left by the one
        // before.
        PageAreas areas("\t\t", "\t\t");
        ASSERT_NE(areas.footer, nullptr);
        Click(areas.s, *areas.footer);
        // The click may ask for redraws of its own. Clearing has to come after it and before the
        // insertion, or those requests could satisfy the check at the end.
        areas.s.platform.invalidated.clear();
        const std::string before = areas.footer->GetText();
        r.insert(*areas.s.window);
        // If the command inserted nothing, the redraw check below would say nothing about
        // insertion, so the row stops here.
        ASSERT_NE(areas.footer->GetText(), before) << "inserted";
        const QSRect bounds = areas.footer->GetWindowBounds();
        const auto& redrawn = areas.s.platform.invalidated;
        // One rectangle touching the field is enough; the test doesn't require the redrawn area to
        // cover the whole field.
        EXPECT_TRUE(std::any_of(redrawn.begin(), redrawn.end(), [&](const QSRect& rect) { return Intersects(rect, bounds); }));
    }
}

TEST(HeaderEditing, EnterDoesNothingInAFooter)
{
    PageAreas a("ab", "cd");
    ASSERT_NE(a.header, nullptr);
    ASSERT_NE(a.footer, nullptr);
    WindowScript& s = a.s;
    QSAVHeaderFooterField* header = a.header;
    QSAVHeaderFooterField* footer = a.footer;

    Click(s, *footer);
    auto* focus = dynamic_cast<QSAVHeaderTextFocus*>(Focus(s));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsOneParagraph());
    // Had Enter broken the line or moved the focus away, the footer would not read exactly "xcd"
    // after the next key.
    Press(s, kKeyEnter);
    Type(s, "x");
    EXPECT_EQ(footer->GetText(), "xcd");

    auto* footerFocus = dynamic_cast<QSAVHeaderTextFocus*>(Focus(s));
    ASSERT_NE(footerFocus, nullptr);
    // The event is handed straight to the focus, so its handled flag shows what this one step
    // decided. The header check below builds a new event because the flag stays set on this one.
    QSKeyEvent enter = Key(kKeyEnter);
    footerFocus->BeforeKey(enter);
    EXPECT_TRUE(enter.IsHandled()) << "the footer's focus keeps Enter from everything else";

    Click(s, *header);
    auto* headerFocus = dynamic_cast<QSAVHeaderTextFocus*>(Focus(s));
    ASSERT_NE(headerFocus, nullptr);
    ASSERT_EQ(headerFocus->GetField(), header);
    QSKeyEvent headerEnter = Key(kKeyEnter);
    headerFocus->BeforeKey(headerEnter);
    EXPECT_FALSE(headerEnter.IsHandled());
}

TEST(HeaderEditing, AClickInTheHeaderAfterTypingInTheBodyStartsANewUndoStep)
{
    QSAVDocumentMessenger messenger;
    WindowScript s({{"V", "shot", true}, {"D", "hello"}});
    QSAVHeaderFooterField* header = HeaderOf(*s.window->GetDocumentContainer()->GetFirstPage());
    ASSERT_NE(header, nullptr);
    s.Field(1)->TakeFocus(s.window->GetFocusManager(), false);
    Type(s, "a");
    // Counted after the body typing, so the test doesn't depend on how many steps that took. If
    // "b" joined the step of "a" the count would stay the same, and if the click added a step of
    // its own it would rise by two.
    const std::size_t afterBody = s.fixture.document.GetUndoCount();

    Click(s, *header);
    Type(s, "b");
    EXPECT_EQ(s.fixture.document.GetUndoCount(), afterBody + 1);
}

// Within a field the selection runs from the anchor; in another field it starts again.
TEST(HeaderEditing, ASelectionNeverSpansTwoHeaderOrFooterFields)
{
    PageAreas a("header text", "footer text");
    ASSERT_NE(a.header, nullptr);
    ASSERT_NE(a.footer, nullptr);
    WindowScript& s = a.s;
    QSAVHeaderFooterField* header = a.header;
    QSAVHeaderFooterField* footer = a.footer;
    // A cast to a reference throws when the context is of another type, so no null check is
    // needed.
    auto& context = dynamic_cast<QSAVHeaderFooterSelectionContext&>(s.window->GetHeaderFooterSelectionContext());

    context.SelectRangeInField(header, QSRangeSpec(6, 6));
    // The anchor stays at 6 while the moving end goes back to 2. The stored range is still in
    // ascending order, 2 to 6.
    context.ExtendSelectionToOffset(header, 2);
    ASSERT_EQ(context.GetSelection().GetRangeCount(), 1);
    EXPECT_EQ(context.GetSelection().GetFirstRange().range, QSGenericRange<int>(2, 6));

    context.ExtendSelectionTo(footer);
    EXPECT_EQ(context.GetSelection().GetRangeCount(), 1) << "extending over another field does nothing";

    // Given an offset, the context drops the header's range and puts both anchor and end at 4 in
    // the footer, leaving one empty range there.
    context.ExtendSelectionToOffset(footer, 4);
    ASSERT_EQ(context.GetSelection().GetRangeCount(), 1);
    EXPECT_EQ(context.GetSelection().GetFirstRange(), QSAVSelectionRange(footer->GetSelectableID(), {4, 4}));
    EXPECT_EQ(context.GetSelection().GetAnchor().selectableID, footer->GetSelectableID());
}

TEST(HeaderEditing, TypingInADetailedHeaderCellEditsItsItemAndArrowsMoveCellToCell)
{
    QSAVDocumentMessenger messenger;
    WindowScript s({{"V", "shot", true}, {"D", "hello"}});
    const std::vector<QSAVHeaderEntryField*> cells = GridFields(*s.window->GetDocumentContainer()->GetFirstPage());
    ASSERT_GE(cells.size(), 2u);
    cells[0]->GetHandle().SetText("Client");
    // With the cell empty, the typed word is its whole text wherever in the cell the click lands.
    cells[1]->GetHandle().SetText("");
    s.fixture.platform.modified = false;

    Click(s, *cells[1]);
    auto* focus = dynamic_cast<QSAVComplexHeaderTextFocus*>(Focus(s));
    ASSERT_NE(focus, nullptr) << "the click puts the caret into the cell";
    EXPECT_EQ(cells[1]->GetSelectionContext(), s.window->GetDetailedHeaderSelectionContext());
    EXPECT_NE(dynamic_cast<QSAVComplexHeaderSelectionContext*>(cells[1]->GetSelectionContext()), nullptr);
    Type(s, "Acme");
    EXPECT_EQ(cells[1]->GetText(), "Acme");
    EXPECT_TRUE(s.fixture.platform.modified);

    // After "Acme" the caret is at offset 4, where Left would only step back one character. Home
    // brings it to 0, where Left has to leave the cell.
    Press(s, kKeyHome);
    Press(s, kKeyLeftArrow);
    ASSERT_NE(Focus(s), nullptr);
    EXPECT_EQ(Focus(s)->GetField(), cells[0]) << "left at a cell's start goes to the cell before";
    // The mark lands after "Client", which shows that the caret enters the previous cell at its
    // end, not at its start.
    Type(s, "!");
    EXPECT_EQ(cells[0]->GetText(), "Client!");
    EXPECT_EQ(cells[1]->GetText(), "Acme");
}

TEST(HeaderEditing, BackspaceInACellDeletesTheCharacterBeforeTheCaret)
{
    QSAVDocumentMessenger messenger;
    WindowScript s({{"V", "shot", true}, {"D", "hello"}});
    const std::vector<QSAVHeaderEntryField*> cells = GridFields(*s.window->GetDocumentContainer()->GetFirstPage());
    ASSERT_GE(cells.size(), 2u);
    cells[1]->GetHandle().SetText("ab");
    Click(s, *cells[1]);
    ASSERT_NE(dynamic_cast<QSAVComplexHeaderTextFocus*>(Focus(s)), nullptr);
    Press(s, kKeyEnd);
    // This key deletes backwards: from the end of "ab" it leaves "a", while a forward delete there
    // would have nothing to remove.
    Press(s, kKeyDelete);
    EXPECT_EQ(cells[1]->GetText(), "a");
}

// Up from the body's first line stays in the body; Down in the header stays in the header.
TEST(HeaderEditing, TheArrowKeysNeverCarryTheCaretBetweenBodyAndHeader)
{
    PageAreas a("Draft", "");
    ASSERT_NE(a.header, nullptr);
    WindowScript& s = a.s;
    QSAVHeaderFooterField* header = a.header;

    Click(s, *s.Field(0));
    Press(s, kKeyHome);
    Press(s, kKeyUpArrow);
    ASSERT_NE(Focus(s), nullptr);
    // Only the header is ruled out; the test doesn't say which body field has the caret.
    EXPECT_NE(Focus(s)->GetField(), header);

    Click(s, *header);
    Press(s, kKeyEnd);
    Press(s, kKeyDownArrow);
    ASSERT_NE(Focus(s), nullptr);
    EXPECT_EQ(Focus(s)->GetField(), header);
}

// Header text copied and pasted into the body goes in as text, never as a paragraph of its own.
TEST(HeaderEditing, HeaderTextPastesIntoTheBodyAsText)
{
    PageAreas a("Draft", "");
    ASSERT_NE(a.header, nullptr);
    WindowScript& s = a.s;
    QSAVHeaderFooterField* header = a.header;

    Click(s, *header);
    // Offsets 0 to 5 take in all of "Draft", the case in which a body paragraph might be copied as
    // a whole paragraph.
    s.window->GetHeaderFooterSelectionContext().SelectRangeInField(header, QSRangeSpec(0, 5));
    std::unique_ptr<QSAVScrapText> scrap = s.window->CreateScrapOfSelection();
    ASSERT_NE(scrap, nullptr);
    EXPECT_FALSE(scrap->IsWholeParagraphs()) << "the whole header selected still pastes as text";

    s.Caret(s.Field(1), 5);
    s.window->PasteScrap(scrap.get(), false);
    // The caret was at the end of "hello", and the paste puts a space between the two words. The
    // script still has two paragraphs, so nothing was split or added.
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"*V:shot", "D:hello Draft"}));
    EXPECT_EQ(header->GetText(), "Draft");
}

// The alignment and page-break commands find no paragraph settings to check in header text.
TEST(HeaderEditing, HeaderTextShowsNoParagraphSettings)
{
    PageAreas a("Draft", "");
    ASSERT_NE(a.header, nullptr);
    const QSParagraphDesc desc = EffectiveParagraphDesc(*a.header);
    EXPECT_FALSE(desc.IsAlignmentValid());
    EXPECT_FALSE(desc.IsPageBreakValid());
    // An alignment that isn't valid must not match even when 0 is asked for, or a command could
    // show as set for header text.
    EXPECT_FALSE(QSAVParagraphFormatQuery::Matches(QSParagraphDesc::MakeWithAlignment(0), desc));
}

} // namespace
