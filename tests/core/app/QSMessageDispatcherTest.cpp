// Message handlers and dispatchers: registration by name, moving, and changes during a dispatch.
#include "QSMessage.h"
#include "QSMessageDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how messages reach handlers by name, and what happens when handlers or dispatchers go
// away, move or throw. The handler here logs its own name and the message's for each call, then
// runs onMessage, through which a test changes the registrations or throws in the middle of a
// dispatch. Names are given on construction, and SetDispatcher then attaches the handler under
// them. Since handlers are called in address order, tests either fix the roles by address or
// expect only what holds in both orders.
class Handler : public QSMessageHandler {
public:
    Handler(std::vector<std::string>& log, std::string name, std::vector<std::string> names)
        : mLog(log), mName(std::move(name)) {
        for (const std::string& n : names)
            AddHandledMessageName(n);
    }
    void HandleMessage(const QSMessage& message) override {
        // Logged before onMessage runs, so a handler that throws still leaves its entry.
        mLog.push_back(mName + ":" + message.GetName());
        if (onMessage)
            onMessage();
    }

    // Lets a test name a handler after construction, once its address has decided its role.
    void SetName(const std::string& name) { mName = name; }

    std::function<void()> onMessage;

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

} // namespace

TEST(QSMessageDispatcher, DeliversByNameOncePerHandler) {
    std::vector<std::string> log;
    QSMessageDispatcher dispatcher;
    Handler both(log, "both", {"A", "B"});
    both.SetDispatcher(&dispatcher);
    both.SetDispatcher(&dispatcher);
    dispatcher.Register(&both);  // registering twice keeps one entry

    dispatcher.Dispatch(QSGenericMessage("A"));
    dispatcher.Dispatch(QSGenericMessage("B"));
    // A name with no handler is passed over without error.
    dispatcher.Dispatch(QSGenericMessage("nobody"));
    EXPECT_EQ(log, (std::vector<std::string>{"both:A", "both:B"}));
}

TEST(QSMessageDispatcher, MovedHandlerLeavesTheFirstDispatcher) {
    std::vector<std::string> log;
    QSMessageDispatcher first;
    QSMessageDispatcher second;
    Handler h(log, "h", {"A"});
    h.SetDispatcher(&first);
    // Attaching to the second dispatcher detaches from the first; no explicit removal is needed.
    h.SetDispatcher(&second);
    first.Dispatch(QSGenericMessage("A"));
    EXPECT_TRUE(log.empty());
    second.Dispatch(QSGenericMessage("A"));
    EXPECT_EQ(log.size(), 1u);
}

TEST(QSMessageDispatcher, EitherSideMayGoFirst) {
    std::vector<std::string> log;
    // A handler that listed no names when it was attached is attached all the same.
    for (const auto& names : {std::vector<std::string>{"A"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(names.empty() ? "no names" : "one name");
        auto handler = std::make_unique<Handler>(log, "h", names);
        {
            QSMessageDispatcher dispatcher;
            handler->SetDispatcher(&dispatcher);
        }
        // The dispatcher cleared the handler's pointer when it was destroyed.
        EXPECT_EQ(handler->GetDispatcher(), nullptr);
        handler.reset();  // must not touch the destroyed dispatcher
    }

    QSMessageDispatcher dispatcher;
    {
        Handler gone(log, "gone", {"A"});
        // Now the other way round: the handler goes first, and the dispatcher that outlives it
        // must have dropped its entry.
        gone.SetDispatcher(&dispatcher);
    }
    // Asking about a null handler is allowed and answers false.
    EXPECT_FALSE(dispatcher.IsRegistered(nullptr, "A"));
    dispatcher.Dispatch(QSGenericMessage("A"));
    EXPECT_TRUE(log.empty());
}

// Handlers are called in address order, so each row runs with the acting
// handler first and with it last.
TEST(QSMessageDispatcher, ChangesDuringDispatch) {
    struct Row {
        const char* name;
        bool destroyOther;
        // Matters only when the actor is called first; otherwise the other has had the message
        // before anything changes.
        bool otherGetsCurrentWhenAfter;
    };
    const Row rows[] = {
        {"unregistered handler still gets the current message", false, true},
        {"destroyed handler is not called", true, false},
    };
    for (const Row& r : rows) {
        for (int order = 0; order < 2; ++order) {
            const bool actorFirst = order == 0;
            SCOPED_TRACE(std::string(r.name) + (actorFirst ? ", actor first" : ", actor last"));
            std::vector<std::string> log;
            QSMessageDispatcher dispatcher;
            // Left unnamed until the addresses are known. Declared after the dispatcher, so both
            // handlers are destroyed before it.
            auto low = std::make_unique<Handler>(log, "", std::vector<std::string>{"A"});
            auto high = std::make_unique<Handler>(log, "", std::vector<std::string>{"A"});
            // Comparing unrelated pointers with < has no guaranteed order, while std::less gives a
            // total one.
            if (std::less<const void*>()(high.get(), low.get()))
                std::swap(low, high);
            Handler* actor = actorFirst ? low.get() : high.get();
            // A reference to the owning pointer, so that the reset inside the callback really
            // destroys the handler.
            std::unique_ptr<Handler>& other = actorFirst ? high : low;
            actor->SetName("actor");
            other->SetName("other");
            actor->SetDispatcher(&dispatcher);
            other->SetDispatcher(&dispatcher);
            bool acted = false;
            actor->onMessage = [&] {
                // The change is made once; in the second dispatch the actor only logs.
                if (acted)
                    return;
                acted = true;
                if (r.destroyOther)
                    other.reset();
                else
                    dispatcher.Unregister(other.get());
            };

            dispatcher.Dispatch(QSGenericMessage("A"));
            // With the actor last, the other has been called already and both rows agree. With the
            // actor first, an unregistered handler is still called for this message, but a
            // destroyed one is not.
            std::vector<std::string> want;
            if (!actorFirst)
                want = {"other:A", "actor:A"};
            else if (r.otherGetsCurrentWhenAfter)
                want = {"actor:A", "other:A"};
            else
                want = {"actor:A"};
            EXPECT_EQ(log, want);

            log.clear();
            dispatcher.Dispatch(QSGenericMessage("A"));
            EXPECT_EQ(log, (std::vector<std::string>{"actor:A"})) << "no later message reaches the other";
        }
    }
}

TEST(QSMessageDispatcher, ThrowingHandlerEndsTheDispatch) {
    std::vector<std::string> log;
    QSMessageDispatcher dispatcher;
    Handler a(log, "a", {"A"});
    Handler b(log, "b", {"A"});
    a.SetDispatcher(&dispatcher);
    b.SetDispatcher(&dispatcher);
    // Both throw, because the addresses decide which is called first.
    a.onMessage = [] { throw std::runtime_error("failed"); };
    b.onMessage = [] { throw std::runtime_error("failed"); };
    EXPECT_THROW(dispatcher.Dispatch(QSGenericMessage("A")), std::runtime_error);
    // One entry, from whichever came first: the exception left Dispatch before the second handler
    // was called.
    EXPECT_EQ(log.size(), 1u);
}
