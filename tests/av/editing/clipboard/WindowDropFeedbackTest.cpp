// Tests of the outline an editing window shows under a drag: caret line or paragraph outline by what is dragged and where, its drawing and its repainting.
#include "../../layout/LayoutTestSupport.h"
#include "QSAVDocumentContainer.h"
#include "QSAVScrapText.h"
#include "ScrapBuilder.h"
#include "QSAVTextField.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"
#include "WindowDragFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using paginationtest::Para;
using Outline = std::vector<QSPoint>;

inline void PrintTo(const QSPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using windowtest::DragWindowScript;

// A US Letter page centred in the 800-wide window, with half-inch margins:
// the page body runs from x 130 to x 670.
constexpr std::int32_t kBodyRight = 670;

// Another window's drag, offering a scrap of the given paragraphs (and plain
// text), or plain text only.
class ScrapSource : public QSDragSource {
public:
    ScrapSource(std::vector<Para> items, bool native) : mItems(std::move(items)), mNative(native) {}

    std::vector<std::string> GetFlavors() override
    {
        if (!mNative)
            return {GetTextFlavorName()};
        return {GetScrapDragFlavorName(), GetTextFlavorName()};
    }
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override
    {
        if (flavor == GetScrapDragFlavorName() && mNative)
            return std::make_unique<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>>(MakeScrap());
        if (flavor == GetTextFlavorName())
            return std::make_unique<QSDragFlavorValue<std::string>>(MakeScrap()->GetPlainText());
        return nullptr;
    }

private:
    std::unique_ptr<QSAVScrapText> MakeScrap() const
    {
        auto scrap = std::make_unique<QSAVScrapText>();
        testsupport::AppendParagraphs(*scrap, mItems);
        return scrap;
    }

    std::vector<Para> mItems;
    bool mNative;
};

// Keeps the lines drawn and their pens.
class LineGraphicsImp : public layouttest::OriginGraphicsImp {
public:
    struct Line {
        QSPoint from, to;
        QSPen pen;
    };
    void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen) override { lines.push_back({from, to, pen}); }
    std::vector<Line> lines;
};

// The window under a drag from another window; shapes are in the window's content coordinates.
struct DropScript : DragWindowScript {
    DropScript(const std::vector<Para>& script, std::vector<Para> dragged, bool native = true)
        : DragWindowScript(script), source(std::move(dragged), native)
    {
        QSDragAndDropSingleton::GetInstance()->BeginDrag(source, QSPoint(1, 1));
    }
    ~DropScript() { QSDragAndDropSingleton::GetInstance()->EndDrag(); }

    QSAVWindowDragAndDrop& Drop() { return window->GetDragAndDrop(); }
    QSRect Bounds(std::size_t field) const { return window->RectFromWindow(Field(field)->GetWindowBounds()); }
    QSRect CaretAt(std::size_t field, std::int32_t offset) const
    {
        return window->RectFromWindow(dynamic_cast<QSAVTextField*>(Field(field))->GetCaretRect(offset));
    }
    // A window point in the gap below the field, at the given x.
    QSPoint Below(std::size_t field, std::int32_t x) const
    {
        const QSRect b = Bounds(field);
        return window->ConvertToWindow(QSPoint(x, b.top + b.height + 20));
    }

    ScrapSource source;
};

Outline CaretLine(const QSRect& c) { return {QSPoint(c.left, c.GetBottom()), QSPoint(c.left, c.top)}; }
Outline BottomEdge(const QSRect& b) { return {QSPoint(b.left, b.GetBottom()), QSPoint(b.GetRight(), b.GetBottom())}; }
// Under the text before the caret, up along it, over the text after it.
Outline SplitLine(const QSRect& field, const QSRect& c)
{
    return {QSPoint(field.left, c.GetBottom()), QSPoint(c.left, c.GetBottom()), QSPoint(c.left, c.top),
            QSPoint(field.GetRight(), c.top)};
}
Outline Joined(std::initializer_list<Outline> parts)
{
    Outline all;
    for (const Outline& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A scene of a Video paragraph beside a Character and a Dialogue paragraph, then a shot.
const std::vector<Para> kScene = {
    {"V", "one two", true}, {"C", "JOE"}, {"D", "hello there friend"}, {"V", "shot two"}, {"D", "more"}};
// The same ending in a Video paragraph, so the gap below it lies beside no audio.
const std::vector<Para> kEndsInVideo = {{"V", "one", true}, {"D", "two"}, {"V", "three"}};
// A speech long enough to run from the first page onto the second.
const std::vector<Para> kBrokenSpeech = {{"V", "one", true}, {"C", "JOE"}, {"D", [] {
                                              std::string words;
                                              for (int i = 0; i < 1500; ++i)
                                                  words += "word ";
                                              return words + "end";
                                          }()}};

TEST(WindowDropFeedback, TheOutlineFollowsWhatIsDraggedAndWhereItWouldLand)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::vector<Para> dragged;
        bool native;
        std::function<QSPoint(DropScript&)> point;
        std::function<Outline(DropScript&)> want;
    };
    const Row rows[] = {
        {"one Dialogue paragraph over a Dialogue field: the caret line where the text goes", kScene,
         {{"D", "new"}}, true, [](DropScript& s) { return s.PointAt(2, 8); },
         [](DropScript& s) { return CaretLine(s.CaretAt(2, 8)); }},
        {"one Dialogue paragraph over a Character field: the split at the word start", kScene, {{"D", "new"}}, true,
         [](DropScript& s) { return s.PointAt(1, 2); },
         [](DropScript& s) { return SplitLine(s.Bounds(1), s.CaretAt(1, 0)); }},
        {"one Dialogue paragraph over a Video field: the split, then below the shot's last audio", kScene,
         {{"D", "new"}}, true, [](DropScript& s) { return s.PointAt(0, 5); },
         [](DropScript& s) { return Joined({SplitLine(s.Bounds(0), s.CaretAt(0, 4)), BottomEdge(s.Bounds(2))}); }},
        {"a Video paragraph over the audio of a shot: below the shot's Video, then the split", kScene,
         {{"V", "new"}}, true, [](DropScript& s) { return s.PointAt(4, 1); },
         [](DropScript& s) { return Joined({BottomEdge(s.Bounds(3)), SplitLine(s.Bounds(4), s.CaretAt(4, 0))}); }},
        {"a Dialogue paragraph over a Video field with no audio in its shot: the split runs across the body",
         kEndsInVideo, {{"D", "new"}}, true, [](DropScript& s) { return s.PointAt(2, 3); },
         [](DropScript& s) {
             const QSRect c = s.CaretAt(2, 0);
             return Joined({SplitLine(s.Bounds(2), c), {QSPoint(kBodyRight, c.top)}});
         }},
        {"several paragraphs over their own element: the split in the word", kScene, {{"D", "a"}, {"D", "b"}}, true,
         [](DropScript& s) { return s.PointAt(2, 8); },
         [](DropScript& s) { return SplitLine(s.Bounds(2), s.CaretAt(2, 6)); }},
        {"a header paragraph is text wherever it goes", kScene, {{"QSHDR", "page"}}, true,
         [](DropScript& s) { return s.PointAt(1, 2); }, [](DropScript& s) { return CaretLine(s.CaretAt(1, 2)); }},
        {"plain text only: the caret line", kScene, {{"D", "new"}}, false,
         [](DropScript& s) { return s.PointAt(1, 2); }, [](DropScript& s) { return CaretLine(s.CaretAt(1, 2)); }},
        {"between fields: below the paragraph before the point", kScene, {{"D", "new"}}, true,
         [](DropScript& s) { return s.Below(4, 400); }, [](DropScript& s) { return BottomEdge(s.Bounds(4)); }},
        {"beside a Video paragraph, another element: up its side and across the body at its top", kEndsInVideo,
         {{"D", "new"}}, true, [](DropScript& s) { return s.Below(2, 200); },
         [](DropScript& s) {
             const QSRect v = s.Bounds(2);
             return Outline{QSPoint(v.GetRight(), v.top + s.CaretAt(2, 0).height), QSPoint(v.GetRight(), v.top),
                            QSPoint(kBodyRight, v.top)};
         }},
        {"beside a Video paragraph, a Video paragraph: below it", kEndsInVideo, {{"V", "new"}}, true,
         [](DropScript& s) { return s.Below(2, 200); }, [](DropScript& s) { return BottomEdge(s.Bounds(2)); }},
        // The drop lands after the speech's end, which its later piece shows.
        {"beside the later piece of a speech broken over pages: below the speech's end", kBrokenSpeech,
         {{"D", "new"}}, true,
         [](DropScript& s) {
             const QSRect later = s.Bounds(3);
             return s.window->ConvertToWindow(QSPoint(s.Bounds(0).left + 10, later.top + later.height / 2));
         },
         [](DropScript& s) {
             EXPECT_EQ(s.Field(3)->GetPreviousPiece(), s.Field(2)) << "the speech runs over a page break";
             return BottomEdge(s.window->RectFromWindow(s.Field(2)->GetLastPiece()->GetWindowBounds()));
         }},
        {"outside the body columns and off every field: no caret line to show", kScene, {{"D", "new"}}, true,
         [](DropScript& s) { return s.Below(4, 352); }, [](DropScript&) { return Outline(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DropScript s(r.script, r.dragged, r.native);
        s.Drop().UpdateFeedback(r.point(s));
        EXPECT_EQ(s.Drop().GetFeedbackOutline(), r.want(s));
    }
}

// In Radio and Linear every drop is text: the caret line, at the word start
// when whole paragraphs of another element go in.
TEST(WindowDropFeedback, TextOnlyLayoutsShowTheCaretLine)
{
    for (const bool radio : {true, false}) {
        SCOPED_TRACE(radio ? "Radio" : "Linear");
        DropScript s(kScene, {{"D", "new"}});
        radio ? s.window->SetRadioLayout() : s.window->SetLinearLayout();
        ASSERT_NE(s.window->GetCurrentFormatName(), "Two-Column AV Format");
        std::size_t character = 0;
        while (s.Field(character) && s.Field(character)->GetElementId() != "C")
            ++character;
        ASSERT_NE(s.Field(character), nullptr);
        s.Drop().UpdateFeedback(s.PointAt(character, 2));
        EXPECT_EQ(s.Drop().GetFeedbackOutline(), CaretLine(s.CaretAt(character, 0)));
    }
}

// Scrolled, so window and content coordinates differ: the blue lines land on
// the field the paragraph would split, and each move repaints the old outline.
TEST(WindowDropFeedback, TheOutlineIsDrawnWhereTheDropLandsAndRepaintedAway)
{
    DropScript s(kScene, {{"D", "new"}});
    s.window->ScrollTo(QSPoint(0, 40));
    ASSERT_EQ(s.window->GetScrollPosition(), QSPoint(0, 40));
    s.Drop().UpdateFeedback(s.PointAt(1, 2));
    const Outline first = s.Drop().GetFeedbackOutline();
    ASSERT_EQ(first.size(), 4u);

    // A paint of the whole view draws the outline last, over the pages.
    auto graphicsImp = std::make_shared<LineGraphicsImp>();
    QSGraphics graphics(graphicsImp);
    s.window->Draw(graphics, QSRect(0, 0, 800, 600));
    const auto blue = [](const LineGraphicsImp::Line& line) { return line.pen.GetColor() == QSColor(0, 0, 65535); };
    const auto firstBlue = std::find_if(graphicsImp->lines.begin(), graphicsImp->lines.end(), blue);
    graphicsImp->lines.erase(graphicsImp->lines.begin(), firstBlue);
    ASSERT_EQ(graphicsImp->lines.size(), 3u);
    const QSRect character = s.Field(1)->GetWindowBounds();
    for (std::size_t k = 0; k < graphicsImp->lines.size(); ++k) {
        const LineGraphicsImp::Line& line = graphicsImp->lines[k];
        EXPECT_EQ(line.from, QSPoint(first[k].x, first[k].y - 40));
        EXPECT_EQ(line.to, QSPoint(first[k + 1].x, first[k + 1].y - 40));
        EXPECT_EQ(line.pen.GetWidth(), 2);
        EXPECT_EQ(line.pen.GetHeight(), 2);
        EXPECT_EQ(line.pen.GetColor(), QSColor(0, 0, 65535));
        for (const QSPoint& end : {line.from, line.to}) {
            EXPECT_GE(end.x, character.left);
            EXPECT_LE(end.x, character.GetRight());
            EXPECT_GE(end.y, character.top);
            EXPECT_LE(end.y, character.GetBottom());
        }
    }

    // The area of the outline that goes, in window coordinates, grown by the pen.
    auto covers = [&](const Outline& gone) {
        for (const QSRect& r : s.platform.invalidated) {
            bool all = true;
            for (const QSPoint& p : gone)
                all = all && p.x >= r.left && p.x + 2 <= r.GetRight() && p.y - 40 >= r.top &&
                      p.y - 40 + 2 <= r.GetBottom();
            if (all)
                return true;
        }
        return false;
    };
    s.platform.invalidated.clear();
    s.Drop().UpdateFeedback(s.PointAt(2, 3));
    const Outline second = s.Drop().GetFeedbackOutline();
    EXPECT_TRUE(covers(first));
    EXPECT_TRUE(covers(second));

    // A point where nothing would be dropped still repaints what was shown.
    s.Caret(s.Field(4), 0, 4);
    s.platform.invalidated.clear();
    s.Drop().UpdateFeedback(s.PointAt(4, 2));
    EXPECT_TRUE(s.Drop().GetFeedbackOutline().empty());
    EXPECT_TRUE(covers(second));

    // Nothing is drawn once the drag has ended.
    s.Drop().UpdateFeedback(s.PointAt(2, 3));
    QSDragAndDropSingleton::GetInstance()->EndDrag();
    graphicsImp->lines.clear();
    s.window->DrawOver(graphics);
    EXPECT_TRUE(graphicsImp->lines.empty());
}

} // namespace
