// Scene markers of real body fields on real pages: only the first piece of a Video paragraph has them, and Toggle Scene/Shot is undone in one step.
#include "BodyFieldFixture.h"
#include "QSAVPage.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSAVUndoRecordMgr.h"
#include "QSCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace bodytest;
using paginationtest::X;

// Null both for a field without a marker and for a marker of another class, so the tests assert on
// it before using it.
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
    // Position 2 is the first piece of the long paragraph, since the two paragraphs before it are
    // short and take one field each.
    QSAVField* shot = s.Field(2);
    ASSERT_NE(Marker(scene), nullptr);
    ASSERT_NE(Marker(shot), nullptr);
    // Both Video paragraphs have a marker; the scene start flag only chooses the picture.
    EXPECT_EQ(Marker(scene)->GetPictureID(), kAVSceneStartPicture);
    EXPECT_EQ(Marker(shot)->GetPictureID(), kAVShotStartPicture);
    // The marker belongs to the page its field stands on.
    EXPECT_EQ(Marker(shot)->GetParent(), shot->GetPage());
    EXPECT_EQ(s.Field(1)->FindSceneMarker(), nullptr) << "Dialogue starts nothing";
    // The rest of the same paragraph must repeat neither marker nor separator, or it would look
    // like a new shot.
    QSAVField* continuation = shot->GetNextPiece();
    ASSERT_NE(continuation, nullptr);
    EXPECT_EQ(continuation->FindSceneMarker(), nullptr);
    EXPECT_EQ(continuation->FindSceneSeparator(), nullptr);
}

TEST(SceneToggle, ToggleIsOneUndoStep)
{
    BodyScript s({{"V", "opening", true}, {"D", "line"}, {"V", "cut to"}});
    // Installed after the script is filled in, so the toggle is the first change it can record and
    // a single undo must leave nothing behind.
    s.fixture.document.SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(s.fixture.document));
    QSAVField* shot = s.Field(2);
    ASSERT_FALSE(shot->IsSceneStart());

    EXPECT_TRUE(QSCommand(new QSAVSceneShotToggleCommandImp(shot)).Execute());
    EXPECT_TRUE(shot->IsSceneStart());
    // The marker has to follow the flag at once, from the shot picture to the scene picture.
    EXPECT_EQ(Marker(shot)->GetPictureID(), kAVSceneStartPicture);
    EXPECT_TRUE(s.fixture.document.CanUndo());

    s.fixture.document.Undo();
    // Looks the field up again and reads the flag from the data list, so the check does not depend
    // on the old pointer surviving the undo.
    EXPECT_FALSE(s.Data().GetItemAt(s.Field(2)->GetHandle().GetIndex()).IsSceneSeparator());
    EXPECT_FALSE(s.fixture.document.CanUndo()) << "one step took the toggle back";
}
