// The size a script's file would take, kept with its paragraphs as the writer edits, against a fresh count of the whole file after every step of seeded random editing in the wired window.
#include "FormatsTestSupport.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVTextImport.h"
#include "QSException.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace wiredtest;

namespace {

const std::vector<Para> kScript = {{"V", "INT. HARBOUR - DAWN", true}, {"C", "ANNA"}, {"D", "The boats are in, all of them."},
                                   {"P", "beat"},  {"D", "Gulls & the <tide>."}, {"V", "EXT. PIER", true},
                                   {"D", "Rope, tar and salt."}};

const char* const kWords[] = {"the", "boats", "gull", "a", "&", "<tar>", "\xE9t\xE9", "ANNA", "rope"};

class Walk {
public:
    Walk(WiredWindow& w, std::uint32_t seed) : mW(w), mRandom(seed) {}

    // One step of the writer's; its name.
    std::string Step()
    {
        WiredWindow& w = mW;
        const std::int32_t paragraphs = ParagraphCount();
        QSAVField* paragraph = paragraphs > 0 ? w.Paragraph(static_cast<std::size_t>(Below(paragraphs))) : nullptr;
        switch (Below(17)) {
        case 0:
        case 1:
            if (!paragraph)
                return "nothing to type in";
            w.CaretAtEnd(paragraph);
            Type(w, std::string(" ") + Word());
            return "type";
        case 2: {
            if (!paragraph)
                return "nothing to select";
            const std::int32_t length = paragraph->GetText().size() > 0 ? static_cast<std::int32_t>(paragraph->GetText().size()) : 0;
            const std::int32_t start = Below(length + 1);
            w.Caret(paragraph, start, start + Below(length - start + 1));
            return "select";
        }
        case 3: Press(w, kKeyEnter); return "enter";
        case 4: Press(w, kKeyTab); return "tab";
        case 5: Press(w, kKeyDelete); return "backspace";
        case 6: Press(w, kKeyFwdDelete); return "delete";
        case 7: w.window->Cut(); return "cut";
        case 8: w.window->Copy(); return "copy";
        case 9:
            if (Below(3) == 0)
                QGuiApplication::clipboard()->setText(QString::fromLatin1(Word()) + "\n" + Word() + "\t" + Word());
            return Try([&] { w.window->Paste(); }, "paste");
        case 10: return Try([&] { w.Undo(); }, "undo");
        case 11: return Try([&] { w.Redo(); }, "redo");
        case 12:
            RunAsFindDialog(w, [&](QSAVFindReplace& search) {
                return search.ReplaceAllOccurrences(Word(), Word(), QSAVFindOptions(), false);
            });
            return "replace all";
        case 13: {
            const char* const elements[] = {"V", "C", "D", "P"};
            const char* element = elements[Below(4)];
            if (w.window->IsElementEnabled(element))
                w.window->ReformatSelection(element, false, false);
            return "reformat";
        }
        case 14: {
            void (QSAVWindow::*const layouts[])() = {&QSAVWindow::SetAVLayout, &QSAVWindow::SetRadioLayout,
                                                     &QSAVWindow::SetLinearLayout};
            (w.window.get()->*layouts[Below(3)])();
            return "layout";
        }
        case 15:
            if (w.window->CanToggleSceneShot())
                w.window->ToggleSceneShot();
            return "scene";
        default:
            return Import();
        }
    }

private:
    std::int32_t Below(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, std::max(n, 1) - 1)(mRandom); }
    const char* Word() { return kWords[Below(static_cast<std::int32_t>(std::size(kWords)))]; }

    std::int32_t ParagraphCount() const
    {
        std::int32_t count = 0;
        for (QSAVField* field = mW.Paragraph(0); field; field = field->GetNextParagraphField())
            ++count;
        return count;
    }

    // A refusal the program would show is part of the walk, not its end.
    template <class Action>
    std::string Try(Action action, const std::string& name)
    {
        try {
            action();
        } catch (const QSException&) {
            return name + " (refused)";
        }
        return name;
    }

    // A text file or the script's own file read into the document, as an open reads one: no window
    // is on it while it is read (the formats a file brings replace those a window lays out by), and
    // a window is made on it afterwards.
    std::string Import()
    {
        WiredWindow& w = mW;
        w.fixture.platform.windows.clear();
        w.window.reset();
        if (Below(2) == 0) {
            modeltest::ReadDocument(w.Document(), modeltest::SaveDocument(w.Document()));
        } else {
            formatstest::Disk disk;
            std::string text;
            for (std::int32_t n = Below(12); n > 0; --n)
                text += std::string(Word()) + (Below(3) == 0 ? "\r\n" : " ");
            QSAVTextImport import(w.Document(), disk.Put("script.txt", text));
            import.Import();
        }
        // A script read anew starts its own history.
        w.Document().ClearUndo();
        w.Document().ClearRedo();
        w.Open();
        return "import";
    }

    WiredWindow& mW;
    std::mt19937 mRandom;
};

} // namespace

// After every step of seeded random editing (typing, keys, cut, copy and paste, undo and redo,
// Replace All, Reformat, layout switches, scene toggles, imports) the bytes the script's file
// would take, as kept with its paragraphs, are a fresh count of the whole file.
TEST(KeptScriptSize, RandomEditingKeepsTheFreshCount)
{
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WiredWindow w(kScript);
        QGuiApplication::clipboard()->clear();
        Walk walk(w, seed);
        std::string steps;
        for (int step = 0; step < 120; ++step) {
            steps += walk.Step() + "; ";
            ASSERT_EQ(QSAVScriptTooLarge::StoredBytes(w.Document()), QSAVScriptTooLarge::CountStoredBytes(w.Document()))
                << steps;
        }
    }
}
