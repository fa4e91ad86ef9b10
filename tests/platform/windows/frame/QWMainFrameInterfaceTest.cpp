// Tests of finding the main window through its platform interface.
#include "QWMainFrameInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A frame whose overrides do nothing: only its construction and destruction matter. The test never
// registers it, so both must keep GetMainFrameInterface up to date by themselves.
struct Frame : QWMainFrameInterface {
    QWStatusBarInterface* GetStatusBar() override { return nullptr; }
    void SendToolbarControlMessage(std::int32_t, std::int32_t, std::intptr_t, std::intptr_t) override {}
    void SetStatusText(const std::string&) override {}
    void RestoreStatusText() override {}
    bool OpenClipboard() override { return false; }
};

} // namespace

TEST(QWMainFrameInterface, NoneBeforeTheMainFrameExistsAndAfterItIsGone)
{
    EXPECT_EQ(GetMainFrameInterface(), nullptr);
    auto frame = std::make_unique<Frame>();
    EXPECT_EQ(GetMainFrameInterface(), frame.get());
    {
        // The inner scope destroys the second frame first; its destructor must not clear the entry
        // that belongs to the first.
        Frame other;
        EXPECT_EQ(GetMainFrameInterface(), frame.get()) << "a second frame is not the main window";
    }
    EXPECT_EQ(GetMainFrameInterface(), frame.get());
    frame.reset();
    EXPECT_EQ(GetMainFrameInterface(), nullptr);
}
