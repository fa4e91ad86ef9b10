// The editing window's commands on a whole script, timed as a writer meets them and checked for what they did: undo and redo, paste, cut, replace, find and the layout switch.
#pragma once

#include "BenchWindowHost.h"
#include "Cp1252.h"
#include "InstructionCount.h"
#include "QSAVConstants.h"
#include "QSAVDataItem.h"
#include "QSAVDataMgr.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFindReplace.h"
#include "QSAVFocusMgr.h"
#include "QSAVFormat.h"
#include "QSAVPage.h"
#include "QSAVSelectionList.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSRangeSpec.h"
#include "QSEvent.h"
#include "QWWindowsConversions.h"
#include "ScriptBenchSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace scriptbench {

// The commands of the command table, in its order, with their keys in the child's output.
struct CommandColumn {
    const char* key;
    const char* heading;
};
inline const CommandColumn kUndoColumns[] = {
    {"undo_word", "undo typed word"},          {"redo_word", "redo typed word"},
    {"undo_keys_100", "undo 100 typed keys"},  {"redo_keys_100", "redo 100 typed keys"},
    {"undo_keys_400", "undo 400 typed keys"},  {"redo_keys_400", "redo 400 typed keys"},
    {"undo_paragraph", "undo deleted paragraph"}, {"redo_paragraph", "redo deleted paragraph"},
    {"undo_scene", "undo pasted scene"},       {"redo_scene", "redo pasted scene"},
};
inline const CommandColumn kCommandColumns[] = {
    {"paste_scene", "paste scene"},          {"paste_10", "paste 10 pages"},
    {"paste_100", "paste 100 pages"},        {"cut_all", "select all + cut"},
    {"cut_read_text", "clipboard text read"}, {"cut_and_read", "cut + text read"},
    {"cut_read_native", "native flavour read"},
    {"undo_cut_all", "undo cut"},            {"replace_all", "replace all"},
    {"undo_replace_all", "undo replace all"}, {"find_next", "find next"},
    {"to_radio", "to Radio"},                {"to_linear", "to Linear"},
    {"to_av", "back to AV"},
};

// Words and spaces as a writer types them, one character a keystroke.
inline constexpr char kTypedWords[] = "and then he said that nobody would ever know, so we went on without them. ";

// KEYS characters of the typed words.
inline std::string TypedKeys(std::size_t keys)
{
    std::string typed;
    for (std::size_t k = 0; k < keys; ++k)
        typed += kTypedWords[k % (sizeof kTypedWords - 1)];
    return typed;
}

// The script data as the checks compare it: each item's element, text and scene flag, hashed.
using ScriptPrint = std::vector<std::uint64_t>;

// A paste puts tabs and line breaks in as blanks; with PASTED the item is hashed as a paste makes it.
inline std::uint64_t HashOf(const QSAVDataItem& item, bool pasted = false)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (char c : item.GetType())
        mix(static_cast<unsigned char>(c));
    mix(0);
    for (char c : item.GetData())
        mix(static_cast<unsigned char>(pasted && (c == '\t' || c == '\r' || c == '\n') ? ' ' : c));
    mix(item.IsSceneSeparator() ? 1 : 2);
    return hash;
}

inline ScriptPrint PrintOf(QSAVDataMgr& data)
{
    ScriptPrint print;
    print.reserve(static_cast<std::size_t>(data.GetItemCount()));
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next())
        print.push_back(HashOf(item.GetItem()));
    return print;
}

// The print with the given items put in before the position.
inline ScriptPrint WithInserted(ScriptPrint print, std::int32_t position, const ScriptPrint& inserted)
{
    print.insert(print.begin() + position, inserted.begin(), inserted.end());
    return print;
}

inline bool IsWordCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0xC0;
}

// The whole-word, same-case occurrences of the word in the script's texts.
inline std::int32_t CountWord(QSAVDataMgr& data, const std::string& word)
{
    std::int32_t count = 0;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        const std::string& text = item.GetItem().GetData();
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if ((at == 0 || !IsWordCharacter(text[at - 1])) && (end == text.size() || !IsWordCharacter(text[end])))
                ++count;
        }
    }
    return count;
}

inline void Expect(bool holds, const std::string& what)
{
    if (!holds)
        throw std::runtime_error(what);
}

// What is left of the body after a cut of everything: no text, at most the one empty paragraph a script keeps.
inline void ExpectBodyEmpty(QSAVDataMgr& data)
{
    std::int32_t paragraphs = 0;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        if (!IsAVBodyElement(item.GetType()))
            continue;
        ++paragraphs;
        Expect(item.GetTextLength() == 0, "text is left after cutting everything");
    }
    Expect(paragraphs <= 1, std::to_string(paragraphs) + " paragraphs are left after cutting everything");
}

// Each command's times as key=value pairs of p50, p99, the slowest and the first run, the keys PREFIX + its name.
inline std::string TimesText(const std::string& prefix, std::map<std::string, std::vector<double>> times)
{
    std::ostringstream out;
    for (auto& [key, runs] : times) {
        const double first = runs.front();
        std::sort(runs.begin(), runs.end());
        out << " " << prefix << key << "_p50=" << Percentile(runs, 0.5) << " " << prefix << key
            << "_p99=" << Percentile(runs, 0.99) << " " << prefix << key << "_max=" << runs.back() << " " << prefix
            << key << "_first=" << first;
    }
    return out.str();
}

// The first field of the paragraph nearest after the given share of the script's paragraphs of that element.
inline QSAVField* ParagraphAt(QSAVDocumentContainer& container, const std::string& element, double share)
{
    std::vector<QSAVField*> found;
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextParagraphField()) {
        if (field->GetElementId() == element)
            found.push_back(field);
    }
    Expect(!found.empty(), "the script has no " + element);
    return found[static_cast<std::size_t>(share * static_cast<double>(found.size() - 1))];
}

// As the Find and Replace dialog runs it: the focus leaves the window, the search runs over the body
// from the selection, the selected field takes the focus again.
inline void Search(QSAVWindow& window, const std::function<void(QSAVFindReplace&)>& operation)
{
    window.GetFocusManager().ClearFocus();
    QSAVFindReplace search(window);
    operation(search);
    window.ActivateSelectionContext(window.GetBodyContext(), true);
}

inline std::string FormatNameOf(QSAVDocumentContainer& container)
{
    return container.GetFormat() ? container.GetFormat()->GetName() : std::string();
}

// One editing window over the opened script in the benchmark's host, all of it laid out. Each command is
// timed from the call that the menu or the dialog makes to the end of the window's repaint of what it
// changed; between commands the window gets idle turns until it wants none (untimed), so the next command
// starts on a script laid out to its end, as a writer's next command after a pause does. Every command's
// result is checked against the script data (untimed): a command that did nothing, or something else,
// stops the benchmark.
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
        mOriginal = Print();
    }
    CommandBench(const CommandBench&) = delete;
    CommandBench& operator=(const CommandBench&) = delete;
    ~CommandBench() { mPlatform.windows.clear(); }

    // Every command REPEATS times; answers key=value pairs of p50, p99, the slowest and the first.
    std::string Run(int repeats)
    {
        for (int r = 0; r < repeats; ++r) {
            UndoTyping(TypedKeys(8), "undo_word", "redo_word");
            UndoTyping(TypedKeys(100), "undo_keys_100", "redo_keys_100");
            UndoTyping(TypedKeys(400), "undo_keys_400", "redo_keys_400");
            UndoDeletedParagraph();
            PasteScene();
            PastePages(10, "paste_10");
            PastePages(100, "paste_100");
            CutAll();
            ReplaceAll();
            FindNext();
            SwitchLayouts();
        }
        return TimesText("cmd_", mTimes);
    }

private:
    using Clock = std::chrono::steady_clock;

    QSAVWindow& Window() { return mHost.Window(); }
    QSAVDocumentContainer& Container() { return *Window().GetDocumentContainer(); }
    QSAVDataMgr& Data() { return mDocument.GetDataMgr(); }
    ScriptPrint Print() { return PrintOf(Data()); }
    std::int64_t Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mOpened).count();
    }

    // The command and the paint that shows its result.
    void Timed(const char* key, const std::function<void()>& command)
    {
        const Clock::time_point start = Clock::now();
        {
            CountedSpan counted;
            command();
            mHost.Repaint();
        }
        DumpCounted(std::string("cmd_") + key);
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

    void ExpectScript(const ScriptPrint& expected, const std::string& after)
    {
        Expect(Print() == expected, "the script is not what it should be after " + after);
    }

    QSAVField* ParagraphAt(const std::string& element, double share)
    {
        return scriptbench::ParagraphAt(Container(), element, share);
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

    // The items of the selected fields as a paste puts them in, a paragraph broken across pages once.
    ScriptPrint SelectedItems()
    {
        ScriptPrint items;
        std::int32_t last = -1;
        for (const QSAVSelectionRange& range : Window().GetBodyContext().GetSelection()) {
            const QSAVField* field = Container().FindFieldBySelectableId(range.selectableID);
            Expect(field != nullptr, "a selected field is not in the window");
            if (field->GetHandle().GetUniqueID() != last)
                items.push_back(HashOf(field->GetHandle().GetItem(), true));
            last = field->GetHandle().GetUniqueID();
        }
        return items;
    }

    void Type(const std::string& text)
    {
        for (char c : text) {
            QSKeyEvent key = MakeKeyEventFromVirtualKey(static_cast<unsigned char>(c), true);
            Window().HandleKeyDown(key);
            mHost.Repaint();
        }
    }

    // Undo, redo and undo again of the last command, which left the script as AFTER shows.
    void UndoRedo(const char* undoKey, const char* redoKey, const ScriptPrint& after)
    {
        Timed(undoKey, [this] { mDocument.Undo(); });
        Settle();
        ExpectScript(mOriginal, undoKey);
        Timed(redoKey, [this] { mDocument.Redo(); });
        Settle();
        ExpectScript(after, redoKey);
        Untimed([this] { mDocument.Undo(); });
        ExpectScript(mOriginal, std::string("the undo after ") + redoKey);
    }

    // The keys typed one by one into a dialogue paragraph in the middle make one undo step.
    void UndoTyping(const std::string& keys, const char* undoKey, const char* redoKey)
    {
        QSAVField* field = ParagraphAt(kAVElementDialogue, 0.5);
        auto* text = dynamic_cast<QSAVTextField*>(field);
        Expect(text != nullptr, "the dialogue is not a text field");
        const auto middle = static_cast<std::int32_t>(field->GetText().size() / 2);
        const std::int32_t index = field->GetHandle().GetIndex();
        const std::int32_t landing = text->ToItemOffset(middle);
        const std::string original = Data().GetItemAt(index).GetItem().GetData();
        SelectInField(field, middle, middle);
        Type(keys);
        Settle();
        // Every key, in its order, where the caret was put; nothing else changed.
        const std::string expected = std::string(original).insert(static_cast<std::size_t>(landing), keys);
        Expect(Data().GetItemAt(index).GetItem().GetData() == expected,
               "the typed keys did not all reach the paragraph where the caret was");
        ScriptPrint after = mOriginal;
        after[static_cast<std::size_t>(index)] = HashOf(Data().GetItemAt(index).GetItem());
        ExpectScript(after, std::string("typing before ") + undoKey);
        UndoRedo(undoKey, redoKey, after);
    }

    void UndoDeletedParagraph()
    {
        QSAVField* field = ParagraphAt(kAVElementDialogue, 0.5);
        const std::int32_t index = field->GetHandle().GetIndex();
        SelectInField(field, 0, 0);
        Untimed([this] { Window().SelectParagraph(true); });
        Untimed([this] { Window().Clear(); });
        ScriptPrint after = mOriginal;
        after.erase(after.begin() + index);
        ExpectScript(after, "clearing a paragraph");
        UndoRedo("undo_paragraph", "redo_paragraph", after);
    }

    // The selection copied, then pasted before the field: the copied items go in before its paragraph.
    void PasteBefore(QSAVField* target, const char* key, const std::function<void(const ScriptPrint&)>& afterwards)
    {
        const ScriptPrint copied = SelectedItems();
        Untimed([this] { Window().Copy(); });
        const std::int32_t at = target->GetHandle().GetIndex();
        SelectInField(target, 0, 0);
        Timed(key, [this] { Window().Paste(); });
        Settle();
        const ScriptPrint after = WithInserted(mOriginal, at, copied);
        ExpectScript(after, std::string("the paste of ") + key);
        afterwards(after);
    }

    void PasteScene()
    {
        SelectInField(ParagraphAt(kAVElementVideo, 0.5), 0, 0);
        Untimed([this] { Window().SelectScene(); });
        PasteBefore(ParagraphAt(kAVElementVideo, 0.25), "paste_scene",
                    [this](const ScriptPrint& after) { UndoRedo("undo_scene", "redo_scene", after); });
    }

    // Every field on pages [first, first + count) selected whole, as a drag over them selects them: each
    // piece from 0 to its length, a parenthetical's brackets included.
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
            const auto length = static_cast<std::int32_t>(field->GetText().size());
            list.AddRange(QSAVSelectionRange(field->GetSelectableID(), QSGenericRange<int>(0, length)));
        }
        Expect(head != nullptr, "the script has no page " + std::to_string(first));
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
        PasteBefore(ParagraphAt(kAVElementVideo, 0.25), key, [this, key](const ScriptPrint&) {
            Untimed([this] { mDocument.Undo(); });
            ExpectScript(mOriginal, std::string("the undo of ") + key);
        });
    }

    void CutAll()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        const std::string last = ParagraphAt(kAVElementDialogue, 1.0)->GetHandle().GetText();
        QGuiApplication::clipboard()->clear();
        Timed("cut_all", [this] {
            Window().SelectAll();
            Window().Cut();
        });
        // A clipboard manager reads the new content at once: its plain text, and where it keeps
        // every format, the native flavour too (which a paste in this program reads). The cut
        // renders neither; each is rendered at its first read, timed here apart.
        const QMimeData* content = QGuiApplication::clipboard()->mimeData();
        Expect(content != nullptr && content->formats().size() == 2, "the cut did not put two formats on the clipboard");
        // The text first, as a manager that keeps text only reads it: the native flavour still holds the scrap.
        QStringList formats = content->formats();
        std::stable_partition(formats.begin(), formats.end(),
                              [](const QString& format) { return format == QStringLiteral("text/plain"); });
        for (const QString& format : formats) {
            QByteArray bytes;
            Timed(format == QStringLiteral("text/plain") ? "cut_read_text" : "cut_read_native",
                  [&] { bytes = content->data(format); });
            Expect(!bytes.isEmpty(), "the clipboard's " + format.toStdString() + " is empty after the cut");
        }
        // What a writer with a clipboard manager waits for: the cut, then the text read.
        mTimes["cut_and_read"].push_back(mTimes["cut_all"].back() + mTimes["cut_read_text"].back());
        Settle();
        ExpectBodyEmpty(Data());
        // The clipboard's plain text holds the script: its last line of dialogue is there.
        Expect(QGuiApplication::clipboard()->text().contains(cp1252::ToQString(last)),
               "the clipboard does not hold what was cut");
        Timed("undo_cut_all", [this] { mDocument.Undo(); });
        Settle();
        ExpectScript(mOriginal, "the undo of the cut");
    }

    void Search(const std::function<void(QSAVFindReplace&)>& operation) { scriptbench::Search(Window(), operation); }

    void ReplaceAll()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        const std::int32_t names = CountWord(Data(), "MARCUS");
        const std::int32_t others = CountWord(Data(), "MARKUS");
        Expect(names >= 10, "the script has too few names to replace");
        QSAVFindOptions options;
        options.matchCase = true;
        options.wholeWord = true;
        std::int32_t replaced = 0;
        Timed("replace_all", [&] {
            Search([&](QSAVFindReplace& search) { replaced = search.ReplaceAllOccurrences("MARKUS", "MARCUS", options, false); });
        });
        Settle();
        Expect(replaced == names && CountWord(Data(), "MARCUS") == 0 && CountWord(Data(), "MARKUS") == others + names,
               "replace all did not replace every name");
        Timed("undo_replace_all", [this] { mDocument.Undo(); });
        Settle();
        ExpectScript(mOriginal, "the undo of replace all");
    }

    // From the caret at the start of the script to the heading of its last scene.
    void FindNext()
    {
        QSAVField* last = ParagraphAt(kAVElementVideo, 1.0);
        while (last && !last->IsSceneStart())
            last = last->GetPreviousParagraphField();
        Expect(last != nullptr, "the script has no scene");
        const std::string heading = last->GetText().substr(0, last->GetText().find(':') + 1);
        QSAVField* first = Container().GetFirstField();
        SelectInField(first, 0, 0);
        bool found = false;
        Timed("find_next", [&] { Search([&](QSAVFindReplace& search) { found = search.FindNextOccurrence(heading, {}, false); }); });
        Expect(found && Window().GetBodyContext().GetFirstSelectedField() == last,
               "find next did not reach the last scene");
        Settle();
    }

    std::string FormatName() { return FormatNameOf(Container()); }

    // The layout switched, then the whole script laid out in it: the data stays as it was.
    void SwitchTo(const char* key, const std::function<void()>& command, bool toAV)
    {
        const std::string before = FormatName();
        Timed(key, command);
        Settle();
        Expect(toAV ? FormatName() == mAVFormat : FormatName() != before, std::string("the layout did not change: ") + key);
        Expect(Container().GetPageCount() > 0 && Container().GetFirstField() != nullptr,
               std::string("nothing is laid out after ") + key);
        ExpectScript(mOriginal, key);
    }

    void SwitchLayouts()
    {
        SelectInField(ParagraphAt(kAVElementDialogue, 0.5), 0, 0);
        mAVFormat = FormatName();
        SwitchTo("to_radio", [this] { Window().SetRadioLayout(); }, false);
        SwitchTo("to_av", [this] { Window().SetAVLayout(); }, true);
        SwitchTo("to_linear", [this] { Window().SetLinearLayout(); }, false);
        SwitchTo("to_av", [this] { Window().SetAVLayout(); }, true);
    }

    QSAVDocument& mDocument;
    WindowlessPlatformDocument& mPlatform;
    const Clock::time_point mOpened = Clock::now();
    // The writer's pauses between commands, skipped: idle turns see this much more time than has passed.
    std::int64_t mNow = 0;
    BenchWindowHost mHost;
    // The script as it was opened: every command and its undo bring it back.
    ScriptPrint mOriginal;
    std::string mAVFormat;
    std::map<std::string, std::vector<double>> mTimes;
};

} // namespace scriptbench
