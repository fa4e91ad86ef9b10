// A main frame for the toolbar tests and the manager with the program's own toolbars on it.
#pragma once

#include "Accelerator.h"
#include "MemoryPrefsDataStore.h"
#include "PlatformTestEnvironment.h"
#include "QWSmallToolbarMgr.h"
#include "QWToolbarFrame.h"
#include "QWToolbarResources.h"

#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolbartest {

class TestFrame : public QWToolbarFrame {
public:
    TestFrame() : accelerators(window, LoadDefaultAccelerators())
    {
        window.setCentralWidget(new QWidget);
        window.setGeometry(50, 50, 900, 600);
        window.show();
    }
    QMainWindow& GetFrameWindow() override { return window; }
    mfc::AcceleratorTable& GetAcceleratorTable() override { return accelerators; }

    QMainWindow window;
    mfc::AcceleratorTable accelerators;
};

// Command ids of the catalogue used by the tests.
constexpr std::int32_t kNew = 57600;
constexpr std::int32_t kOpen = 57601;
constexpr std::int32_t kSave = 57603;
constexpr std::int32_t kPrint = 57607;
constexpr std::int32_t kCut = 57635;
constexpr std::int32_t kCopy = 57634;
constexpr std::int32_t kBold = 32909;
constexpr std::int32_t kElementBox = 1035;

// Each test starts from an empty profile, with the program's four toolbars.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestFolders();
        MakeManager();
    }
    // A manager as the program makes it at start-up, over the profile as it is.
    void MakeManager()
    {
        manager.reset();
        manager = NewSmallToolbarMgr(GetToolbarButtonBitmap(), "", "", "");
        manager->SetCommandHandler([this](int command) { commands.push_back(command); });
        SetUpDefaultToolbars(*manager, frame);
        Settle();
    }
    void TearDown() override { manager.reset(); }

    // Lets the frame lay its bars out.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QWToolbar& Toolbar(std::int32_t id)
    {
        QWToolbar* toolbar = manager->FindToolbar(id);
        EXPECT_NE(toolbar, nullptr) << "no toolbar " << id;
        return *toolbar;
    }

    static std::vector<std::int32_t> Commands(const std::vector<QWToolbarButton>& buttons)
    {
        std::vector<std::int32_t> ids;
        for (const QWToolbarButton& button : buttons)
            ids.push_back(button.commandId);
        return ids;
    }

    // A point on the screen inside the toolbar's button i, left or right half.
    static gdi::Point ScreenPointOf(const QWToolbar& toolbar, int index, bool rightHalf)
    {
        const gdi::Rect client = toolbar.GetClientScreenRect();
        const gdi::Rect item = toolbar.GetCtrl().GetItemRect(index);
        const int x = rightHalf ? item.right - 2 : item.left + 1;
        return {client.left + x, client.top + item.top + item.Height() / 2};
    }

    testsupport::MemoryPrefsDataStore store;
    TestFrame frame;
    std::unique_ptr<QWSmallToolbarMgr> manager;
    std::vector<int> commands;
};

} // namespace toolbartest
