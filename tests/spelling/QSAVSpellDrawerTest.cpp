// Tests of the spelling underline: the zigzag segments drawn under a marked run, nothing under other runs, and nothing while printing.
#include "LayoutTestSupport.h"
#include "QSAVMessageNames.h"
#include "QSAVSpellDrawer.h"
#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"
#include "QSNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the lines it is asked to draw as "x,y-x,y".
class LineRecorder : public layouttest::OriginGraphicsImp {
public:
    std::vector<std::string> lines;
    bool redPens = true;

    void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen) override
    {
        lines.push_back(std::to_string(from.x) + "," + std::to_string(from.y) + "-" + std::to_string(to.x) + "," +
                        std::to_string(to.y));
        redPens = redPens && pen.GetColor() == QSColor::Red() && pen.GetStyle() == 0;
    }
};

struct Drawing {
    std::shared_ptr<LineRecorder> recorder = std::make_shared<LineRecorder>();
    QSGraphics graphics{recorder};
};

QSFontDesc Marked(std::int32_t style)
{
    return QSFontDesc::MakeWithAdornmentStyle(style);
}

// The lines the drawer list draws for one run, as every text draws its runs.
std::vector<std::string> DrawThroughList(const QSFontDesc& font)
{
    Drawing drawing;
    QSTextDrawerList::GetList().DrawAll(drawing.graphics, QSPoint(10, 20), QSPoint(14, 20), 2, 0, "ab", font);
    return drawing.recorder->lines;
}

} // namespace

TEST(SpellDrawer, ZigzagSegmentsUnderAMarkedRun)
{
    struct Row {
        const char* name;
        QSPoint start;
        QSPoint end;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"even width ends on the end point", {10, 20}, {16, 20}, {"10,19-12,21", "12,21-14,19", "14,19-16,21"}},
        {"odd width: the last segment is cut to the end point", {10, 20}, {15, 20}, {"10,19-12,21", "12,21-14,19", "14,19-15,20"}},
        {"shorter than a step: one segment straight to the end", {10, 20}, {11, 20}, {"10,19-11,20"}},
        {"empty run", {10, 20}, {10, 20}, {}},
        {"end before start", {10, 20}, {6, 20}, {}},
    };
    QSAVSpellDrawer drawer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawing drawing;
        drawer.DrawRun(drawing.graphics, row.start, row.end, 1, 0, "x", Marked(-1));
        EXPECT_EQ(drawing.recorder->lines, row.want);
        EXPECT_TRUE(drawing.recorder->redPens);
    }
}

TEST(SpellDrawer, OnlyAValidMisspellingMarkIsUnderlined)
{
    QSFontDesc notValid = Marked(-1);
    notValid.SetAdornmentStyleValid(false);
    struct Row {
        const char* name;
        QSFontDesc font;
    };
    const Row rows[] = {{"word that passes", Marked(0)}, {"other adornment", Marked(1)}, {"mark not valid", notValid},
                        {"plain font", QSFontDesc()}};
    QSAVSpellDrawer drawer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawing drawing;
        drawer.DrawRun(drawing.graphics, QSPoint(0, 5), QSPoint(40, 5), 3, 0, "abc", row.font);
        EXPECT_TRUE(drawing.recorder->lines.empty());
    }
}

TEST(SpellDrawer, LeavesTheDrawerListWhilePrinting)
{
    const std::size_t before = QSTextDrawerList::GetList().GetCount();
    {
        QSAVSpellDrawer drawer;
        EXPECT_EQ(DrawThroughList(Marked(-1)).size(), 2u);

        QSNotificationCenter& center = QSNotificationCenter::GetCenter();
        center.PostByName(kAVPrintingStartedName, nullptr);
        EXPECT_TRUE(DrawThroughList(Marked(-1)).empty());

        center.PostByName(kAVPrintingFinishedName, nullptr);
        // A second "finished" without a "started" between must not list the drawer twice.
        center.PostByName(kAVPrintingFinishedName, nullptr);
        EXPECT_EQ(DrawThroughList(Marked(-1)).size(), 2u);
    }
    // Gone for good at destruction, also from the centre: posting after it must not reach a dead drawer.
    EXPECT_EQ(QSTextDrawerList::GetList().GetCount(), before);
    QSNotificationCenter::GetCenter().PostByName(kAVPrintingFinishedName, nullptr);
    EXPECT_EQ(QSTextDrawerList::GetList().GetCount(), before);
}
