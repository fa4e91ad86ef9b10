// Editing inside the later piece of a paragraph that runs over a page break, through the editing window connected to its document: every key reaches the paragraph and the caret stays where the writer types, though repagination makes that piece anew.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace wiredtest;

namespace {

// Long enough to run from the first page onto the second in the dialogue column.
std::string LongSpeech()
{
    std::string speech;
    for (int i = 0; i < 90; ++i)
        speech += "My father worked these docks for forty years and never once complained. ";
    speech.pop_back();
    return speech;
}

// "" when the texts are equal, else the first place they differ with a few characters around it.
std::string WhereTheyDiffer(const std::string& found, const std::string& expected)
{
    if (found == expected)
        return "";
    std::size_t at = 0;
    while (at < found.size() && at < expected.size() && found[at] == expected[at])
        ++at;
    const std::size_t from = at < 20 ? 0 : at - 20;
    return "at " + std::to_string(at) + ": found \"" + found.substr(from, 40) + "\", expected \"" +
           expected.substr(from, 40) + "\"";
}

struct SplitScript {
    SplitScript() : w({{"V", "EXT. DOCKS - NIGHT", true}, {"C", "ANN"}, {"D", LongSpeech()}, {"V", "She turns away."}}) {}

    QSAVField* Speech() const { return w.Paragraph(2); }
    std::string Stored() { return Speech()->GetHandle().GetText(); }
    // The caret in the middle of the speech's second piece, at a word's end; its item offset.
    std::int32_t CaretInSecondPiece()
    {
        QSAVField* second = Speech()->GetNextPiece();
        EXPECT_NE(second, nullptr) << "the speech fits on one page";
        if (!second)
            return -1;
        const QSGenericRange<int> shown = second->GetHandle().GetRange();
        auto at = static_cast<std::int32_t>(Stored().find(' ', static_cast<std::size_t>((shown.start + shown.end) / 2)));
        w.Caret(second, at - shown.start);
        return at;
    }
    // Between keys, as while the writer types: the window's idle turns.
    void Keys(const std::function<void()>& each, int count)
    {
        for (int k = 0; k < count; ++k) {
            each();
            w.window->OnIdle();
            w.window->OnIdle();
        }
    }
    // Where the caret stands in the speech's stored text, or -1 when the focus left it.
    std::int32_t CaretItemOffset()
    {
        QSAVTextFocus* focus = w.Focus();
        QSAVField* field = focus ? focus->GetField() : nullptr;
        if (!field || field->GetFirstPiece() != Speech())
            return -1;
        const std::int32_t start = field->IsPartial() && !field->IsFirstPiece() ? field->GetHandle().GetRange().start : 0;
        return start + focus->GetTextObject().GetSelectionRange().end;
    }

    WiredWindow w;
};

TEST(SplitParagraphEditing, KeysTypedInTheLaterPieceAllArrive)
{
    SplitScript s;
    const std::int32_t at = s.CaretInSecondPiece();
    ASSERT_GT(at, 0);
    const std::string before = s.Stored();
    const std::string typed = " and then he said that nobody would ever know, so we went on without them";
    std::size_t next = 0;
    s.Keys([&] { Type(s.w, std::string(1, typed[next++])); }, static_cast<int>(typed.size()));

    EXPECT_EQ(s.Stored(), before.substr(0, static_cast<std::size_t>(at)) + typed + before.substr(static_cast<std::size_t>(at)));
    EXPECT_EQ(s.CaretItemOffset(), at + static_cast<std::int32_t>(typed.size()));
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

TEST(SplitParagraphEditing, BackspaceEnterAndPasteInTheLaterPieceKeepTheCaret)
{
    struct Row {
        const char* name;
        // What the writer does at the caret, then the text that follows it.
        std::function<void(SplitScript&)> act;
        // The speech afterwards, from the text before the caret.
        std::function<std::string(const std::string& before, const std::string& after)> expected;
    };
    const Row rows[] = {
        {"backspace over two words, then typing",
         [](SplitScript& s) {
             s.Keys([&] { Press(s.w, kKeyDelete); }, 12);
             s.Keys([&] { Type(s.w, "x"); }, 3);
         },
         [](const std::string& before, const std::string& after) {
             return before.substr(0, before.size() - 12) + "xxx" + after;
         }},
        {"paste of a few words, then typing",
         [](SplitScript& s) {
             s.w.window->PasteScrap(nullptr, false);
             s.Keys([&] { Type(s.w, "y"); }, 3);
         },
         // The caret stands after the pasted words, before the space that follows them.
         [](const std::string& before, const std::string& after) { return before + " never once complained.yyy" + after; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SplitScript s;
        // What a paste brings: words copied from the speech's first piece.
        const std::string copied = " never once complained.";
        const auto from = static_cast<std::int32_t>(s.Stored().find(copied));
        s.w.Caret(s.Speech(), from, from + static_cast<std::int32_t>(copied.size()));
        s.w.window->Copy();
        const std::int32_t at = s.CaretInSecondPiece();
        ASSERT_GT(at, 0);
        const std::string before = s.Stored().substr(0, static_cast<std::size_t>(at));
        const std::string after = s.Stored().substr(static_cast<std::size_t>(at));
        r.act(s);
        const std::string expected = r.expected(before, after);
        EXPECT_EQ(s.Stored(), expected);
        EXPECT_EQ(s.CaretItemOffset(), static_cast<std::int32_t>(expected.size() - after.size()));
        EXPECT_EQ(ShownAgainstStored(s.w), "");
    }
}

// Enter splits the speech at the caret: the keys after it go to the new paragraph's start.
TEST(SplitParagraphEditing, EnterInTheLaterPieceThenTyping)
{
    SplitScript s;
    const std::int32_t at = s.CaretInSecondPiece();
    ASSERT_GT(at, 0);
    const std::string before = s.Stored();
    s.Keys([&] { Press(s.w, kKeyEnter); }, 1);
    s.Keys([&] { Type(s.w, "z"); }, 3);
    EXPECT_EQ(s.Stored(), before.substr(0, static_cast<std::size_t>(at)));
    QSAVField* made = s.w.Paragraph(3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetHandle().GetText(), "zzz" + before.substr(static_cast<std::size_t>(at)));
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

// Typing at the end of a speech that reaches the foot of the page: the word a
// key pushes onto the next page takes the caret with it, and the keys after it
// follow there.
TEST(SplitParagraphEditing, TypingOnOverTheFootOfThePage)
{
    const std::string speech = LongSpeech().substr(0, 1500);
    const std::string start = speech.substr(0, 1000);
    WiredWindow w({{"V", "EXT. DOCKS - NIGHT", true}, {"C", "ANN"}, {"D", start}, {"V", "She turns away."}});
    ASSERT_EQ(w.Paragraph(2)->GetNextPiece(), nullptr) << "the speech starts on one page";
    w.CaretAtEnd(w.Paragraph(2));
    for (char c : speech.substr(start.size())) {
        Type(w, std::string(1, c));
        w.window->OnIdle();
    }
    QSAVField* typed = w.Paragraph(2);
    ASSERT_NE(typed->GetNextPiece(), nullptr) << "the speech never reached the next page";
    EXPECT_EQ(typed->GetHandle().GetText(), speech);
    QSAVTextFocus* focus = w.Focus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetField(), typed->GetLastPiece());
    EXPECT_EQ(ShownAgainstStored(w), "");
}

// Typing in the first piece of a speech that runs over a page break, near the foot of the page: a
// word typed there pushes the words after it onto the next page, and a blank can leave the caret
// exactly where the first piece now ends. Every key lands right after the one before it, from
// every place of the last lines of the page; the caret never jumps back to the paragraph's start.
TEST(SplitParagraphEditing, TypingAtTheFootOfTheFirstPieceKeepsTheKeysInOrder)
{
    const std::string typed = "and then he said that nobody would ever know, so we went on without them. ";
    std::int32_t firstEnd = 0;
    {
        SplitScript probe;
        ASSERT_NE(probe.Speech()->GetNextPiece(), nullptr) << "the speech fits on one page";
        firstEnd = probe.Speech()->GetHandle().GetRange().end;
    }
    for (std::int32_t at = firstEnd - 120; at <= firstEnd; ++at) {
        SCOPED_TRACE("the caret at " + std::to_string(at) + ", the first piece ending at " + std::to_string(firstEnd));
        SplitScript s;
        const std::int32_t item = s.Speech()->GetHandle().GetUniqueID();
        std::string expected = s.Stored();
        s.w.Caret(s.Speech(), at);
        for (std::size_t k = 0; k < typed.size(); ++k) {
            Type(s.w, typed.substr(k, 1));
            s.w.window->OnIdle();
            s.w.window->OnIdle();
            expected.insert(static_cast<std::size_t>(at) + k, 1, typed[k]);
            QSAVField* now = s.w.window->GetDocumentContainer()->FindFirstPieceOfItem(item);
            ASSERT_NE(now, nullptr);
            ASSERT_EQ(WhereTheyDiffer(now->GetHandle().GetText(), expected), "") << "after key " << k << " of the typing";
        }
        EXPECT_EQ(ShownAgainstStored(s.w), "");
    }
}

} // namespace
