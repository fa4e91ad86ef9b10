// Find and replace over a page break inside one paragraph, through the editing window connected to its document: the paragraph's text is searched whole, and what is found is one range of that paragraph over its pieces.
#include "QSAVFindReplace.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace wiredtest;

namespace {

const std::string kSpeech = DistinctWords(700);

struct OverBreak {
    OverBreak() : w({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kSpeech}, {"V", "ZZTOP", true}})
    {
        QSAVField* first = w.Paragraph(2);
        QSAVField* second = first->GetNextPiece();
        EXPECT_NE(second, nullptr) << "the speech fits on one page";
        if (!second)
            return;
        // The word that ends the first piece and the one that begins the second.
        const auto pageBreak = static_cast<std::size_t>(second->GetHandle().GetRange().start);
        start = kSpeech.rfind(' ', kSpeech.find_last_not_of(' ', pageBreak - 1)) + 1;
        end = kSpeech.find(' ', kSpeech.find_first_not_of(' ', pageBreak));
        phrase = kSpeech.substr(start, end - start);
        firstPieceLength = static_cast<std::size_t>(first->GetTextLength());
        onSecond = end - pageBreak;
    }
    std::string Speech() { return w.Paragraph(2)->GetHandle().GetText(); }
    // The speech with the phrase replaced.
    std::string SpeechWith(const std::string& replacement, std::size_t alsoAfter = 0) const
    {
        return kSpeech.substr(0, start) + replacement + kSpeech.substr(end + alsoAfter);
    }
    template <class Operation>
    auto Search(Operation operation)
    {
        return RunAsFindDialog(w, operation);
    }
    bool FindPhrase()
    {
        return Search([this](QSAVFindReplace& f) { return f.FindNextOccurrence(phrase, QSAVFindOptions(), false); });
    }

    WiredWindow w;
    std::size_t start = 0;
    std::size_t end = 0;
    std::string phrase;
    std::size_t firstPieceLength = 0;
    std::size_t onSecond = 0;
};

TEST(FindOverPageBreak, APhraseOnTwoPagesIsFoundAndSelectedOverBothPieces)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        OverBreak s;
        s.w.Caret(forward ? s.w.Paragraph(0) : s.w.Paragraph(3), 0);
        QSAVFindOptions options;
        options.forward = forward;
        options.wholeWord = true;
        ASSERT_TRUE(s.Search([&](QSAVFindReplace& f) { return f.FindNextOccurrence(s.phrase, options, false); }));
        const std::string onFirst = "p2.0 " + std::to_string(s.start) + "-" + std::to_string(s.firstPieceLength);
        EXPECT_EQ(SelectionSeen(s.w), onFirst + " | " + onFirst + " p2.1 0-" + std::to_string(s.onSecond));
        // What the writer copies is the phrase, as text in the paragraph.
        s.w.window->Copy();
        const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
        ASSERT_NE(scrap, nullptr);
        ASSERT_EQ(scrap->GetDataMgr().GetItemCount(), 1);
        EXPECT_EQ(scrap->GetDataMgr().GetItemAt(0).GetText(), s.phrase);
        EXPECT_FALSE(scrap->GetPasteMode()) << "text, not a paragraph";
    }
}

// The selection is one range of the paragraph: what goes over it changes
// that text only, never the whole paragraph, and one Undo gives it back.
TEST(FindOverPageBreak, WhatGoesOverTheFoundPhraseChangesJustThatText)
{
    struct Row {
        const char* name;
        std::function<void(OverBreak&)> act;
        std::function<std::string(const OverBreak&)> want;
    };
    const Row rows[] = {
        {"Replace", [](OverBreak& s) {
             EXPECT_TRUE(s.Search([&](QSAVFindReplace& f) {
                 return f.ReplaceOccurrence("NEW WORDS", s.phrase, QSAVFindOptions(), false, false);
             }));
         },
         [](const OverBreak& s) { return s.SpeechWith("NEW WORDS"); }},
        {"a letter typed", [](OverBreak& s) { Type(s.w, "Z"); }, [](const OverBreak& s) { return s.SpeechWith("Z"); }},
        // The blank after the removed words goes with them, as the styled text deletes.
        {"Delete", [](OverBreak& s) { Press(s.w, kKeyFwdDelete); },
         [](const OverBreak& s) { return s.SpeechWith("", 1); }},
        {"Backspace", [](OverBreak& s) { Press(s.w, kKeyDelete); },
         [](const OverBreak& s) { return s.SpeechWith("", 1); }},
        {"Cut", [](OverBreak& s) { s.w.window->Cut(); }, [](const OverBreak& s) { return s.SpeechWith("", 1); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OverBreak s;
        s.w.Caret(s.w.Paragraph(0), 0);
        ASSERT_TRUE(s.FindPhrase());
        r.act(s);
        EXPECT_EQ(s.w.Items().size(), 4u) << "the paragraph stays";
        EXPECT_TRUE(s.Speech() == r.want(s)) << "only the phrase changed";
        EXPECT_EQ(ShownAgainstStored(s.w), "");
        while (s.w.Document().CanUndo())
            s.w.Undo();
        EXPECT_TRUE(s.Speech() == kSpeech);
    }
}

TEST(FindOverPageBreak, ReplaceAllReplacesAPhraseOnTwoPages)
{
    OverBreak s;
    s.w.Caret(s.w.Paragraph(0), 0);
    const std::int32_t count = s.Search([&](QSAVFindReplace& f) {
        return f.ReplaceAllOccurrences("[" + s.phrase + "]", s.phrase, QSAVFindOptions(), false);
    });
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(s.Speech() == s.SpeechWith("[" + s.phrase + "]"));
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

// The pieces placed on a page that does not show their text whole: taller
// than the frame they were given, or reaching below their column. (The
// pieces pagination has yet to place are laid out by the idle turns.)
std::string HiddenText(WiredWindow& w)
{
    std::string hidden;
    for (QSAVField* field = w.Field(0); field; field = field->GetNextField()) {
        const QSRect frame = field->GetFrame();
        const QSAVContainer* column = field->GetParent();
        if (!column)
            continue;
        const std::int32_t height = field->GetSpaceBefore() + field->GetHeight(frame.width, false);
        if (height > frame.height || frame.GetBottom() > column->GetFrame().height)
            hidden += "\"" + field->GetText().substr(0, 12) + "...\" piece at " +
                      std::to_string(field->IsPartial() ? field->GetHandle().GetRange().start : 0) + "; ";
    }
    return hidden;
}

// A replacement longer than the found phrase grows the first piece: the words
// that no longer fit on its page go on to the next at once, so the new words
// and the selection over them show where they are.
TEST(FindOverPageBreak, ALongerReplacementShowsAtOnce)
{
    OverBreak s;
    s.w.Caret(s.w.Paragraph(0), 0);
    ASSERT_TRUE(s.FindPhrase());
    const std::string replacement = DistinctWords(60);
    ASSERT_TRUE(s.Search([&](QSAVFindReplace& f) {
        return f.ReplaceOccurrence(replacement, s.phrase, QSAVFindOptions(), false, false);
    }));
    ASSERT_TRUE(s.Speech() == s.SpeechWith(replacement));
    EXPECT_EQ(ShownAgainstStored(s.w), "");
    EXPECT_EQ(HiddenText(s.w), "");
    EXPECT_EQ(SelectionInText(s.w), "p2 from " + std::to_string(s.start) + " | p2 " + std::to_string(s.start) + "-" +
                                        std::to_string(s.start + replacement.size()));
    while (s.w.window->WantsMoreIdleTime())
        s.w.window->OnIdle();
    EXPECT_EQ(HiddenText(s.w), "") << "after the idle turns";
}

} // namespace
