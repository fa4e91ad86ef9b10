// The editing window connected to its document as the program wires it: the platform document lists it, it gave the document its undo-record manager, and it lays out, focuses and types with its own parts.
#pragma once

#include "DocumentTestSupport.h"
#include "PaginationTestSupport.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFindReplace.h"
#include "QSAVFocusMgr.h"
#include "QSAVIdlePaginationCursor.h"
#include "QSAVScrapFlavors.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSAVTextFocus.h"
#include "QSAVWindow.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSRangeSpec.h"
#include "WindowDragFixture.h"
#include "WindowFixture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wiredtest {

// Words that each stand once in the text ("w0 w1 w2 ..."), so that any
// phrase of it is found once; another prefix keeps two such texts apart.
inline std::string DistinctWords(int count, const std::string& prefix = "w")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + prefix + std::to_string(i);
    return text;
}

using paginationtest::Para;
using Strings = std::vector<std::string>;

// The script's paragraphs as WiredWindow::Items names them.
inline Strings ItemsOf(const std::vector<Para>& script)
{
    Strings items;
    for (const Para& p : script)
        items.push_back((p.sceneStart ? "*" : "") + p.element + ":" + p.text);
    return items;
}

// No measurer and no clock are given: the window lays out with the
// styled-text measurer and paces idle work by the steady clock, as in the
// program. Undo and Redo are the document's, as Edit > Undo and Redo call them.
// A script file as saved, for a window over the script read back from it.
struct SavedFile {
    explicit SavedFile(std::string saved) : xml(std::move(saved)) {}
    std::string xml;
};

struct WiredWindow {
    explicit WiredWindow(const std::vector<Para>& script)
    {
        for (const Para& p : script)
            Data().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        Open();
    }
    explicit WiredWindow(const SavedFile& file)
    {
        modeltest::ReadDocument(fixture.document, file.xml);
        Open();
    }
    void Open()
    {
        // As at the program's start-up: the clipboard knows the script format.
        RegisterAVScrapFlavors();
        window = std::make_unique<QSAVWindow>(&fixture.document, &platform);
        fixture.platform.windows.push_back(window.get());
        window->SetFrame(QSRect(0, 0, 800, 600));
        // What the view does when it shows the document, then the program's
        // "just opened" state: the flag cleared and the history's start saved.
        window->RebuildFields();
        MarkSaved();
    }
    ~WiredWindow()
    {
        fixture.platform.windows.clear();
        window.reset();
    }

    QSAVDocument& Document() { return fixture.document; }
    QSAVDataMgr& Data() { return fixture.document.GetDataMgr(); }
    // What the platform document tells the core once the file is written.
    void MarkSaved()
    {
        fixture.platform.modified = false;
        fixture.document.NoteModifiedFlag(false);
    }
    bool Modified() const { return fixture.platform.modified; }

    QSAVField* Field(std::size_t n) const
    {
        QSAVField* field = window->GetDocumentContainer()->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextField();
        return field;
    }
    // The paragraph's first field by its place among the paragraphs.
    QSAVField* Paragraph(std::size_t n) const
    {
        QSAVField* field = window->GetDocumentContainer()->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextParagraphField();
        return field;
    }
    // The body items as "element:text", scene starts marked with "*".
    Strings Items()
    {
        Strings items;
        for (QSAVDataItemHandle h = Data().GetItemAt(0); h.IsValid(); h = h.Next()) {
            const std::string type = h.GetType();
            if (type == "V" || type == "C" || type == "D" || type == "P")
                items.push_back((h.IsSceneSeparator() ? "*" : "") + type + ":" + h.GetText());
        }
        return items;
    }
    // The caret (or a range) in the field, which takes the window's own focus.
    void Caret(QSAVField* field, std::int32_t start, std::int32_t end = -1)
    {
        window->GetFocusManager().ClearFocus();
        window->GetBodyContext().SelectRangeInField(field, QSRangeSpec(start, end < 0 ? start : end));
        window->ActivateSelectionContext(window->GetBodyContext(), false);
    }
    // At the end of the paragraph's shown text, before any suffix.
    void CaretAtEnd(QSAVField* field)
    {
        const QSGenericRange<int> end = field->GetLastPiece()->GetRangeOf(kAVRangeTextEnd);
        Caret(field->GetLastPiece(), end.start);
    }
    QSAVTextFocus* Focus() const { return dynamic_cast<QSAVTextFocus*>(window->GetFocusManager().GetFocusObject()); }
    // The focused field's text as its text object holds it and its selection, or "no focus".
    std::string FocusText()
    {
        QSAVTextFocus* focus = Focus();
        if (!focus || !focus->GetField())
            return "no focus";
        QSTextEdit& text = focus->GetTextObject();
        const QSGenericRange<int> selected = text.GetSelectionRange();
        return text.GetText(QSRangeSpec(0, text.GetLength()), false, false) + " " + std::to_string(selected.start) +
               "-" + std::to_string(selected.end);
    }

    void Undo() { fixture.document.Undo(); }
    void Redo() { fixture.document.Redo(); }

    modeltest::DocumentFixture fixture;
    windowtest::PlatformDouble platform;
    std::unique_ptr<QSAVWindow> window;
};

// What the window shows differs from what the script holds: every body item
// of an element the window's layout shows (the Radio layout shows no Video)
// has fields whose pieces make up its text, every field stands for an item,
// and the focus's text object holds its field's text. Empty when they agree.
// A search or replacement as the Find and Replace dialog runs it: the focus
// is cleared, the search goes through the window's body context, and the
// first selected field takes the focus afterwards, scrolled into view.
template <class Operation>
auto RunAsFindDialog(WiredWindow& w, Operation operation)
{
    w.window->GetFocusManager().ClearFocus();
    QSAVFindReplace search(*w.window);
    auto result = operation(search);
    w.window->ActivateSelectionContext(w.window->GetBodyContext(), true);
    return result;
}

inline std::string ShownAgainstStored(WiredWindow& w)
{
    std::string problems;
    std::vector<std::int32_t> shownItems;
    for (QSAVField* field = w.Field(0); field; field = field->GetNextParagraphField()) {
        const QSAVDataItemHandle handle = field->GetHandle();
        if (!handle.IsValid() || field->GetText() != handle.GetText()) {
            problems += "a field without its item; ";
            continue;
        }
        std::string pieces;
        for (QSAVField* piece = field; piece && piece->GetHandle().GetUniqueID() == handle.GetUniqueID(); piece = piece->GetNextField()) {
            if (auto* text = dynamic_cast<QSAVTextField*>(piece))
                pieces += text->GetPieceText();
        }
        if (pieces != handle.GetText())
            problems += "pieces \"" + pieces + "\" of \"" + handle.GetText() + "\"; ";
        shownItems.push_back(handle.GetUniqueID());
    }
    for (QSAVDataItemHandle h = w.Data().GetItemAt(0); h.IsValid(); h = h.Next()) {
        const std::string type = h.GetType();
        const bool body = type == "V" || type == "C" || type == "D" || type == "P";
        const bool shown = body && w.window->GetDocumentContainer()->HasRulesForElement(type);
        if (shown && std::find(shownItems.begin(), shownItems.end(), h.GetUniqueID()) == shownItems.end())
            problems += "no field for \"" + h.GetText() + "\"; ";
    }
    if (QSAVTextFocus* focus = w.Focus()) {
        auto* field = dynamic_cast<QSAVTextField*>(focus->GetField());
        QSTextEdit& text = focus->GetTextObject();
        const std::string held = text.GetText(QSRangeSpec(0, text.GetLength()), false, false);
        if (field && held != field->GetFieldText())
            problems += "the focus holds \"" + held + "\" where its field shows \"" + field->GetFieldText() + "\"; ";
    }
    return problems;
}

// The focused selection as the writer sees it, each range named by its
// paragraph and piece (both counted from 0), so that a selection and its
// restored copy compare equal although their fields were made anew:
// "p1.0 2-2 | p1.0 0-5 p2.0 0-3" (anchor, then the ranges), or "no focus".
inline std::string SelectionSeen(WiredWindow& w)
{
    if (!w.window->GetFocusedSelectionContext())
        return "no focus";
    std::map<std::int32_t, std::string> names;
    std::size_t paragraph = 0;
    for (QSAVField* first = w.Field(0); first; first = first->GetNextParagraphField(), ++paragraph) {
        std::size_t piece = 0;
        for (QSAVField* field = first; field; field = field->GetNextPiece(), ++piece)
            names[field->GetSelectableID()] = "p" + std::to_string(paragraph) + "." + std::to_string(piece);
    }
    const auto describe = [&names](const QSAVSelectionRange& range) {
        const auto name = names.find(range.selectableID);
        return (name == names.end() ? std::string("elsewhere") : name->second) + " " +
               std::to_string(range.range.start) + "-" + std::to_string(range.range.end);
    };
    const QSAVSelectionList selection = w.window->GetFocusedSelection();
    std::string seen = describe(selection.GetAnchor()) + " |";
    for (const QSAVSelectionRange& range : selection)
        seen += " " + describe(range);
    return seen;
}

// A place in a paragraph's stored text: "p<paragraph>" (counted from 0, or
// "elsewhere" outside the body's paragraphs) and a range of item offsets.
struct InText {
    std::string paragraph;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The focused selection's ranges as places in the paragraphs' stored text,
// the ranges on pieces of one paragraph that meet joined, and the anchor's
// place when asked for; none without a focused selection.
inline std::vector<InText> SelectedInText(WiredWindow& w, InText* anchor = nullptr)
{
    if (!w.window->GetFocusedSelectionContext())
        return {};
    struct Place {
        std::size_t paragraph;
        QSAVTextField* piece;
    };
    std::map<std::int32_t, Place> places;
    std::size_t paragraph = 0;
    for (QSAVField* first = w.Field(0); first; first = first->GetNextParagraphField(), ++paragraph) {
        for (QSAVField* field = first; field; field = field->GetNextPiece())
            places[field->GetSelectableID()] = {paragraph, dynamic_cast<QSAVTextField*>(field)};
    }
    const auto inText = [&places](const QSAVSelectionRange& range) {
        const auto place = places.find(range.selectableID);
        if (place == places.end() || !place->second.piece)
            return InText{"elsewhere", range.range.start, range.range.end};
        QSAVTextField& piece = *place->second.piece;
        return InText{"p" + std::to_string(place->second.paragraph), piece.ToItemOffset(range.range.start),
                      piece.ToItemOffset(range.range.end)};
    };
    const QSAVSelectionList selection = w.window->GetFocusedSelection();
    std::vector<InText> ranges;
    for (const QSAVSelectionRange& range : selection) {
        const InText r = inText(range);
        if (!ranges.empty() && ranges.back().paragraph == r.paragraph && ranges.back().end == r.start)
            ranges.back().end = r.end;
        else
            ranges.push_back(r);
    }
    if (anchor)
        *anchor = inText(selection.GetAnchor());
    return ranges;
}

// The selection as places in the paragraphs' stored text, "p<paragraph>
// start-end" in item offsets, the ranges on pieces of one paragraph that
// meet joined, the anchor by its start: it stays the same when a repagination breaks a paragraph
// over pages at other places, which SelectionSeen names by piece.
inline std::string SelectionInText(WiredWindow& w)
{
    if (!w.window->GetFocusedSelectionContext())
        return "no focus";
    // The anchor by where it starts: it names one piece, and may cover only
    // part of its range once the paragraph breaks at another place.
    InText anchor;
    const std::vector<InText> ranges = SelectedInText(w, &anchor);
    std::string seen = anchor.paragraph + " from " + std::to_string(anchor.start) + " |";
    for (const InText& r : ranges)
        seen += " " + r.paragraph + " " + std::to_string(r.start) + "-" + std::to_string(r.end);
    return seen;
}

// The window's own idle turns until it has laid out the whole script, as the
// program gives them between keys: each places fields with the selection
// kept over them, then gives the focus to the piece that shows the caret when
// the placing cut the focused piece anew (the focus is not looked at between).
inline void IdleUntilLaidOut(WiredWindow& w)
{
    for (int turn = 0; turn < 100000 && w.window->WantsMoreIdleTime(); ++turn)
        w.window->OnIdle();
}

// Where the window's layout and a fresh pagination of its script first differ; empty when nowhere.
inline std::string AgainstFreshLayout(WiredWindow& w)
{
    QSAVIdlePaginationCursor& cursor = w.window->GetIdlePaginationCursor();
    QSAVPaginatedField* idleFrom = cursor.GetNextField();
    QSAVDocumentContainer* shown = w.window->GetDocumentContainer();
    std::vector<paginationtest::Placed> expected;
    std::int32_t pages = 0;
    {
        QSAVDocumentContainer fresh(&w.Document(), nullptr, shown->GetTextMeasurer());
        fresh.SetFormatName(shown->GetFormatName());
        fresh.RebuildFields();
        expected = paginationtest::Snapshot(fresh);
        pages = fresh.GetPageCount();
    }
    // The fresh container's pass told the document's window to stop its idle turns.
    cursor.SetNextField(idleFrom);
    const std::vector<paginationtest::Placed> actual = paginationtest::Snapshot(*shown);
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return pages == shown->GetPageCount() ? "" : "pages " + std::to_string(shown->GetPageCount()) + " of " +
                                                         std::to_string(pages);
    return "field " + std::to_string(a - actual.begin()) + " is " +
           (a == actual.end() ? std::string("-") : paginationtest::Describe(*a)) + ", fresh " +
           (e == expected.end() ? std::string("-") : paginationtest::Describe(*e));
}

using windowtest::Key;

// Keys as the host hands them to the window.
inline void Type(WiredWindow& w, const std::string& text)
{
    for (char c : text) {
        QSKeyEvent key = windowtest::Letter(c);
        w.window->HandleKeyDown(key);
    }
}

inline void Press(WiredWindow& w, std::int32_t code, bool shift = false)
{
    QSKeyEvent key = Key(code, shift);
    w.window->HandleKeyDown(key);
}

using windowtest::DragSingleton;

// A window point on the paragraph's text just after the offset (past the end
// of a line when the offset ends it).
inline QSPoint PointAt(WiredWindow& w, QSAVField* field, std::int32_t offset)
{
    return windowtest::PointOnText(*w.window, field, offset);
}

// Pressed and released at the point, with Shift held or not.
inline void Click(WiredWindow& w, const QSPoint& point, bool shift = false)
{
    QSMouseEvent down(false, false, shift, 0, 1, point, 0);
    w.window->HandleMouseDown(down);
    QSMouseEvent up(false, false, shift, 0, 1, point, 0);
    w.window->HandleMouseUp(up);
}

// The field's text from start to end selected, then pressed on just after
// the offset and held, as a writer starts to drag it: whether the drag began.
inline bool StartDrag(WiredWindow& w, QSAVField* field, std::int32_t start, std::int32_t end, std::int32_t offset)
{
    w.Caret(field, start, end);
    QSMouseEvent down(false, false, false, 0, 1, PointAt(w, field, offset), 0);
    w.window->HandleMouseDown(down);
    return QSDragAndDropSingleton::GetInstance()->IsDragging();
}

// Pressed, moved and released: inside the selection a move of it, elsewhere a selection made by dragging.
inline void Drag(WiredWindow& w, const QSPoint& from, const QSPoint& to)
{
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    QSMouseEvent move(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseMove(move);
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
}

// The n-th piece (0 the first) of a paragraph broken over pages; null past its last.
inline QSAVTextField* Piece(WiredWindow& w, std::size_t paragraph, std::size_t n)
{
    QSAVField* piece = w.Paragraph(paragraph);
    while (piece && n-- > 0)
        piece = piece->GetNextPiece();
    return dynamic_cast<QSAVTextField*>(piece);
}

// The text with [start, end) replaced by the given text.
inline std::string Replaced(const std::string& text, std::int32_t start, std::int32_t end, const std::string& by)
{
    return text.substr(0, static_cast<std::size_t>(start)) + by + text.substr(static_cast<std::size_t>(end));
}

} // namespace wiredtest
