// Tests of failure frames: nesting, unwinding to the innermost frame, and frames closed with none open.
#include "TeFailure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// recordFailure is a plain function and cannot reach the fixture, so the codes it receives land in
// this namespace-level vector. SetUp empties it, which keeps one test's codes from showing up in
// the next.
std::vector<int> reportedCodes;

void recordFailure(int code, int)
{
    reportedCodes.push_back(code);
}

class TeFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        te_init_memory_pool(&pool, 0);
        reportedCodes.clear();
    }
    void TearDown() override { te_dispose_all_memory(&pool); }
    TeMemPool pool{};
};

TEST_F(TeFailureTest, RaiseReachesTheInnerFrameAndARaiseFromThereTheOuter)
{
    std::vector<std::string> trail;
    te_under_frame(
        &pool,
        [&] {
            te_under_frame(
                &pool,
                [&] {
                    trail.push_back("inner body");
                    te_raise_failure(&pool, 300, 42);
                    trail.push_back("never");
                },
                [&] {
                    // The handler runs after its own frame has been closed, so the re-raise on the
                    // next line travels to the outer frame and not back into this handler. The
                    // handle 42 goes with it, although this handler passes nothing on.
                    trail.push_back("inner handler " + std::to_string(pool.lastCode));
                    te_reraise_last(&pool);
                });
            trail.push_back("never");
        },
        [&] { trail.push_back("outer handler " + std::to_string(pool.lastCode) + " " + std::to_string(pool.lastFailureHandle)); });
    EXPECT_EQ(trail, (std::vector<std::string>{"inner body", "inner handler 300", "outer handler 300 42"}));
    EXPECT_EQ(pool.innermostFrame, nullptr);
}

TEST_F(TeFailureTest, FrameClosedNormallyLeavesTheOuterOneInnermost)
{
    // Pushed by hand, because the test compares the frame's address. The pool keeps a pointer to
    // this local, so it must be popped before the function returns.
    TeFailFrame outer{};
    te_push_fail_frame(&pool, &outer);
    te_under_frame(&pool, [] {}, [] { FAIL(); });
    EXPECT_EQ(pool.innermostFrame, &outer);
    te_pop_fail_frame(&pool);
    EXPECT_EQ(pool.innermostFrame, nullptr);
}

TEST_F(TeFailureTest, ClosingMoreFramesThanOpenedReachesTheFailureProcedureWith522)
{
    pool.failureProc = recordFailure;
    TeFailFrame frame{};
    te_push_fail_frame(&pool, &frame);
    te_pop_fail_frame(&pool);
    EXPECT_TRUE(reportedCodes.empty());
    // The second close finds no frame. It reports through failureProc and returns, so the test can
    // go on to read the code; the first close reported nothing.
    te_pop_fail_frame(&pool);
    EXPECT_EQ(reportedCodes, std::vector<int>{kTeNoFrameOpen});
}

TEST_F(TeFailureTest, ReraiseOtherPassesOnlyUnexpectedCodes)
{
    struct Row {
        const char* name;
        std::uint16_t code;
        bool wantRaised;
    };
    const Row rows[] = {
        {"zero is no failure", 0, false},
        {"the expected code is handled by the caller", kTeOutOfMemory, false},
        {"any other code travels on", kTeScratchIoFailed, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool raised = false;
        // The handler runs only if the call raised, and comparing lastCode also proves that the
        // code arrived unchanged. For the first two rows the body ends normally and raised stays
        // false.
        te_under_frame(&pool, [&] { te_reraise_other(&pool, kTeOutOfMemory, r.code); }, [&] { raised = pool.lastCode == r.code; });
        EXPECT_EQ(raised, r.wantRaised);
    }
}

// Opening a frame wipes the code of an earlier failure, here 77. A handler that calls something
// which opens a frame therefore risks losing the code it is handling.
TEST_F(TeFailureTest, PushClearsTheLastCode)
{
    pool.lastCode = 77;
    TeFailFrame frame{};
    te_push_fail_frame(&pool, &frame);
    EXPECT_EQ(pool.lastCode, 0);
    te_pop_fail_frame(&pool);
}

using TeFailureDeathTest = TeFailureTest;

TEST_F(TeFailureDeathTest, RaiseWithNoFrameOpenStopsWithADiagnostic)
{
    // The threadsafe style starts the test program afresh for the child process instead of
    // continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    pool.failureProc = recordFailure;  // even a procedure that returns cannot make the raise go on
    EXPECT_DEATH(te_raise_failure(&pool, kTeOutOfMemory, 0), "no failure frame open");
}

} // namespace
