// Scene markers of real body fields on real pages: only the first piece of a Video paragraph has them, and Toggle Scene/Shot is undone in one step.
#include "BodyFieldFixture.h"
#include "QSAVPage.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSAVUndoRecordMgr.h"
#include "QSCommand.h"
#include "QSPictureFactory.h"
#include "QSRectOperations.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace bodytest;
using paginationtest::X;

// Gives null both when the field has no marker and when what it finds is of another type, since
// dynamic_cast passes null through; check the result before reading a picture ID or bounds from
// it.
QSAVSceneMarkerContainable* Marker(QSAVField* field)
{
    return dynamic_cast<QSAVSceneMarkerContainable*>(field->FindSceneMarker());
}

} // namespace

TEST(SceneToggle, FirstPiecesOfVideoParagraphsCarryTheMarkerOnTheirPage)
{
    // The long Video paragraph runs onto the second page.
    BodyScript s({{"V", "opening", true}, {"D", "line"}, {"V", X(3000)}, {"D", "after"}});
    QSAVField* scene = s.Field(0);
    QSAVField* shot = s.Field(2);
    ASSERT_NE(Marker(scene), nullptr);
    ASSERT_NE(Marker(shot), nullptr);
    EXPECT_EQ(Marker(scene)->GetPictureID(), kAVSceneStartPicture);
    EXPECT_EQ(Marker(shot)->GetPictureID(), kAVShotStartPicture);
    // The marker hangs on the page rather than on the text field, so its parent is compared with
    // the page of the paragraph's first piece.
    EXPECT_EQ(Marker(shot)->GetParent(), shot->GetPage());
    EXPECT_EQ(s.Field(1)->FindSceneMarker(), nullptr) << "Dialogue starts nothing";
    // The piece on the second page belongs to the same Video paragraph, yet it must have neither
    // marker nor separator, or one shot would look like two.
    QSAVField* continuation = shot->GetNextPiece();
    ASSERT_NE(continuation, nullptr);
    EXPECT_EQ(continuation->FindSceneMarker(), nullptr);
    EXPECT_EQ(continuation->FindSceneSeparator(), nullptr);
}

TEST(SceneToggle, ToggleIsOneUndoStep)
{
    BodyScript s({{"V", "opening", true}, {"D", "line"}, {"V", "cut to"}});
    // Installed once the script is built, so the toggle is the only step on record and a single
    // Undo has to empty the history.
    s.fixture.document.SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(s.fixture.document));
    QSAVField* shot = s.Field(2);
    ASSERT_FALSE(shot->IsSceneStart());

    EXPECT_TRUE(QSCommand(new QSAVSceneShotToggleCommandImp(shot)).Execute());
    EXPECT_TRUE(shot->IsSceneStart());
    EXPECT_EQ(Marker(shot)->GetPictureID(), kAVSceneStartPicture);
    EXPECT_TRUE(s.fixture.document.CanUndo());

    s.fixture.document.Undo();
    // Reads the stored item through a freshly fetched field, so the check does not depend on the
    // earlier pointer outlasting the undo.
    EXPECT_FALSE(s.Data().GetItemAt(s.Field(2)->GetHandle().GetIndex()).IsSceneSeparator());
    EXPECT_FALSE(s.fixture.document.CanUndo()) << "one step took the toggle back";
}

namespace {

// Pictures of the size the program's markers have.
class MarkerPictures : public QSPictureFactory {
    class Picture : public QSPicture {
    public:
        QSSize GetSize() const override { return QSSize(16, 16); }
        bool Draw(QSGraphics&, const QSRect&) override { return true; }
        bool DrawAt(QSGraphics&, const QSPoint&) override { return true; }
    };

protected:
    // Ignores the requested ID: scene and shot markers get pictures of equal size, and both passes
    // of the loop below measure alike.
    std::unique_ptr<QSPicture> NewPicture(std::int32_t) override { return std::make_unique<Picture>(); }
};

bool AnyCovers(const std::vector<QSRect>& rects, const QSRect& area)
{
    // One rectangle has to hold the whole area by itself; two that each cover half do not count,
    // and an empty list gives false.
    return std::any_of(rects.begin(), rects.end(), [&](const QSRect& r) { return Contains(r, area); });
}

} // namespace

// A shot's marker, like a scene's, is repainted where it was when its
// paragraph moves, and where it is then.
TEST(SceneToggle, AMarkerIsRepaintedWhereItWasWhenItsParagraphMoves)
{
    // Declared outside the loop so that it outlives each window built inside it.
    MarkerPictures pictures;
    for (const bool sceneStart : {false, true}) {
        SCOPED_TRACE(sceneStart ? "scene" : "shot");
        windowtest::WindowScript s({{"V", "one", true}, {"D", "line"}, {"V", "two"}, {"D", "more"},
                                    {"V", "three", sceneStart}, {"D", "last"}});
        QSAVField* moving = s.Field(4);
        ASSERT_NE(Marker(moving), nullptr);
        // Copied by value before the edit, because the same marker is asked again after it has
        // moved.
        const QSRect before = Marker(moving)->GetWindowBounds();
        ASSERT_GT(before.height, 0);

        // Drops what was invalidated while the window was set up, leaving only the repainting the
        // deletion causes.
        s.platform.invalidated.clear();
        // "line" and "two" both stand above "three", so removing them leaves 6 - 2 = 4 paragraphs
        // and pulls "three" up from index 4 to 2.
        s.SelectWhole({1, 2});
        s.window->DeleteSelection(true);
        ASSERT_EQ(s.Texts().size(), 4u);
        const QSRect after = Marker(moving)->GetWindowBounds();
        // Without a real move the old and new bounds would coincide, and one repaint would satisfy
        // both checks below.
        ASSERT_LT(after.top, before.top) << "the paragraph moved up";
        EXPECT_TRUE(AnyCovers(s.platform.invalidated, before)) << "its old place is repainted";
        EXPECT_TRUE(AnyCovers(s.platform.invalidated, after)) << "and its new one";
    }
}

// Reformat as Scene and as Shot: the paragraph's marker shows what it has
// become, as its separator line does.
TEST(SceneToggle, ReformattingAsSceneOrShotShowsTheMarkerOfWhatItBecame)
{
    struct Row {
        const char* name;
        windowtest::Para paragraph;
        bool sceneStart;
        std::int32_t picture;
    };
    // The first two rows change which picture a marker shows; the last two begin as Dialogue,
    // which has no marker, so one has to appear.
    const Row rows[] = {
        {"a shot as a scene", {"V", "cut to"}, true, kAVSceneStartPicture},
        {"a scene as a shot", {"V", "cut to", true}, false, kAVShotStartPicture},
        {"a speech as a scene", {"D", "cut to"}, true, kAVSceneStartPicture},
        {"a speech as a shot", {"D", "cut to"}, false, kAVShotStartPicture},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        windowtest::WindowScript s({{"V", "opening", true}, {"D", "line"}, row.paragraph, {"D", "after"}});
        s.Caret(s.Field(2), 0);
        s.window->ReformatSelection("V", false, row.sceneStart);
        // Fetched again after the reformat instead of kept from before it; the text check that
        // follows confirms index 2 is still the same paragraph.
        QSAVField* made = s.Field(2);
        ASSERT_EQ(made->GetText(), "cut to");
        EXPECT_EQ(made->IsSceneStart(), row.sceneStart);
        ASSERT_NE(Marker(made), nullptr);
        EXPECT_EQ(Marker(made)->GetPictureID(), row.picture);
    }
}
