// The idle list: order, one call each, and handlers that change the list while it is walked.
#include "QSIdleHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

class Handler : public QSIdleHandler {
public:
    Handler(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void OnIdle() override {
        mLog.push_back(mName);
        if (onIdle)
            onIdle();
    }
    bool WantsMoreIdleTime() override {
        mLog.push_back("asked " + mName);
        return wantsMore;
    }

    std::function<void()> onIdle;
    bool wantsMore = false;

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

} // namespace

TEST(QSIdleHandler, HandlersRunInConstructionOrderOnceEach) {
    std::vector<std::string> log;
    Handler a(log, "a");
    auto b = std::make_unique<Handler>(log, "b");
    Handler c(log, "c");
    QSIdleHandler::RunAll();
    b.reset();
    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST(QSIdleHandler, ListMayChangeWhileItIsWalked) {
    std::vector<std::string> log;
    Handler first(log, "first");
    auto victim = std::make_unique<Handler>(log, "victim");
    std::unique_ptr<Handler> late;
    first.onIdle = [&] {
        victim.reset();
        if (!late)
            late = std::make_unique<Handler>(log, "late");
    };

    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "destroyed handler skipped, new one waits";

    log.clear();
    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

// The allocator hands a freed block out again at once, so a handler made
// during the walk often stands where one destroyed during it stood (here it
// always does). It is a new handler all the same and waits for the next pass.
TEST(QSIdleHandler, HandlerMadeWhereADestroyedOneStoodWaitsForTheNextPass) {
    std::vector<std::string> log;
    Handler first(log, "first");
    alignas(Handler) unsigned char storage[sizeof(Handler)];
    Handler* slot = new (storage) Handler(log, "victim");
    bool replaced = false;
    first.onIdle = [&] {
        if (replaced)
            return;
        slot->~Handler();
        slot = new (storage) Handler(log, "successor");
        replaced = true;
    };

    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "successor"}));
    slot->~Handler();
}

TEST(QSIdleHandler, HandlerMayDestroyItselfDuringItsTurn) {
    std::vector<std::string> log;
    auto self = std::make_unique<Handler>(log, "self");
    Handler after(log, "after");
    self->onIdle = [&] { self.reset(); };
    QSIdleHandler::RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "after"}));
}

TEST(QSIdleHandler, AnyWantsIdleTimeStopsAtFirstYes) {
    std::vector<std::string> log;
    EXPECT_FALSE(QSIdleHandler::AnyWantsIdleTime()) << "empty list";
    Handler a(log, "a");
    Handler b(log, "b");
    Handler c(log, "c");
    EXPECT_FALSE(QSIdleHandler::AnyWantsIdleTime());
    log.clear();
    b.wantsMore = true;
    EXPECT_TRUE(QSIdleHandler::AnyWantsIdleTime());
    EXPECT_EQ(log, (std::vector<std::string>{"asked a", "asked b"}));
}

namespace {

class CountingHandler : public QSIdleHandler {
public:
    explicit CountingHandler(int& calls) : mCalls(calls) {}
    void OnIdle() override { ++mCalls; }

private:
    int& mCalls;
};

} // namespace

// A handler made again at the address of one whose lifetime ended without its
// destructor (storage reused in place) is listed once, not twice.
TEST(QSIdleHandler, HandlerMadeTwiceAtOneAddressIsListedOnce) {
    int calls = 0;
    alignas(CountingHandler) unsigned char storage[sizeof(CountingHandler)];
    new (storage) CountingHandler(calls);
    auto* handler = new (storage) CountingHandler(calls);
    QSIdleHandler::RunAll();
    EXPECT_EQ(calls, 1);
    handler->~CountingHandler();
    QSIdleHandler::RunAll();
    EXPECT_EQ(calls, 1) << "gone from the list with its one destruction";
}
