// Objects deleted at exit: newest first, and not at all once their owner deleted them.
#include "QSAtExit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Stored {
public:
    Stored(std::string& log, char name) : mLog(log), mName(name)
    {
        QSAtExit::Register(this, [this] { delete this; });
    }
    ~Stored()
    {
        QSAtExit::Withdraw(this);
        mLog += mName;
    }

private:
    std::string& mLog;
    char mName;
};

} // namespace

TEST(QSAtExit, DeletesNewestFirstAndSkipsWhatWasDeletedAlready)
{
    std::string log;
    new Stored(log, 'a');
    auto* b = new Stored(log, 'b');
    new Stored(log, 'c');
    delete b;
    EXPECT_EQ(log, "b");
    QSAtExit::RunDeletions();
    EXPECT_EQ(log, "bca");
    QSAtExit::RunDeletions();
    EXPECT_EQ(log, "bca") << "each object once";
}
