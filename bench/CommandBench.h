// The editing window's commands on a whole script, timed as a writer meets them: undo and redo, paste, cut, replace, find and the layout switch.
#pragma once

#include "BenchWindowHost.h"
#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFindReplace.h"
#include "QSAVFocusMgr.h"
#include "QSAVPage.h"
#include "QSAVSelectionList.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSRangeSpec.h"
#include "QSEvent.h"
#include "QWWindowsConversions.h"
#include "ScriptBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace scriptbench {

// The value below which the given share of the sorted times lie.
inline double Percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty())
        return 0;
    const std::size_t rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The commands of the command table, in its order, with their keys in the child's output.
struct CommandColumn {
    const char* key;
    const char* heading;
};
inline const CommandColumn kUndoColumns[] = {
    {"undo_word", "undo typed word"},       {"redo_word", "redo typed word"},
    {"undo_paragraph", "undo deleted paragraph"}, {"redo_paragraph", "redo deleted paragraph"},
    {"undo_scene", "undo pasted scene"},    {"redo_scene", "redo pasted scene"},
};
inline const CommandColumn kCommandColumns[] = {
    {"paste_scene", "paste scene"},          {"paste_10", "paste 10 pages"},
    {"paste_100", "paste 100 pages"},        {"cut_all", "select all + cut"},
    {"undo_cut_all", "undo cut"},            {"replace_all", "replace all"},
    {"undo_replace_all", "undo replace all"}, {"find_next", "find next"},
    {"to_radio", "to Radio"},                {"to_linear", "to Linear"},
    {"to_av", "back to AV"},
};

// One editing window over the opened script in the benchmark's host, all of it laid out. Each command is
// timed from the call that the menu or the dialog makes to the end of the window's repaint of what it
// changed; between commands the window gets idle turns until it wants none (untimed), so the next command
// starts on a script laid out to its end, as a writer's next command after a pause does.
class CommandBench {
public:
    CommandBench(QSAVDocument& document, WindowlessPlatformDocument& platform)
        : mDocument(document), mPlatform(platform),
          mHost(&document, nullptr, 1200, 900, [this] { return mNow + Elapsed(); })
    {
        mPlatform.windows.push_back(&mHost.Window());
        Window().MakeCurrent();
        Window().GetDocumentContainer()->RebuildFields();
        mHost.Repaint();
        mItems = mDocument.GetDataMgr().GetItemCount();
    }
    CommandBench(const CommandBench&) = delete;
    CommandBench& operator=(const CommandBench&) = delete;
    ~CommandBench() { mPlatform.windows.clear(); }

    // Every command REPEATS times; answers key=value pairs of p50, p99 and the slowest.
    std::string Run(int repeats)
    {
        for (int r = 0; r < repeats; ++r) {
            UndoTypedWord();
            UndoDeletedParagraph();
            PasteScene();
            PastePages(10, "paste_10");
            PastePages(100, "paste_100");
            CutAll();
            ReplaceAll();
            FindNext();
            SwitchLayouts();
        }
        std::ostringstream out;
        for (auto& [key, times] : mTimes) {
            std::sort(times.begin(), times.end());
            out << " cmd_" << key << "_p50=" << Percentile(times, 0.5) << " cmd_" << key
                << "_p99=" << Percentile(times, 0.99) << " cmd_" << key << "_max=" << times.back();
        }
        return out.str();
    }

private:
    using Clock = std::chrono::steady_clock;

    QSAVWindow& Window() { return mHost.Window(); }
    QSAVDocumentContainer& Container() { return *Window().GetDocumentContainer(); }
    std::int64_t Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mOpened).count();
    }

    // The command and the paint that shows its result.
    void Timed(const char* key, const std::function<void()>& command)
    {
        const Clock::time_point start = Clock::now();
        command();
        mHost.Repaint();
        mTimes[key].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    // The pause after a command: idle turns until the window has laid out the whole script again.
    void Settle()
    {
        for (int turn = 0; turn < 100000 && Window().WantsMoreIdleTime(); ++turn) {
            mNow += QSAVWindow::kIdleTurnMilliseconds;
            Window().OnIdle();
            mHost.Repaint();
        }
    }

    void Untimed(const std::function<void()>& command)
    {
        command();
        mHost.Repaint();
        Settle();
    }

    // Each pair of command and undo leaves the script as it found it.
    void CheckRestored(const char* after)
    {
        if (mDocument.GetDataMgr().GetItemCount() != mItems)
            throw std::runtime_error(std::string("the script did not come back after ") + after);
    }

    // The first field of the paragraph nearest after the given share of the script's paragraphs of that element.
    QSAVField* ParagraphAt(const std::string& element, double share)
    {
        std::vector<QSAVField*> found;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextParagraphField()) {
            if (field->GetElementId() == element)
                found.push_back(field);
        }
        if (found.empty())
            throw std::runtime_error("the script has no " + element);
        return found[static_cast<std::size_t>(share * static_cast<double>(found.size() - 1))];
    }

    // As a writer gets there: the view scrolled to the field, then the range selected in it.
    void SelectInField(QSAVField* field, std::int32_t start, std::int32_t end)
    {
        const QSRect placed = field->RectToDocument(field->GetBounds());
        Window().ScrollTo(QSPoint(Window().GetScrollPosition().x, std::max(0, placed.top - 300)));
        mHost.Repaint();
        Window().GetBodyContext().SelectRangeInField(field, QSRangeSpec(start, end));
        field->TakeFocus(Window().GetFocusManager(), false);
        mHost.Repaint();
    }

    void Type(const std::string& text)
    {
        for (char c : text) {
            QSKeyEvent key = MakeKeyEventFromVirtualKey(static_cast<unsigned char>(c), true);
            Window().HandleKeyDown(key);
            mHost.Repaint();
        }
    }

    void UndoRedo(const char* undoKey, const char* redoKey)
    {
        Timed(undoKey, [this] { mDocument.Undo(); });
        Settle();
        Timed(redoKey, [this] { mDocument.Redo(); });
        Settle();
        Untimed([this] { mDocument.Undo(); });
    }

    void UndoTypedWord()
    {
        QSAVField* field = ParagraphAt(kAVElementDialogue, 0.5);
        const auto middle = static_cast<std::int32_t>(field->GetText().size() / 2);
        SelectInField(field, middle, middle);
        Type("harbour ");
        Settle();
        UndoRedo("undo_word", "redo_word");
    }

    void UndoDeletedParagraph()
    {
        QSAVField* field = ParagraphAt(kAVElementDialogue, 0.5);
        SelectInField(field, 0, 0);
        Untimed([this] { Window().SelectParagraph(true); });
        Untimed([this] { Window().Clear(); });
        UndoRedo("undo_paragraph", "redo_paragraph");
        CheckRestored("a deleted paragraph");
    }

    void PasteScene()
    {
        SelectInField(ParagraphAt(kAVElementVideo, 0.5), 0, 0);
        Untimed([this] {
            Window().SelectScene();
            Window().Copy();
        });
        SelectInField(ParagraphAt(kAVElementVideo, 0.25), 0, 0);
        Timed("paste_scene", [this] { Window().Paste(); });
        Settle();
        UndoRedo("undo_scene", "redo_scene");
        CheckRestored("a pasted scene");
    }

    // Every field on pages [first, first + count) selected whole, as a drag over them selects them.
    void SelectPages(std::int32_t first, std::int32_t count)
    {
        QSAVSelectionList list;
        QSAVField* head = nullptr;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField()) {
            const QSAVPage* page = field->FindEnclosingPage();
            const std::int32_t number = page ? page->GetPageNumber() : 0;
            if (number < first || (!head && !field->IsFirstPiece()))
                continue;
            if (number >= first + count)
                break;
            if (!head) {
                head = field;
                list = QSAVSelectionList(field->GetSelectableID(), {0, 0});
            }
            list.AddRange(QSAVSelectionRange(field->GetSelectableID(), field->GetRangeOf(kAVRangeWholeText)));
        }
        if (!head)
            throw std::runtime_error("the script has no page " + std::to_string(first));
        SelectInField(head, 0, 0);
        Window().GetBodyContext().SetSelection(list);
        head->TakeFocus(Window().GetFocusManager(), false);
        mHost.Repaint();
    }

    void PastePages(std::int32_t count, const char* key)
    {
        const std::int32_t pages = Container().GetPageCount();
        if (pages < count + 2)
            return;
        SelectPages(pages / 2 - count / 2, count);
        Untimed([this] { Window().Copy(); });
        SelectInField(ParagraphAt(kAVElementVideo, 0.25), 0, 0);
        Timed(key, [this] { Window().Paste(); });
        Settle();
        Untimed([this] { mDocument.Undo(); });
        CheckRestored("a pasted range of pages");
    }

    void CutAll()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        Timed("cut_all", [this] {
            Window().SelectAll();
            Window().Cut();
        });
        Settle();
        Timed("undo_cut_all", [this] { mDocument.Undo(); });
        Settle();
        CheckRestored("cutting everything");
    }

    // As the Find and Replace dialog runs it: the focus leaves the window, the search runs over the body
    // from the selection, the selected field takes the focus again.
    void Search(const std::function<void(QSAVFindReplace&)>& operation)
    {
        Window().GetFocusManager().ClearFocus();
        QSAVFindReplace search(Window());
        operation(search);
        Window().ActivateSelectionContext(Window().GetBodyContext(), true);
    }

    void ReplaceAll()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        QSAVFindOptions options;
        options.matchCase = true;
        options.wholeWord = true;
        std::int32_t replaced = 0;
        Timed("replace_all", [&] {
            Search([&](QSAVFindReplace& search) { replaced = search.ReplaceAllOccurrences("MARKUS", "MARCUS", options, false); });
        });
        if (replaced < 10)
            throw std::runtime_error("replace all found too few names");
        Settle();
        Timed("undo_replace_all", [this] { mDocument.Undo(); });
        Settle();
        CheckRestored("replacing a name");
    }

    // From the caret at the start of the script to the heading of its last scene.
    void FindNext()
    {
        QSAVField* last = ParagraphAt(kAVElementVideo, 1.0);
        while (last && !last->IsSceneStart())
            last = last->GetPreviousParagraphField();
        if (!last)
            throw std::runtime_error("the script has no scene");
        const std::string heading = last->GetText().substr(0, last->GetText().find(':') + 1);
        QSAVField* first = Container().GetFirstField();
        SelectInField(first, 0, 0);
        bool found = false;
        Timed("find_next", [&] { Search([&](QSAVFindReplace& search) { found = search.FindNextOccurrence(heading, {}, false); }); });
        if (!found || Window().GetBodyContext().GetFirstSelectedField() != last)
            throw std::runtime_error("find next did not reach the last scene");
        Settle();
    }

    void SwitchLayouts()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        Timed("to_radio", [this] { Window().SetRadioLayout(); });
        Settle();
        Timed("to_av", [this] { Window().SetAVLayout(); });
        Settle();
        Timed("to_linear", [this] { Window().SetLinearLayout(); });
        Settle();
        Timed("to_av", [this] { Window().SetAVLayout(); });
        Settle();
    }

    QSAVDocument& mDocument;
    WindowlessPlatformDocument& mPlatform;
    const Clock::time_point mOpened = Clock::now();
    // The writer's pauses between commands, skipped: idle turns see this much more time than has passed.
    std::int64_t mNow = 0;
    BenchWindowHost mHost;
    std::int32_t mItems = 0;
    std::map<std::string, std::vector<double>> mTimes;
};

} // namespace scriptbench
