// Words that meet other text through a join, a paste or a drop, through editing windows connected to their documents: the one rule for the blank between them, and the gap a word moved out of a script leaves.
#include "QSAVDocumentMessenger.h"
#include "QSAVScrapClipboard.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace wiredtest;

namespace {

// The words stand between two others in a speech of a script of their own,
// selected whole there, as a writer copies or drags them.
constexpr char kBefore[] = "x ";
constexpr std::int32_t kWordsAt = 2;

std::int32_t Length(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

WiredWindow SourceOf(const std::string& words)
{
    return WiredWindow({{"V", "INT. YARD", true}, {"D", kBefore + words + " y"}});
}

// The words dragged out of their script and dropped at the end of the target's
// first paragraph; the drag is a move, and the source removes them afterwards.
void DropFromAnotherScript(WiredWindow& target, const std::string& words, WiredWindow& source)
{
    ASSERT_TRUE(StartDrag(source, source.Paragraph(1), kWordsAt, kWordsAt + Length(words), kWordsAt));
    QSAVField* into = target.Paragraph(0);
    const QSPoint at = PointAt(target, into, into->GetTextLength());
    ASSERT_TRUE(target.window->GetDragAndDrop().CanAcceptDrop(at));
    target.window->GetDragAndDrop().Drop(at);
    QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
}

// Backspace at the start of a paragraph, a paste and a drop of the program's
// own words, and a paste of another program's text all put a blank between
// the words and the text before them only where neither the character before
// nor the words' first character is a blank or punctuation; a drop after a
// sentence or clause that ends there puts one in too, as the next words of
// the text.
TEST(SmartBlank, WordsMeetingTextGetABlankOnlyBetweenTwoWordCharacters)
{
    struct Row {
        const char* name;
        std::string text;
        std::string words;
        std::string joined;
        std::string dropped = {}; // when a drop gives other than the join
    };
    const Row rows[] = {
        {"between two words", "the", "boss", "the boss"},
        {"after a comma", "d216,", "ANN", "d216,ANN", "d216, ANN"},
        {"after a full stop", "of.", "g", "of.g", "of. g"},
        {"after a blank", "of ", "g", "of g"},
        {"words that open with punctuation", "wind", "(gusts)", "wind(gusts)"},
        {"after an accented letter", "caf\xE9", "noir", "caf\xE9 noir"},
    };
    // Each brings the words to the end of the script's first paragraph.
    struct Way {
        const char* name;
        std::function<void(WiredWindow& target, const std::string& words)> bring;
        bool drop = false;
    };
    DragSingleton drag;
    const Way ways[] = {
        {"Backspace joining the next paragraph",
         [](WiredWindow& target, const std::string&) {
             target.Caret(target.Paragraph(1), 0);
             Press(target, kKeyDelete);
         }},
        {"a paste of a script's words",
         [](WiredWindow& target, const std::string& words) {
             WiredWindow source = SourceOf(words);
             source.Caret(source.Paragraph(1), kWordsAt, kWordsAt + Length(words));
             source.window->Copy();
             target.CaretAtEnd(target.Paragraph(0));
             target.window->Paste();
         }},
        {"a drop of a script's words",
         [](WiredWindow& target, const std::string& words) {
             WiredWindow source = SourceOf(words);
             DropFromAnotherScript(target, words, source);
         },
         true},
        {"a paste of another program's text",
         [](WiredWindow& target, const std::string& words) {
             QGuiApplication::clipboard()->setText(QString::fromLatin1(words.c_str()));
             target.CaretAtEnd(target.Paragraph(0));
             target.window->Paste();
         }},
    };
    for (const Way& way : ways) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(way.name) + ", " + r.name);
            // The second paragraph is what Backspace joins; the others leave it.
            WiredWindow target({{"D", r.text}, {"D", r.words}});
            way.bring(target, r.words);
            ASSERT_FALSE(target.Items().empty());
            EXPECT_EQ(target.Items().front(), "D:" + (way.drop && !r.dropped.empty() ? r.dropped : r.joined));
            EXPECT_EQ(ShownAgainstStored(target), "");
        }
    }
}

// A word moved out of a script takes the blank beside it along, so that no
// double blank is left behind: into another script's window as within its
// own. The source's removal is an undo step of its own.
TEST(SmartBlank, AWordMovedOutLeavesOneBlankWhereItWas)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t start, end;
        std::string left;
        std::string landed; // after "Look"
    };
    const Row rows[] = {
        {"a word between two", "That's the boss here", 11, 15, "That's the here", "Look boss"},
        {"the last word", "That's the boss", 11, 15, "That's the", "Look boss"},
        {"a word before a full stop", "That's the boss.", 11, 15, "That's the.", "Look boss"},
        {"the first word", "boss is here", 0, 4, "is here", "Look boss"},
        // Not whole words: no blank comes or goes.
        {"part of a word", "bossy man", 0, 4, "y man", "Lookboss"},
    };
    DragSingleton drag;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        {
            SCOPED_TRACE("into another script");
            WiredWindow source({{"V", "INT. YARD", true}, {"D", r.text}});
            WiredWindow target({{"V", "EXT. ROAD", true}, {"D", "Look"}});
            ASSERT_TRUE(StartDrag(source, source.Paragraph(1), r.start, r.end, r.start + 1));
            const QSPoint at = PointAt(target, target.Paragraph(1), 4);
            target.window->GetDragAndDrop().Drop(at);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            EXPECT_EQ(source.Items(), (Strings{"*V:INT. YARD", "D:" + r.left}));
            EXPECT_EQ(target.Items(), (Strings{"*V:EXT. ROAD", "D:" + r.landed}));
            EXPECT_EQ(ShownAgainstStored(source), "");
            source.Undo();
            EXPECT_EQ(source.Items(), (Strings{"*V:INT. YARD", "D:" + r.text}));
        }
        {
            SCOPED_TRACE("within one script");
            WiredWindow w({{"V", "EXT. ROAD", true}, {"D", "Look"}, {"D", r.text}});
            ASSERT_TRUE(StartDrag(w, w.Paragraph(2), r.start, r.end, r.start + 1));
            const QSPoint at = PointAt(w, w.Paragraph(1), 4);
            QSMouseEvent move(false, false, false, 0, 1, at, 0);
            w.window->HandleMouseMove(move);
            QSMouseEvent up(false, false, false, 0, 1, at, 0);
            w.window->HandleMouseUp(up);
            EXPECT_EQ(w.Items(), (Strings{"*V:EXT. ROAD", "D:" + r.landed, "D:" + r.left}));
        }
    }
}

// A paste or a drop leaves every pasted paragraph's scene start as it was
// copied: a shot that goes in ahead of the script's first scene heading stays
// a shot, and a scene heading pasted anywhere still heads a scene.
TEST(SmartBlank, PastedParagraphsKeepTheSceneStartTheyWereCopiedWith)
{
    struct Row {
        const char* name;
        std::size_t copied;
        std::vector<Para> target;
        std::size_t into;
        bool atEnd;
        bool alsoDropped; // a drop on a paragraph of the same element goes in as its text
        Strings want;
    };
    const Row rows[] = {
        {"a shot at the start of the script", 2, {{"D", "intro"}, {"V", "INT. ROAD", true}}, 0, false, true,
         {"V:a shot", "D:intro", "*V:INT. ROAD"}},
        {"a scene heading after the last shot", 0, {{"V", "INT. ROAD", true}, {"V", "a walk"}}, 1, true, false,
         {"*V:INT. ROAD", "V:a walk", "*V:INT. HALL"}},
        {"a shot after the last shot", 2, {{"V", "INT. ROAD", true}, {"V", "a walk"}}, 1, true, false,
         {"*V:INT. ROAD", "V:a walk", "V:a shot"}},
    };
    DragSingleton drag;
    for (const bool dropped : {false, true}) {
        for (const Row& r : rows) {
            if (dropped && !r.alsoDropped)
                continue;
            SCOPED_TRACE(std::string(dropped ? "a drop, " : "a paste, ") + r.name);
            WiredWindow source({{"V", "INT. HALL", true}, {"D", "line"}, {"V", "a shot"}});
            WiredWindow target(r.target);
            QSAVField* copied = source.Paragraph(r.copied);
            QSAVField* into = target.Paragraph(r.into);
            const std::int32_t at = r.atEnd ? into->GetTextLength() : 0;
            if (dropped) {
                ASSERT_TRUE(StartDrag(source, copied, 0, copied->GetTextLength(), 1));
                target.window->GetDragAndDrop().Drop(PointAt(target, into, at));
                QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            } else {
                source.Caret(copied, 0, copied->GetTextLength());
                source.window->Copy();
                target.Caret(into, at);
                target.window->Paste();
            }
            EXPECT_EQ(target.Items(), r.want);
        }
    }
}

// Paragraphs copied, the script's scene heading made a Character, and the
// copy pasted over a selection from inside a later speech back to inside the
// second paragraph, which takes the first shot with it: the shot after the
// pasted text stays a shot, as the paste's own shots come in before it. It
// was made a scene start for being the first shot once the selection was
// gone, before the paste put the others in.
TEST(SmartBlank, APasteOverTheFirstShotLeavesTheShotAfterItAShot)
{
    QSAVDocumentMessenger messenger;
    DragSingleton drag;
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "ANN"},        {"D", "Hello there."},
                                      {"V", "a look"},           {"P", "softly"},     {"D", "Again and again."},
                                      {"V", "v980, v981"},       {"D", "Bye."}};
    WiredWindow w(script);
    w.window->MakeCurrent();
    Click(w, PointAt(w, w.Paragraph(0), 0));
    Click(w, PointAt(w, w.Paragraph(5), 6), true);
    w.window->Copy();
    w.Caret(w.Paragraph(0), 2);
    w.window->ReformatSelection("C", false, false);
    ASSERT_EQ(w.Items()[0], "C:INT. HALL");
    Click(w, PointAt(w, w.Paragraph(5), 10));
    Click(w, PointAt(w, w.Paragraph(1), 1), true);
    w.window->Paste();
    const Strings items = w.Items();
    EXPECT_NE(std::find(items.begin(), items.end(), "V:v980, v981"), items.end()) << ::testing::PrintToString(items);
    EXPECT_EQ(ShownAgainstStored(w), "");
}

} // namespace
