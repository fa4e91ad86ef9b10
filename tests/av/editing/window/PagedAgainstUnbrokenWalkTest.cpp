// A page break is invisible to editing: the same keys, clicks and commands, given as places in the paragraphs' text, leave the same script in a window laid out on pages as in one whose pages are tall enough that no paragraph breaks, and the paged window's layout is the one a fresh pagination gives; in each of the program's layouts, the paged window scrolled and drawn between steps.
#include "QSAVBodyTextFieldRules.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVLengths.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPage.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextFocus.h"
#include "QSGraphics.h"
#include "QWGraphicsImp.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"
#include "Clipboard.h"
#include "GdiCanvas.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The page, paper and body of the format as tall as a page may be, the
// footer moved down with them: no script of the walks' size breaks there.
void MakePagesTall(QSAVFormat& format)
{
    QSAVPageContainerSpec& page = format.GetPageContainerSpec();
    const std::int32_t extra = kAVMaxPageLength - page.GetPaperDimensions().height;
    const auto taller = [extra](QSRect r) {
        r.height += extra;
        return r;
    };
    const auto lower = [extra](QSRect r) {
        r.top += extra;
        return r;
    };
    page.SetPaperDimensions(taller(page.GetPaperDimensions()));
    page.SetPageDimensions(taller(page.GetPageDimensions()));
    if (QSAVHeaderFooterContainerSpec* footer = QSAVFormat::FindHeaderFooterContainerSpec(page, 1)) {
        footer->SetFirstPageLocation(lower(footer->GetFirstPageLocation()));
        footer->SetOtherPageLocation(lower(footer->GetOtherPageLocation()));
    }
    QSAVMultiColumnContainerSpec* body = page.GetMultiColumnSpec();
    body->SetFirstPageLocation(taller(body->GetFirstPageLocation()));
    body->SetOtherPageLocation(taller(body->GetOtherPageLocation()));
    std::vector<QSRect> columns = body->GetColumnRects();
    for (QSRect& column : columns)
        column = taller(column);
    body->SetColumnRects(columns);
}

// The layouts the program offers, each switched to as its View menu command does.
struct Layout {
    const char* name;
    void (QSAVWindow::*show)();
};
const Layout kLayouts[] = {{"two-column", &QSAVWindow::SetAVLayout},
                           {"Radio", &QSAVWindow::SetRadioLayout},
                           {"Linear", &QSAVWindow::SetLinearLayout}};

// The scroll bar's page steps, as the host hands them to the window.
constexpr std::int32_t kScrollPageDown = 3;
constexpr std::int32_t kScrollPageUp = 4;

// The window's whole view drawn as its host draws it on a paint, through the
// platform's graphics onto an image of the view's size: a piece that an edit
// freed and the page still lists is read here. Whether anything was drawn.
bool Paint(WiredWindow& w)
{
    const QSRect frame = w.window->GetFrame();
    testsupport::GdiCanvas canvas(frame.width, frame.height);
    {
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*canvas.dc));
        w.window->Draw(graphics, QSRect(0, 0, frame.width, frame.height));
    }
    for (int y = 0; y < frame.height; y += 4) {
        for (int x = 0; x < frame.width; ++x) {
            if (canvas.Inked(x, y))
                return true;
        }
    }
    return false;
}

std::vector<std::string> Split(const std::string& step)
{
    std::istringstream in(step);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// What follows the step's first word and one blank: the text to type or find, blanks and all.
std::string RestOf(const std::string& step, std::size_t words)
{
    std::size_t at = 0;
    for (std::size_t k = 0; k < words && at != std::string::npos; ++k) {
        at = step.find(' ', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? std::string() : step.substr(at);
}

std::int32_t KeyCode(const std::string& name)
{
    const struct {
        const char* name;
        std::int32_t code;
    } keys[] = {{"enter", kKeyEnter},       {"tab", kKeyTab},           {"backspace", kKeyDelete},
                {"delete", kKeyFwdDelete},  {"up", kKeyUpArrow},        {"down", kKeyDownArrow},
                {"left", kKeyLeftArrow},    {"right", kKeyRightArrow},  {"pageup", kKeyPageUp},
                {"pagedown", kKeyPageDown}, {"home", kKeyHome},         {"end", kKeyEnd}};
    for (const auto& key : keys) {
        if (name == key.name)
            return key.code;
    }
    ADD_FAILURE() << "no key " << name;
    return kKeyEsc;
}

// Pressed at one point, moved to the other in as many even steps, and let go.
void DragInSteps(WiredWindow& w, const QSPoint& from, const QSPoint& to, int steps)
{
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    for (int n = 1; n <= steps; ++n) {
        const QSPoint at(from.x + (to.x - from.x) * n / steps, from.y + (to.y - from.y) * n / steps);
        QSMouseEvent move(false, false, false, 0, 1, at, 0);
        w.window->HandleMouseMove(move);
    }
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
}

// Pressed at the first point, moved through the others in small steps and let go at the last; with
// releaseOnly the last point gets the release without a move to it first.
void DragAlong(WiredWindow& w, const std::vector<QSPoint>& points, bool releaseOnly)
{
    if (points.empty())
        return;
    QSMouseEvent down(false, false, false, 0, 1, points.front(), 0);
    w.window->HandleMouseDown(down);
    for (std::size_t k = 1; k < points.size(); ++k) {
        const QSPoint& from = points[k - 1];
        const QSPoint& to = points[k];
        const int steps = releaseOnly && k + 1 == points.size() ? 0 : 5;
        for (int n = 1; n <= steps; ++n) {
            QSMouseEvent move(false, false, false, 0, 1,
                              QSPoint(from.x + (to.x - from.x) * n / steps, from.y + (to.y - from.y) * n / steps), 0);
            w.window->HandleMouseMove(move);
        }
    }
    QSMouseEvent up(false, false, false, 0, 1, points.back(), 0);
    w.window->HandleMouseUp(up);
}

// One of the two windows, driven by steps that name places in the
// paragraphs' stored text ("p o": item offset o of paragraph p, counted from
// 0), so that a step means the same in both. A place at a page break is on
// the end of the earlier piece, or with "later" at the start of the later one.
// The window whose pages no paragraph breaks on puts a caret at such a place
// at the end of the line the break ends, where the other shows it.
struct Walker {
    WiredWindow& w;
    // Whether the paged window's paragraph breaks over pages at the offset; none for the paged window.
    std::function<bool(std::size_t, std::int32_t)> pagedBreakAt = nullptr;

    std::size_t Paragraphs() const
    {
        std::size_t n = 0;
        while (w.Paragraph(n))
            ++n;
        return n;
    }
    QSAVField* First(std::size_t p) const { return w.Paragraph(std::min(p, Paragraphs() - 1)); }
    std::int32_t Clamp(QSAVField* first, std::int32_t offset) const
    {
        return std::clamp(offset, 0, first->GetHandle().GetTextLength());
    }
    // The piece showing the item offset and the offset in its shown text.
    std::pair<QSAVTextField*, std::int32_t> Locate(std::size_t p, std::int32_t offset, bool later) const
    {
        QSAVField* first = First(p);
        offset = Clamp(first, offset);
        QSAVTextField* chosen = nullptr;
        for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
            auto* text = dynamic_cast<QSAVTextField*>(piece);
            if (!text)
                continue;
            const QSGenericRange<int> range = text->GetPieceRange();
            if (offset >= range.start && offset <= range.end) {
                chosen = text;
                if (!later || offset < range.end)
                    break;
            }
        }
        if (!chosen)
            chosen = dynamic_cast<QSAVTextField*>(first);
        return {chosen, chosen->FromItemOffset(offset)};
    }
    QSPoint Point(std::size_t p, std::int32_t offset, bool later) const
    {
        const auto [piece, at] = Locate(p, offset, later);
        return PointAt(w, piece, at);
    }
    // The window scrolled so that the place shows, as a writer sees it before
    // clicking there, and its point then. The scroll may lay out pages and
    // make pieces anew: the place is looked up again after it.
    QSPoint Reveal(std::size_t p, std::int32_t offset, bool later)
    {
        const QSPoint document = w.window->WindowToDocument(Point(p, offset, later));
        w.window->ScrollTo(QSPoint(0, std::max(0, document.y - 250)));
        return Point(p, offset, later);
    }
    // A window point just right of the end of the line the offset ends, where a click leaves the caret at that line's end.
    QSPoint LineEndPoint(QSAVTextField* piece, std::int32_t offset) const
    {
        const QSRect end = w.window->RectToWindow(w.window->RectFromWindow(piece->GetLineEndCaretRect(offset)));
        return QSPoint(end.left + 1, end.top + end.height / 2);
    }
    // A range of one paragraph, on the pieces that show it, as the window's own moves set one.
    void Select(std::size_t p, std::int32_t start, std::int32_t end)
    {
        QSAVField* first = First(p);
        QSAVTextFieldSelectionContext& context = w.window->GetBodyContext();
        w.window->GetFocusManager().ClearFocus();
        QSAVField* moving = context.SelectParagraphRange(*first, Clamp(first, start), Clamp(first, end));
        ASSERT_NE(moving, nullptr);
        w.window->ActivateSelectionContext(context, false);
        moving->TakeFocus(w.window->GetFocusManager(), true);
    }

    // A window point in the blank below the script's last paragraph, in the column of the last paragraph
    // of the element, the window scrolled to show it; none where the script has no such paragraph, or
    // no blank of the page is there.
    std::optional<QSPoint> BlankPoint(const std::string& element)
    {
        QSAVField* last = nullptr;
        for (std::size_t p = 0; p < Paragraphs(); ++p) {
            if (First(p)->GetElementId() == element)
                last = First(p)->GetLastPiece();
        }
        QSAVField* end = First(Paragraphs() - 1)->GetLastPiece();
        if (!last)
            return std::nullopt;
        const QSPoint document = w.window->WindowToDocument(
            QSPoint(last->GetWindowBounds().left, end->GetWindowBounds().GetBottom()));
        w.window->ScrollTo(QSPoint(0, std::max(0, document.y - 250)));
        std::int32_t bottom = 0;
        for (QSAVField* field = w.Field(0); field; field = field->GetNextField()) {
            if (field->GetPage() == end->GetPage())
                bottom = std::max(bottom, field->GetWindowBounds().GetBottom());
        }
        const QSPoint at(last->GetWindowBounds().left + 10, bottom + 40);
        const QSAVPage* page = end->GetPage();
        const QSPoint onPage = w.window->WindowToDocument(at);
        if (w.window->FindFieldForCursor(at) || !page || w.window->GetDocumentContainer()->GetPageAtY(onPage.y) != page ||
            !w.window->GetDocumentContainer()->IsPointInColumn(onPage))
            return std::nullopt;
        return at;
    }

    // A window point d points left of the paragraph's piece, halfway down the
    // line that holds the offset, the window scrolled to show it; none where
    // a field stands there or the paragraph has nothing left of it.
    std::optional<QSPoint> BesidePoint(std::size_t p, std::int32_t offset, std::int32_t d)
    {
        const QSPoint on = Reveal(p, offset, false);
        const QSRect bounds = Locate(p, offset, false).first->GetWindowBounds();
        const QSPoint at(bounds.left - d, on.y);
        if (at.x <= 0 || w.window->FindFieldForCursor(at))
            return std::nullopt;
        return at;
    }

    void Run(const std::string& step)
    {
        // As the host does when the window gets the keyboard: clicks reach the focus through its centre.
        w.window->MakeCurrent();
        const std::vector<std::string> words = Split(step);
        const std::string& verb = words.empty() ? step : words[0];
        const auto number = [&words](std::size_t k) { return k < words.size() ? std::stoi(words[k]) : 0; };
        const bool later = !words.empty() && words.back() == "later";
        if (verb == "caret") {
            const auto p = static_cast<std::size_t>(number(1));
            Reveal(p, number(2), later);
            const auto [piece, at] = Locate(p, number(2), later);
            w.Caret(piece, at);
            if (!later && pagedBreakAt && pagedBreakAt(p, Clamp(First(p), number(2))))
                Click(w, LineEndPoint(piece, at));
        } else if (verb == "select") {
            Select(static_cast<std::size_t>(number(1)), number(2), number(3));
        } else if (verb == "click" || verb == "shiftclick") {
            Click(w, Reveal(static_cast<std::size_t>(number(1)), number(2), later), verb == "shiftclick");
        } else if (verb == "drag") {
            // Pressed on the middle of the selection and let go at the place.
            const std::vector<InText> selected = SelectedInText(w);
            if (selected.size() != 1 || selected[0].start == selected[0].end || selected[0].paragraph == "elsewhere")
                return;
            const std::size_t p = std::stoul(selected[0].paragraph.substr(1));
            // The window scrolls on to the place as it does while the pointer is held near its edge.
            QSMouseEvent down(false, false, false, 0, 1, Reveal(p, (selected[0].start + selected[0].end) / 2, false), 0);
            w.window->HandleMouseDown(down);
            const QSPoint to = Reveal(static_cast<std::size_t>(number(1)), number(2), later);
            QSMouseEvent move(false, false, false, 0, 1, to, 0);
            w.window->HandleMouseMove(move);
            QSMouseEvent up(false, false, false, 0, 1, to, 0);
            w.window->HandleMouseUp(up);
        } else if (verb == "type") {
            Type(w, RestOf(step, 1));
        } else if (verb == "key") {
            const bool shift = words.size() > 2 && words[2] == "shift";
            Press(w, KeyCode(words.at(1)), shift);
        } else if (verb == "find") {
            QSAVFindOptions options;
            options.forward = words.at(1) != "up";
            const std::string phrase = RestOf(step, 2);
            RunAsFindDialog(w, [&](QSAVFindReplace& search) { return search.FindNextOccurrence(phrase, options, false); });
        } else if (verb == "cut") {
            w.window->Cut();
        } else if (verb == "copy") {
            w.window->Copy();
        } else if (verb == "paste") {
            w.window->Paste();
        } else if (verb == "clear") {
            w.window->Clear();
        } else if (verb == "undo") {
            w.Undo();
        } else if (verb == "redo") {
            w.Redo();
        } else if (verb == "undoall") {
            while (w.Document().CanUndo())
                w.Undo();
        } else if (verb == "sweep" || verb == "stroke") {
            // Pressed at one place and let go at another, as a writer selects by dragging: "sweep p o
            // [later] q r [later]"; a stroke moves the pointer there in small steps, as a hand moves it.
            std::size_t k = 1;
            const auto place = [&](QSPoint& point, bool reveal) {
                const auto p = static_cast<std::size_t>(number(k));
                const std::int32_t o = number(k + 1);
                const bool at = k + 2 < words.size() && words[k + 2] == "later";
                k += at ? 3 : 2;
                point = reveal ? Reveal(p, o, at) : Point(p, o, at);
            };
            QSPoint from;
            QSPoint to;
            place(from, true);
            place(to, false);
            DragInSteps(w, from, to, verb == "stroke" ? 10 : 1);
        } else if (verb == "path" || verb == "pathlet") {
            // "path p o [later] q r [later] ...": pressed at the first place, the pointer moved through
            // the others in small steps (off the piece pressed and back, say) and let go at the last; with
            // "pathlet" the last place gets no move of its own, only the release, as a quick hand's
            // last move may not reach the program before the button comes up.
            std::vector<QSPoint> points;
            for (std::size_t k = 1; k + 1 < words.size();) {
                const auto p = static_cast<std::size_t>(number(k));
                const std::int32_t o = number(k + 1);
                const bool at = k + 2 < words.size() && words[k + 2] == "later";
                k += at ? 3 : 2;
                points.push_back(points.empty() ? Reveal(p, o, at) : Point(p, o, at));
            }
            DragAlong(w, points, verb == "pathlet");
        } else if (verb == "clickblank") {
            // "clickblank E": a click in the blank below the script's last paragraph, in the column of
            // the last paragraph of element E.
            if (const std::optional<QSPoint> at = BlankPoint(words.at(1)))
                Click(w, *at);
        } else if (verb == "clickbeside") {
            // "clickbeside p o d": a click d points left of the paragraph, on the line that holds the offset.
            const auto p = static_cast<std::size_t>(number(1));
            if (const std::optional<QSPoint> at = BesidePoint(p, number(2), number(3)))
                Click(w, *at);
        } else if (verb == "replaceall") {
            // "replaceall find|replacement", blanks and all.
            const std::string both = RestOf(step, 1);
            const std::size_t bar = both.find('|');
            RunAsFindDialog(w, [&](QSAVFindReplace& search) {
                return search.ReplaceAllOccurrences(both.substr(bar + 1), both.substr(0, bar), QSAVFindOptions(), false);
            });
        } else if (verb == "changecase") {
            w.window->ChangeCase(number(1));
        } else if (verb == "selectall") {
            w.window->SelectAll();
        } else if (verb == "element" || verb == "insert") {
            // Only as the menus offer them: the Radio layout has no command for a Video.
            if (!w.window->IsElementEnabled(words.at(1)))
                return;
            if (verb == "element")
                w.window->ReformatSelection(words.at(1), false, false);
            else
                w.window->InsertElement(words.at(1), false);
        } else {
            ADD_FAILURE() << "no step " << step;
        }
    }

    // The offsets where the paragraph breaks over pages.
    std::vector<std::int32_t> Breaks(std::size_t p) const
    {
        std::vector<std::int32_t> breaks;
        for (QSAVField* piece = First(p); piece && piece->GetNextPiece(); piece = piece->GetNextPiece()) {
            if (auto* text = dynamic_cast<QSAVTextField*>(piece))
                breaks.push_back(text->GetPieceRange().end);
        }
        return breaks;
    }
};

// The clipboard's paragraphs as "element:text", after a Cut or Copy.
Strings OnClipboard()
{
    Strings items;
    if (const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard()) {
        QSAVDataMgr& data = scrap->GetDataMgr();
        for (std::int32_t k = 0; k < data.GetItemCount(); ++k)
            items.push_back(data.GetItemAt(k).GetType() + ":" + data.GetItemAt(k).GetText());
    }
    return items;
}

// The same script in a window on the layout's pages and in one on pages no paragraph breaks on.
struct PagedAndUnbroken {
    PagedAndUnbroken(const std::vector<Para>& script, const Layout& layout) : paged(script), unbroken(script)
    {
        // Nothing left from an earlier walk is pasted: a seed walks alike alone and after others.
        user::EmptyClipboard();
        for (WiredWindow* w : {&paged, &unbroken})
            (w->window.get()->*layout.show)();
        MakePagesTall(*unbroken.window->GetDocumentContainer()->GetFormat());
        unbroken.window->RebuildFields();
        paged.MarkSaved();
        unbroken.MarkSaved();
    }

    // As a writer looks about between steps: the paged window scrolled to the
    // caret or by a page of the view, and drawn.
    std::string ScrollAndPaint()
    {
        std::string problems;
        switch (mScrolls++ % 3) {
        case 0:
            if (QSAVTextFocus* focus = paged.Focus())
                focus->ScrollCaretIntoView();
            break;
        case 1: paged.window->ScrollBy(0, kScrollPageDown); break;
        default: paged.window->ScrollBy(0, kScrollPageUp); break;
        }
        if (!Paint(paged))
            problems += "the paged window draws nothing; ";
        return problems;
    }

    // Runs the step in both windows; what differs afterwards, empty when nothing.
    std::string Run(const std::string& step)
    {
        std::vector<std::vector<std::int32_t>> breaks;
        for (std::size_t p = 0; p < Walker{paged}.Paragraphs(); ++p)
            breaks.push_back(Walker{paged}.Breaks(p));
        // A click beside a line only where both windows have blank space
        // there: the two lay their columns out beside each other otherwise
        // after a page break.
        const std::vector<std::string> words = Split(step);
        if (!words.empty() && words[0] == "clickblank") {
            if (!Walker{paged}.BlankPoint(words.at(1)) || !Walker{unbroken}.BlankPoint(words.at(1)))
                return "";
        }
        if (!words.empty() && words[0] == "clickbeside") {
            const auto p = static_cast<std::size_t>(std::stoi(words.at(1)));
            const std::int32_t o = std::stoi(words.at(2));
            const std::int32_t d = std::stoi(words.at(3));
            Walker unbrokenWalker{unbroken};
            if (p >= unbrokenWalker.Paragraphs() || !Walker{paged}.BesidePoint(p, o, d) ||
                !unbrokenWalker.BesidePoint(p, o, d))
                return "";
        }
        Walker{paged}.Run(step);
        const bool clipboard = step == "cut" || step == "copy";
        const Strings pagedClipboard = clipboard ? OnClipboard() : Strings();
        std::string problems = thorough ? ScrollAndPaint() : "";
        Walker{unbroken, [&breaks](std::size_t p, std::int32_t at) {
            return p < breaks.size() && std::find(breaks[p].begin(), breaks[p].end(), at) != breaks[p].end();
        }}.Run(step);
        if (clipboard && OnClipboard() != pagedClipboard)
            problems += "the clipboard holds other paragraphs; ";
        // The program's host gives a window an idle turn once the events of a
        // step are handled, whether or not it asks for more: a paragraph a
        // click added and the writer left goes then. Only the paged window,
        // with pages still to lay out, had one.
        for (WiredWindow* w : {&paged, &unbroken})
            w->window->OnIdle();
        if (paged.Items() != unbroken.Items())
            problems += "the scripts differ; ";
        for (WiredWindow* w : {&paged, &unbroken}) {
            const std::string name = w == &paged ? "paged: " : "unbroken: ";
            IdleUntilLaidOut(*w);
            if (const std::string shown = ShownAgainstStored(*w); !shown.empty())
                problems += name + shown;
            if (w->FocusText() == "no focus")
                problems += name + "no field holds the caret; ";
        }
        if (unbroken.window->GetDocumentContainer()->GetPageCount() != 1)
            problems += "the unbroken window has several pages; ";
        if (!thorough)
            return problems;
        if (const std::string layout = AgainstFreshLayout(paged); !layout.empty())
            problems += "paged layout: " + layout + "; ";
        return problems;
    }

    std::string Difference()
    {
        const Strings a = paged.Items();
        const Strings b = unbroken.Items();
        std::string text;
        for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            const std::string x = k < a.size() ? a[k] : "-";
            const std::string y = k < b.size() ? b[k] : "-";
            if (x != y) {
                const auto at = std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin();
                const auto from = std::max<std::ptrdiff_t>(0, at - 20);
                text += "paragraph " + std::to_string(k) + " from " + std::to_string(from) + ": paged \"" +
                        x.substr(from, 60) + "\", unbroken \"" + y.substr(std::min<std::size_t>(from, y.size()), 60) +
                        "\"\n";
            }
        }
        return text;
    }

    WiredWindow paged;
    WiredWindow unbroken;
    // Whether each step also scrolls and draws the paged window and compares its layout with a fresh one.
    bool thorough = true;

private:
    unsigned mScrolls = 0;
};

std::string Listed(const Strings& steps)
{
    std::string text = "{";
    for (const std::string& step : steps)
        text += "\"" + step + "\", ";
    return text + "}";
}

// Runs the steps; the first difference fails, naming the steps up to it.
void Walk(const std::vector<Para>& script, const Layout& layout, const Strings& steps, const std::string& seed)
{
    PagedAndUnbroken both(script, layout);
    Strings done;
    for (const std::string& step : steps) {
        done.push_back(step);
        const std::string problems = both.Run(step);
        if (!problems.empty()) {
            ADD_FAILURE() << seed << problems << "\n" << both.Difference() << "steps: " << Listed(done);
            return;
        }
    }
}

// The scripts the walks edit: speeches and a shot that run over two and three
// pages, short paragraphs between them, the last paragraph a short one.
std::vector<Para> Script(bool endsInCharacter)
{
    std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"},         {"D", DistinctWords(600)},
                                {"V", DistinctWords(250, "v")}, {"P", "softly"}, {"D", DistinctWords(300, "d")},
                                {"C", "BOB"},                   {"D", "Bob says hi."}};
    if (endsInCharacter)
        script.push_back({"C", "CAL"});
    return script;
}


// Steps are only made to land on pages as the walk goes: the paged window
// tells where its paragraphs break, so that most places are at or beside a break.
class StepMaker {
public:
    StepMaker(PagedAndUnbroken& both, unsigned seed) : mBoth(both), mRandom(seed) {}

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(mRandom); }

    // "p o" and maybe " later": mostly at a break, one either side of it, or anywhere.
    std::string Place(std::size_t* paragraph = nullptr, bool offBreaks = false)
    {
        Walker paged{mBoth.paged};
        const std::size_t paragraphs = paged.Paragraphs();
        const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
        std::size_t p = Pick(paragraphs);
        const std::int32_t length = paged.First(p)->GetHandle().GetTextLength();
        auto offset = static_cast<std::int32_t>(Pick(static_cast<std::size_t>(length) + 1));
        bool later = false;
        if (!breaks.empty() && Pick(3) != 0) {
            const auto [q, at] = breaks[Pick(breaks.size())];
            p = q;
            offset = std::max(0, at + static_cast<std::int32_t>(Pick(5)) - 2);
            // Clear of the break: Shift with an arrow, Backspace or Delete from there stay clear of it too,
            // and a drop does not snap to the word that starts the later piece.
            if (offBreaks && offset >= at - 4 && offset <= at + 6)
                offset = std::max(0, at - 5 - static_cast<std::int32_t>(Pick(3)));
            later = offset == at && Pick(2) == 0;
        } else if (Pick(4) == 0) {
            offset = Pick(2) == 0 ? 0 : length;
        }
        if (paragraph)
            *paragraph = p;
        return std::to_string(p) + " " + std::to_string(offset) + (later ? " later" : "");
    }

    // Every paragraph and offset where the paged window breaks a paragraph over pages.
    std::vector<std::pair<std::size_t, std::int32_t>> AllBreaks()
    {
        Walker paged{mBoth.paged};
        std::vector<std::pair<std::size_t, std::int32_t>> breaks;
        for (std::size_t p = 0; p < paged.Paragraphs(); ++p) {
            for (std::int32_t at : paged.Breaks(p))
                breaks.emplace_back(p, at);
        }
        return breaks;
    }

    // "select p a b" over one of the paged window's breaks, or a range anywhere when nothing breaks.
    std::string AcrossBreak()
    {
        const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
        if (breaks.empty())
            return Range(1, 40);
        const auto [p, at] = breaks[Pick(breaks.size())];
        const std::int32_t start = std::max(0, at - 1 - static_cast<std::int32_t>(Pick(30)));
        const std::int32_t end = at + 1 + static_cast<std::int32_t>(Pick(30));
        return "select " + std::to_string(p) + " " + std::to_string(start) + " " + std::to_string(end);
    }

    // A command over the whole script from the selection: Replace All of a phrase
    // the script holds many times, or a Change Case of any mode.
    std::string ScriptCommand()
    {
        if (Pick(2) == 0)
            return "changecase " + std::to_string(Pick(5));
        const char* const finds[] = {" w2", "3 d", "v1", "w19", "d2 ", "9"};
        const char* const replacements[] = {"", "ZQ", "q w e r t y u", "W", "  "};
        return std::string("replaceall ") + finds[Pick(std::size(finds))] + "|" +
               replacements[Pick(std::size(replacements))];
    }

    // "select p a b": from a place on, at least the shortest length and less than the longest.
    std::string Range(std::int32_t shortest, std::int32_t longest)
    {
        std::size_t p = 0;
        const std::int32_t start = std::stoi(Split(Place(&p))[1]);
        const auto length = shortest + static_cast<std::int32_t>(Pick(static_cast<std::size_t>(longest - shortest)));
        return "select " + std::to_string(p) + " " + std::to_string(start) + " " + std::to_string(start + length);
    }

    std::string Text()
    {
        const char* const texts[] = {"xy ", "a", " ", "q w ", "Zz"};
        return texts[Pick(std::size(texts))];
    }

    // What is done with a selection once made.
    std::string AfterSelecting()
    {
        const char* const ends[] = {"type l", "key backspace", "key delete", "cut", "copy", "clear", "key enter",
                                    "key tab"};
        return ends[Pick(std::size(ends))];
    }

    Strings Next()
    {
        const char* const elements[] = {"V", "C", "D", "P"};
        const char* const arrows[] = {"left", "right", "up", "down"};
        Walker paged{mBoth.paged};
        switch (Pick(26)) {
        case 0: return {"caret " + Place(), "type " + Text()};
        case 1: return {"caret " + Place(), "key enter", "type N"};
        case 2: {
            return {"caret " + Place(), "key tab", "type t"};
        }
        case 3: {
            Strings steps = {"caret " + Place()};
            for (std::size_t n = 1 + Pick(3); n > 0; --n)
                steps.push_back(Pick(2) ? "key backspace" : "key delete");
            return steps;
        }
        case 4: return {Range(0, 30), AfterSelecting()};
        case 5: {
            Strings steps = {"caret " + Place()};
            for (std::size_t n = 1 + Pick(3); n > 0; --n)
                steps.push_back(std::string("key ") + arrows[Pick(4)] + " shift");
            steps.push_back(AfterSelecting());
            return steps;
        }
        case 6: {
            // Page Up and Down go a page's height: alike in both windows only from the script's ends.
            const std::size_t last = paged.Paragraphs() - 1;
            const bool down = Pick(2) == 0;
            const std::size_t p = down ? last : 0;
            const std::int32_t length = paged.First(p)->GetHandle().GetTextLength();
            return {"caret " + std::to_string(p) + " " + std::to_string(Pick(static_cast<std::size_t>(length) + 1)),
                    std::string("key ") + (down ? "pagedown" : "pageup") + " shift", AfterSelecting()};
        }
        case 7: {
            // A phrase around a place, found from another place.
            std::size_t p = 0;
            const std::string at = Place(&p);
            const std::string text = paged.First(p)->GetHandle().GetText();
            const auto offset = static_cast<std::size_t>(std::stoi(Split(at)[1]));
            const std::size_t start = offset > 6 ? offset - Pick(7) : 0;
            const std::string phrase = text.substr(std::min(start, text.size()), 3 + Pick(9));
            if (phrase.find_first_not_of(' ') == std::string::npos)
                return {"caret " + at};
            Strings steps = {"caret " + Place(), std::string("find ") + (Pick(2) ? "up " : "down ") + phrase};
            if (Pick(2))
                steps.push_back(std::string("key ") + arrows[Pick(4)] + " shift");
            steps.push_back(AfterSelecting());
            return steps;
        }
        case 8: {
            std::size_t from = 0;
            std::size_t to = 0;
            const std::string click = Place(&from);
            const std::string shiftClick = Place(&to);
            return {"click " + click, "shiftclick " + shiftClick, AfterSelecting()};
        }
        case 9: return {Range(1, 40), "drag " + Place()};
        case 10: return {Range(0, 40), Pick(2) ? "cut" : "copy", "caret " + Place(), "paste"};
        case 11: {
            Strings steps;
            for (std::size_t n = 1 + Pick(4); n > 0; --n)
                steps.push_back("undo");
            for (std::size_t n = Pick(5); n > 0; --n)
                steps.push_back("redo");
            return steps;
        }
        case 12:
            return {"selectall", Pick(2) ? "copy" : "key left shift", "caret " + Place(),
                    Pick(2) ? "paste" : "type s"};
        case 13: return {"caret " + Place(), std::string("element ") + elements[Pick(4)], "type e"};
        case 14: return {"caret " + Place(), std::string("insert ") + elements[Pick(4)], "type i"};
        case 15: return {"selectall", ScriptCommand(), Pick(2) ? "type s" : "key right shift"};
        case 16: return {AcrossBreak(), ScriptCommand(), Pick(2) ? "type s" : "key left shift"};
        case 17: {
            // A drag inside one paragraph over one of its breaks, either way, pressed and let go a few
            // characters from it, the pointer moved in small steps.
            const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
            if (breaks.empty())
                return {Range(1, 40), "type l"};
            const auto [p, at] = breaks[Pick(breaks.size())];
            const auto near = [this] { return 1 + static_cast<std::int32_t>(Pick(20)); };
            const std::string before = std::to_string(p) + " " + std::to_string(std::max(0, at - near()));
            const std::string after = std::to_string(p) + " " + std::to_string(at + near());
            const bool up = Pick(2) == 0;
            return {"caret " + Place(), "stroke " + (up ? after + " " + before : before + " " + after),
                    AfterSelecting()};
        }
        case 18: {
            // Shift with arrows away from a caret at a paragraph's start or at a break and back to it.
            const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
            std::string at = std::to_string(Pick(paged.Paragraphs())) + " 0";
            if (!breaks.empty() && Pick(2) == 0) {
                const auto [p, offset] = breaks[Pick(breaks.size())];
                at = std::to_string(p) + " " + std::to_string(offset) + (Pick(2) ? " later" : "");
            }
            const std::size_t away = Pick(2);
            const std::size_t n = 1 + Pick(3);
            Strings steps = {"caret " + at};
            for (std::size_t k = 0; k < n; ++k)
                steps.push_back(std::string("key ") + (away ? "right" : "left") + " shift");
            for (std::size_t k = 0; k < n + Pick(2); ++k)
                steps.push_back(std::string("key ") + (away ? "left" : "right") + " shift");
            steps.push_back(Pick(2) ? std::string("key ") + arrows[Pick(2)] : AfterSelecting());
            steps.push_back("type Z");
            return steps;
        }
        case 19: {
            // Find from a selection of several paragraphs made by a click and a Shift+click.
            std::size_t p = 0;
            std::size_t q = 0;
            const std::string click = Place(&p);
            const std::string shiftClick = Place(&q);
            if (p == q)
                return {"click " + click, "type l"};
            const char* const phrases[] = {"w5", "d2", "v1", "9 ", "says"};
            return {"click " + click, "shiftclick " + shiftClick,
                    std::string("find ") + (Pick(2) ? "up " : "down ") + phrases[Pick(std::size(phrases))], "type l"};
        }
        case 20: {
            // A click in the blank left of a paragraph, beside one of its lines.
            std::size_t p = 0;
            const std::string at = Split(Place(&p))[1];
            const char* const distances[] = {"6", "14", "40", "120"};
            return {"clickbeside " + std::to_string(p) + " " + at + " " + distances[Pick(std::size(distances))],
                    "type V"};
        }
        case 22: {
            // A drag inside one paragraph that leaves the piece it was pressed on for the next (or the
            // one before) and comes back before the release, which may come without a move to its place.
            const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
            if (breaks.empty())
                return {Range(1, 40), "type l"};
            const auto [p, at] = breaks[Pick(breaks.size())];
            const auto near = [this] { return 2 + static_cast<std::int32_t>(Pick(40)); };
            const std::string q = std::to_string(p) + " ";
            const std::string before = q + std::to_string(std::max(0, at - near()));
            const std::string back = q + std::to_string(std::max(0, at - near()));
            const std::string after = q + std::to_string(at + near()) + " later";
            const std::string away = q + std::to_string(at + near()) + " later";
            const bool up = Pick(2) == 0;
            const std::string path = up ? after + " " + before + " " + away : before + " " + after + " " + back;
            return {"caret " + Place(), std::string(Pick(2) ? "path " : "pathlet ") + path, AfterSelecting()};
        }
        case 23: {
            // Shift with an arrow from the start of a later page's part back over the break, then a
            // plain arrow.
            const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
            if (breaks.empty())
                return {"caret " + Place(), "key left shift", "key up", "type Z"};
            const auto [p, at] = breaks[Pick(breaks.size())];
            Strings steps = {"caret " + std::to_string(p) + " " + std::to_string(at) + " later"};
            for (std::size_t n = 1 + Pick(4); n > 0; --n)
                steps.push_back("key left shift");
            steps.push_back(std::string("key ") + arrows[Pick(4)]);
            steps.push_back("type Z");
            return steps;
        }
        case 24: {
            // A page's last word found with the blank before it, then Delete or Backspace.
            const std::vector<std::pair<std::size_t, std::int32_t>> breaks = AllBreaks();
            if (breaks.empty())
                return {Range(1, 10), "key delete"};
            const auto [p, at] = breaks[Pick(breaks.size())];
            const std::string text = paged.First(p)->GetHandle().GetText();
            std::size_t end = static_cast<std::size_t>(at);
            if (end > 0 && text[end - 1] == ' ')
                --end;
            const std::size_t blank = end > 0 ? text.rfind(' ', end - 1) : std::string::npos;
            const std::size_t start = blank == std::string::npos ? 0 : blank;
            if (end <= start)
                return {"caret " + Place(), "key delete"};
            return {"caret 0 0", "find down " + text.substr(start, end - start),
                    Pick(2) ? "key delete" : "key backspace", "type Z"};
        }
        case 25: {
            // Clicks in the blank below the script's last paragraph in one column, then the other,
            // then into some text.
            const char* const columns[] = {"V", "C", "D"};
            const std::size_t first = Pick(3);
            return {std::string("clickblank ") + columns[first], std::string("clickblank ") + columns[(first + 1 + Pick(2)) % 3],
                    "click " + Place(), "type s"};
        }
        default: {
            // Shift and the arrows at the very end of the script.
            const std::size_t last = paged.Paragraphs() - 1;
            return {"caret " + std::to_string(last) + " " +
                        std::to_string(paged.First(last)->GetHandle().GetTextLength()),
                    std::string("key ") + arrows[Pick(4)] + " shift", AfterSelecting()};
        }
        }
    }

private:
    PagedAndUnbroken& mBoth;
    std::mt19937 mRandom;
};

// The item offset of the word in the first speech ("w0 w1 ... w599").
std::string WordAt(int word)
{
    return std::to_string(DistinctWords(600).find(" w" + std::to_string(word) + " ") + 1);
}

// The item offset where the paragraph's first page's part ends in the paged
// window, "+ n" on. The steps were found in the two-column layout; where
// another layout keeps the paragraph on one page, its middle stands in.
std::string FirstBreakIn(const Layout& layout, std::size_t paragraph, std::int32_t n = 0)
{
    WiredWindow w(Script(false));
    (w.window.get()->*layout.show)();
    const Walker walker{w};
    const std::vector<std::int32_t> breaks = walker.Breaks(paragraph);
    if (&layout == &kLayouts[0])
        EXPECT_FALSE(breaks.empty()) << "paragraph " << paragraph << " fits on one page";
    const std::int32_t middle = walker.First(paragraph)->GetHandle().GetTextLength() / 2;
    return std::to_string((breaks.empty() ? middle : breaks.front()) + n);
}

// The text of the paragraph the layout shows at that place.
std::string TextIn(const Layout& layout, std::size_t paragraph)
{
    WiredWindow w(Script(false));
    (w.window.get()->*layout.show)();
    return Walker{w}.First(paragraph)->GetHandle().GetText();
}

// The paragraph's text from n before its first page's end to m after it, in the layout (FirstBreakIn).
std::string TextAtBreak(const Layout& layout, std::size_t paragraph, std::int32_t n, std::int32_t m)
{
    const auto at = static_cast<std::size_t>(std::stoi(FirstBreakIn(layout, paragraph)) - n);
    return TextIn(layout, paragraph).substr(at, static_cast<std::size_t>(n + m));
}

// The last word of the paragraph's first page's part with the blank before it (" w204"), the blank
// after it ending the part; where the break does not follow a blank, the word before the break.
std::string LastWordOfFirstPage(const Layout& layout, std::size_t paragraph)
{
    const std::string text = TextIn(layout, paragraph);
    std::size_t end = static_cast<std::size_t>(std::stoi(FirstBreakIn(layout, paragraph)));
    if (end > 0 && text[end - 1] == ' ')
        --end;
    const std::size_t blank = end > 0 ? text.rfind(' ', end - 1) : std::string::npos;
    const std::size_t start = blank == std::string::npos ? 0 : blank;
    return text.substr(start, end - start);
}

// Walks that once failed, kept by what they showed.
// The steps name paragraphs by their place among those the layout shows: in
// the Radio layout, which shows no Video, the same steps go elsewhere.
TEST(PagedAgainstUnbroken, StepsThatOnceFailed)
{
    DragSingleton drag;
    // As in the program: clicks reach the focus through the current window's centre.
    QSAVDocumentMessenger messenger;
    // The platform's drawing of styled text, as the program starts it.
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    struct Row {
        const char* name;
        bool endsInCharacter;
        Strings steps;
    };
    for (const Layout& layout : kLayouts) {
        const auto FirstBreak = [&layout](std::size_t paragraph, std::int32_t n = 0) {
            return FirstBreakIn(layout, paragraph, n);
        };
        const Row rows[] = {
            {"Shift+Up on a found phrase across a break, then a letter", false,
             {"click 2 " + WordAt(205) + " later", "type xy ", "find up xy w205", "key up shift", "type l"}},
            {"a letter typed at the end of page 1's part joins the word page 2 starts with", false,
             {"caret 2 " + WordAt(205), "type s"}},
            {"dialogue dropped inside a shot that runs over a page break", false, {"select 5 292 325", "drag 3 100"}},
            {"a range over a page break dragged to just before it", false, {"select 3 324 343", "drag 3 319"}},
            {"the same inside a speech", false, {"select 5 289 320", "drag 5 284"}},
            {"Enter on a selection from a shot into a broken speech", false, {"click 2 100", "shiftclick 1 3", "key enter"}},
            {"Tab from a short paragraph into a broken speech", false, {"caret 4 0", "key tab", "type t"}},
            {"Shift+Right on a phrase found on a speech's third page, then Delete", false,
             {"caret 6 2", "find up 4 w", "key right shift", "key delete"}},
            {"Shift+Up, Shift+Left and Shift+Up again from a break", false,
             {"caret 2 2035", "key up shift", "key left shift", "key up shift", "type l"}},
            {"Shift+Left twice from a short paragraph, over a broken shot whole", false,
             {"caret 4 0", "key left shift", "key left shift", "type l"}},
            {"Shift+Up over whole paragraphs and back down into a broken speech", false,
             {"caret 5 0", "key up shift", "key up shift", "key down shift", "key down shift", "type l"}},
            // The paged window's view is paged down after the Find, away from the heading.
            {"Shift+Down from a scene heading to a broken shot below it", false,
             {"caret 7 3", "find up INT", "key down shift", "type l"}},
            {"Shift+Left on a phrase found at a broken shot's start", false,
             {"caret 5 2", "find up v0 v1 v2 ", "key left shift", "type l"}},
            {"Shift+Up on a phrase found on a broken shot's first line", false,
             {"caret 1 1", "find down v7 v8 ", "key up shift", "type l"}},
            {"a Shift+click back to a break, then Enter", false, {"click 2 917", "shiftclick 2 915", "key enter"}},
            {"a Shift+click on to a break from the page before, then Enter", false,
             {"click 2 913", "shiftclick 2 915 later", "key enter"}},
            {"Shift+Page Down in a broken last speech, then a letter", false,
             {"caret 7 12", "key up shift", "key backspace", "caret 5 859", "key pagedown shift", "type l"}},
            {"Backspace at the start of page 2's part", false, {"caret 2 " + WordAt(205) + " later", "key backspace"}},
            {"Delete held at a break in a shot, then Undo", false,
             {"caret 5 292", "key enter", "type N", "undo", "undo", "undo", "undo", "caret 0 10", "find down v0 v1 v2 v",
              "key backspace", "caret 7 12", "key backspace", "key delete", "key delete", "caret 5 291", "key tab", "type t",
              "caret 2 2037", "key enter", "type N", "caret 4 324", "key delete", "key delete", "key delete", "undo"}},
            {"Shift+Up on a phrase found in a short paragraph beside a broken shot, then Clear", false,
             {"caret 3 328", "find down softly", "key up shift", "clear"}},
            {"Shift+Down past the end of a line just after a break, then Shift+Up from that line's end", true,
             {"caret 2 913", "key delete", "caret 2 917", "key down shift", "key up shift", "copy"}},
            {"the same on a shot's page, then a letter", false,
             {"caret 3 747", "type s", "caret 3 743", "key down shift", "key up shift", "type l"}},
            {"a letter typed over the first letter of a later page's part, narrower than it", false,
             {"caret 2 2035 later", "key right shift", "type l"}},
            {"a letter at the start of a later page's part, pressed at the end of the page before and dragged", false,
             {"select 2 915 916", "drag 2 2036"}},
            {"Cut beside a break in a pasted speech, its later pieces laid out again at idle", false,
             {"key pageup shift", "key backspace", "selectall", "copy", "caret 6 3", "paste", "caret 3 615", "insert V",
              "select 9 2557 2569", "cut"}},
            {"a Delete and two Undos above a shot that ends the script on the next page", false,
             {"caret 7 8", "key tab", "key tab", "key tab", "caret 3 837", "insert C", "type i", "caret 2 916",
              "key delete", "undo", "undo"}},
            {"a Cut at a break, a new element, then Undo and Redo above a shot that ends the script", false,
             {"select 2 915 930", "cut", "element C", "type e", "caret 5 147", "undo", "undo", "redo"}},
            {"a click on a later page's part after typing at the end of the page before", false,
             {"caret 2 2035", "type Zz", "click 2 2357", "type Q"}},
            {"a click right of a page's last line, whose blank reaches past the column", false,
             {"caret 2 880", "type iiiiiiiiii", "click 2 925", "type Q"}},
            {"Shift+Up over a selection's anchor, then Shift+Left, in both windows", false,
             {"select 5 326 341", "key up shift", "key left shift", "clear"}},
            {"words pasted at a break, moved further on in the speech: the blank the move takes is the paragraph's",
             false,
             {"select 2 2034 2054", "copy", "caret 2 915", "paste", "select 2 915 935", "drag 2 2037"}},
            {"a short drag back over a break in a speech beside a shot broken over the same pages", false,
             {"sweep 5 " + FirstBreak(5, 1) + " 5 " + FirstBreak(5, -3), "type Q"}},
            {"a drag pressed at the end of page 1's part and let go on page 2, then a letter or Enter", false,
             {"caret 7 3", "sweep 2 " + FirstBreak(2) + " 2 " + FirstBreak(2, 2) + " later", "type Q", "undo",
              "caret 7 3", "sweep 2 " + FirstBreak(2) + " 2 " + FirstBreak(2, 2) + " later", "key enter"}},
            {"Replace All with a selection on a later page's part of a speech", false,
             {"select 2 " + FirstBreak(2, 40) + " " + FirstBreak(2, 42), "replaceall  w2|ZQ", "type s"}},
            {"Replace All that shortens a speech broken over pages", false, {"caret 7 3", "replaceall 3 d|"}},
            {"Replace All that makes a speech run over its page, where nothing broke it before", false,
             {"select 3 328 334", "drag 2 2033", "caret 2 916", "key enter", "select 6 312 343",
              "replaceall  w2|q w e r t y u"}},
            {"Replace All in an earlier paragraph with a selection over a break, then a letter", true,
             {"select 5 " + FirstBreak(5, -4) + " " + FirstBreak(5, 31), "replaceall w19|  ", "type s"}},
            {"a drag inside a broken speech from its second page up over the break, in small steps", false,
             {"caret 7 3", "stroke 2 " + FirstBreak(2, 3) + " later 2 " + FirstBreak(2, -8), "type X"}},
            {"the same drag down over the break", false,
             {"caret 7 3", "stroke 2 " + FirstBreak(2, -8) + " 2 " + FirstBreak(2, 3) + " later", "type X"}},
            {"Shift+Left twice from a break and Shift+Right twice back, then Right", false,
             {"caret 2 " + FirstBreak(2), "key left shift", "key left shift", "key right shift", "key right shift",
              "key right", "type Z"}},
            {"Shift+Right twice from a paragraph's start, then Shift+Left", false,
             {"caret 7 0", "key right shift", "key right shift", "key left shift", "type Q"}},
            {"Find Next from a selection of several paragraphs whose first one breaks over pages", false,
             {"click 2 0", "shiftclick 5 4", "find down w5", "type l"}},
            {"Select All, then Sentence case and Capitalize Words", false,
             {"selectall", "changecase 3", "selectall", "changecase 0"}},
            {"Select All and Capitalize Words after Enter split a speech and a letter went into it", false,
             {"caret 2 2098", "key down shift", "key enter", "select 2 357 358", "type l", "selectall", "changecase 0"}},
            {"a blank typed at the start of a later page's part, moved: the blank before it stays", true,
             {"caret 3 326", "key enter", "caret 2 917", "element C", "select 2 1396 1419", "key backspace",
              "caret 6 1150 later", "type  ", "select 6 1150 1151", "drag 2 1399"}},
            {"Delete of the blank that ends page 1's part of a speech, then a letter", true,
             {"caret 2 914", "key delete", "type Q"}},
            {"a drag from page 1's part of a speech onto page 2's and back, let go on page 1", false,
             {"caret 7 3", "path 2 " + FirstBreak(2, -60) + " 2 " + FirstBreak(2, -40) + " 2 " + FirstBreak(2, 8) +
                               " later 2 " + FirstBreak(2, -20),
              "type Z"}},
            {"the same, let go without a move to the place", false,
             {"caret 7 3", "pathlet 2 " + FirstBreak(2, -60) + " 2 " + FirstBreak(2, -40) + " 2 " + FirstBreak(2, 8) +
                               " later 2 " + FirstBreak(2, -20),
              "type Z"}},
            {"a drag from page 2's part up onto page 1's and back down, let go on page 2", false,
             {"caret 7 3", "path 2 " + FirstBreak(2, 60) + " later 2 " + FirstBreak(2, 40) + " 2 " +
                               FirstBreak(2, -8) + " 2 " + FirstBreak(2, 20),
              "type Z"}},
            {"Shift+Left three times from page 2's start, then Left", false,
             {"caret 2 " + FirstBreak(2) + " later", "key left shift", "key left shift", "key left shift", "key left",
              "type Z"}},
            {"the same, then Up", false,
             {"caret 2 " + FirstBreak(2) + " later", "key left shift", "key left shift", "key left shift", "key up",
              "type Z"}},
            {"the same, then Right", false,
             {"caret 2 " + FirstBreak(2) + " later", "key left shift", "key left shift", "key left shift", "key right",
              "type Z"}},
            {"Shift+Right three times from page 1's end, then Down", false,
             {"caret 2 " + FirstBreak(2), "key right shift", "key right shift", "key right shift", "key down",
              "type Z"}},
            {"Up from a range over a break", false, {"select 2 " + FirstBreak(2, -5) + " " + FirstBreak(2, 5), "key up",
                                                      "type Z"}},
            {"Down from a range over a break", false,
             {"select 2 " + FirstBreak(2, -5) + " " + FirstBreak(2, 5), "key down", "type Z"}},
            {"Delete of page 1's last word found with the blank before it", false,
             {"caret 0 0", "find down " + LastWordOfFirstPage(layout, 2), "key delete", "type Z"}},
            {"Backspace of the same", false,
             {"caret 0 0", "find down " + LastWordOfFirstPage(layout, 2), "key backspace", "type Z"}},
            {"Replace All with the caret at a break inside a match", false,
             {"caret 2 " + FirstBreak(2), "replaceall " + TextAtBreak(layout, 2, 2, 2) + "|ZQ", "type s"}},
            {"the same with the caret at page 2's start", false,
             {"caret 2 " + FirstBreak(2) + " later", "replaceall " + TextAtBreak(layout, 2, 2, 2) + "|ZQ", "type s"}},
            {"Shift+Left on a found phrase that is a whole paragraph's text", false,
             {"caret 7 3", "find up ANN", "key left shift", "type l"}},
            {"the same found downwards", false, {"caret 0 3", "find down ANN", "key left shift", "type l"}},
            {"the same on a shot's whole text found over a break", true,
             {"caret 0 3", "find down " + Script(false)[3].text.substr(0, 40), "key left shift", "type l"}},
            {"a paragraph dragged into a speech, the view scrolled so far that the pointer comes back where it was pressed",
             false, {"select 6 0 24", "drag 2 2036", "clickbeside 5 292 120", "type V"}},
            {"clicks in the blank of one column, then the other, then into a shot's text", false,
             {"clickblank D", "clickblank V", "click 3 5", "type s"}},
            {"the same the other way round", false, {"clickblank V", "clickblank D", "click 3 5", "type s"}},
            {"clicks in the blank of both columns, a letter typed into a speech, then Undo and Redo", false,
             {"clickblank D", "clickblank V", "click 2 2889", "type s", "undo", "undo", "undo", "undo", "redo"}},
        };
        for (const Row& row : rows)
            Walk(Script(row.endsInCharacter), layout, row.steps, std::string(layout.name) + ", " + row.name + ": ");
    }
}

// Where each line of the paragraph starts, in the window's layout: the offsets
// at which the caret's top moves down, over the pieces that show it.
std::vector<std::int32_t> LineStarts(const Walker& walker, std::size_t p)
{
    std::vector<std::int32_t> starts;
    const std::int32_t length = walker.First(p)->GetHandle().GetTextLength();
    QSAVTextField* piece = nullptr;
    std::int32_t top = 0;
    for (std::int32_t offset = 0; offset <= length; ++offset) {
        const auto [at, shown] = walker.Locate(p, offset, true);
        const std::int32_t caretTop = at->GetCaretRect(shown).top;
        if (at != piece || caretTop > top)
            starts.push_back(offset);
        piece = at;
        top = caretTop;
    }
    return starts;
}

// A click in the blank left of every line of every paragraph of the
// right-hand column (the speeches, their cues and parentheticals), near the
// column or farther into the blank, and a letter typed then: the same
// script as on pages no paragraph breaks on, in the layouts with a column
// beside the speeches.
TEST(PagedAgainstUnbroken, AClickBesideEveryLineOfEverySpeechActsAsOnOnePage)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    for (const Layout* layout : {&kLayouts[0], &kLayouts[1]}) {
        PagedAndUnbroken both(Script(false), *layout);
        both.thorough = false;
        const Walker walker{both.paged};
        for (std::size_t p = 0; p < walker.Paragraphs(); ++p) {
            const std::string element = walker.First(p)->GetElementId();
            // The Radio layout's cues stand in the column on the left.
            if (element == "V" || (element == "C" && layout == &kLayouts[1]))
                continue;
            const std::vector<std::int32_t> starts = LineStarts(walker, p);
            for (std::size_t line = 0; line < starts.size(); ++line) {
                const std::string at = std::to_string(p) + " " + std::to_string(starts[line]);
                const Strings steps = {"clickbeside " + at + (line % 2 ? " 14" : " 120"), "type V", "undoall"};
                std::string problems;
                for (const std::string& step : steps) {
                    problems = both.Run(step);
                    if (!problems.empty()) {
                        ADD_FAILURE() << layout->name << ", paragraph " << p << " line " << line << ": " << problems
                                      << "\n" << both.Difference() << "steps: " << Listed(steps);
                        break;
                    }
                }
                if (!problems.empty())
                    break;
            }
        }
    }
}

TEST(PagedAgainstUnbroken, RandomWalksLeaveTheSameScriptAndAFreshLayout)
{
    DragSingleton drag;
    // As in the program: clicks reach the focus through the current window's centre.
    QSAVDocumentMessenger messenger;
    // The platform's drawing of styled text, as the program starts it.
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    // WALKS walks from seed WALK_FROM on; the layouts take turns by pairs of
    // seeds, so that each meets both scripts. Scrolling and drawing the view
    // after each step doubles its cost and the named steps run in every
    // layout: the default keeps the test's time within reason for every
    // build, and long runs set WALKS.
    const unsigned walks = getenv("WALKS") ? std::stoul(getenv("WALKS")) : 12;
    const unsigned from = getenv("WALK_FROM") ? std::stoul(getenv("WALK_FROM")) : 1;
    const int rounds = 10;
    for (unsigned seed = from; seed < from + walks; ++seed) {
        const std::vector<Para> script = Script(seed % 2 == 0);
        const Layout& layout = kLayouts[(seed - 1) / 2 % std::size(kLayouts)];
        PagedAndUnbroken both(script, layout);
        StepMaker maker(both, seed);
        Strings done;
        bool failed = false;
        for (int round = 0; round < rounds && !failed; ++round) {
            for (const std::string& step : maker.Next()) {
                done.push_back(step);
                const std::string problems = both.Run(step);
                if (!problems.empty()) {
                    ADD_FAILURE() << "seed " << seed << ", " << layout.name
                                  << (seed % 2 == 0 ? " (ends in a Character)" : "") << ": "
                                  << problems << "\n"
                                  << both.Difference() << "steps: " << Listed(done);
                    failed = true;
                    break;
                }
            }
        }
    }
}

} // namespace
