// Typed mediator and colleagues: lookup by type, moving, and either side going first.
#include "QSTypedMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks that colleagues and their mediator keep each other's registration in step through
// joining, moving, retyping and destruction on either side. The tests join real colleagues to this
// double, which stores each reported sender in order so that the whole list can be compared.
class Mediator : public QSTypedMediator {
public:
    void ColleagueChanged(QSTypedColleague* colleague) override { changed.push_back(colleague); }
    std::vector<QSTypedColleague*> changed;
};

} // namespace

TEST(QSTypedMediator, FindsFirstColleagueOfAType) {
    Mediator mediator;
    QSTypedColleague first(3, &mediator);
    QSTypedColleague second(3, &mediator);
    QSTypedColleague loner(3, nullptr);
    EXPECT_EQ(mediator.FindColleague(3), &first);
    EXPECT_EQ(mediator.FindColleague(4), nullptr);

    // Without a mediator the call goes nowhere, so only second shows up in the list.
    loner.NotifyMediator();
    second.NotifyMediator();
    EXPECT_EQ(mediator.changed, (std::vector<QSTypedColleague*>{&second}));

    // The order changes from first, second to second, first, so the same lookup now returns
    // second.
    first.SetMediator(&mediator);  // rejoining moves it to the end
    EXPECT_EQ(mediator.FindColleague(3), &second);
}

TEST(QSTypedMediator, MovingLeavesTheFirstMediator) {
    Mediator a;
    Mediator b;
    QSTypedColleague c(1, &a);
    c.SetMediator(&b);
    EXPECT_EQ(a.FindColleague(1), nullptr);
    EXPECT_EQ(b.FindColleague(1), &c);
    // The new type is found without rejoining.
    c.SetType(2);
    EXPECT_EQ(b.FindColleague(2), &c);
}

TEST(QSTypedMediator, EitherSideMayGoFirst) {
    auto colleague = std::make_unique<QSTypedColleague>(1, nullptr);
    {
        Mediator mediator;
        colleague->SetMediator(&mediator);
        {
            // Dies before the mediator and must take itself off the list, leaving only the outer
            // colleague.
            QSTypedColleague shortLived(2, &mediator);
        }
        EXPECT_EQ(mediator.FindColleague(2), nullptr);
        EXPECT_EQ(mediator.GetColleagues().size(), 1u);
    }
    EXPECT_EQ(colleague->GetMediator(), nullptr);
    colleague.reset();  // must not touch the destroyed mediator
}
