// The context-menu handle picks the platform's way of showing the menu.
#include "QSContextMenu.h"

#include <gtest/gtest.h>

namespace {

// Checks that a context menu passes each kind of request to the platform's menu and reports no
// choice without a platform. The fake menu answers each tree or resource call with a value of its
// own, so the result tells which call was reached. The tests cover both cases by creating a
// factory or leaving it out.
class FakeMenu : public QSContextMenuImp {
public:
    std::string ChooseString(const std::vector<std::string>& s, const QSPoint&) override { return s.at(0); }
    QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>&, const QSPoint&) override {
        return {"tree", 1, true, {}};
    }
    QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t id, const std::vector<QSContextMenuItem>&,
                                                 const QSPoint&) override {
        return {"resource tree", id, true, {}};
    }
    std::int32_t ChooseCommand(const std::vector<std::int32_t>& ids, const QSPoint&) override { return ids.at(0); }
    std::int32_t ChooseFromMenuResource(std::int32_t id, const QSPoint&) override { return id + 1; }
};

class FakeMenuFactory : public QSContextMenuFactory {
public:
    QSContextMenuImp* NewContextMenu() override { return new FakeMenu; }
};

} // namespace

TEST(QSContextMenu, TracksThroughThePlatformMenu) {
    // Nothing hands the factory to the menu, so this object's being alive while the menu tracks is
    // the only link.
    FakeMenuFactory factory;
    QSContextMenu menu;
    const QSPoint at(5, 6);
    // Resource id 0 selects the plain tree, while 130 goes to the resource tree.
    EXPECT_EQ(menu.TrackMenu(0, {}, at).text, "tree");
    EXPECT_EQ(menu.TrackMenu(130, {}, at).text, "resource tree");
    EXPECT_EQ(menu.TrackResourceMenu(200, at), 201);
    EXPECT_EQ(menu.TrackStringMenu({"first", "second"}, at), "first");
}

TEST(QSContextMenu, NothingIsChosenWithoutAPlatform) {
    QSContextMenu menu;
    EXPECT_EQ(menu.TrackResourceMenu(200, QSPoint()), 0);
    EXPECT_EQ(menu.TrackMenu(0, {{"item", 5, true, {}}}, QSPoint()).commandID, 0);
}
