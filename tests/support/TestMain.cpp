// Test entry point: every test executable runs with an offscreen QGuiApplication
// (a QApplication where it shows widgets), so tests that measure fonts, draw into
// images or drive dialogs need no X server.
#include "TestApplication.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

testsupport::ApplicationMaker testsupport::gMakeTestApplication = nullptr;

namespace {

// Brief output hides Google Test's own note of the order's seed; a failure that
// depends on the order can only be replayed with it.
class ShuffleSeedPrinter : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override
    {
        if (testing::GTEST_FLAG(shuffle))
            std::printf("Tests in shuffled order, seed %d (replay: --gtest_shuffle --gtest_random_seed=%d)\n",
                        unitTest.random_seed(), unitTest.random_seed());
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    std::unique_ptr<QCoreApplication> app(testsupport::gMakeTestApplication
                                              ? testsupport::gMakeTestApplication(argc, argv)
                                              : new QGuiApplication(argc, argv));
    return RUN_ALL_TESTS();
}
