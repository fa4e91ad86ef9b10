// Test fixture of the program as started: platform services, recorded alerts and the application with its one untitled document.
#pragma once

#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "QSAVAppPrefs.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSAVWindow.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWPlatformServices.h"
#include "DocTemplate.h"
#include "PlatformTestEnvironment.h"
#include "Document.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The script's body paragraphs as element:text, in order.
inline std::vector<std::string> BodyParagraphs(QSAVDocument& document)
{
    std::vector<std::string> paragraphs;
    QSAVDataMgr& data = document.GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i) {
        const QSAVDataItemHandle item = data.GetItemAt(i);
        const std::string type = item.GetType();
        if (type == "V" || type == "C" || type == "D" || type == "P")
            paragraphs.push_back(type + ":" + item.GetText());
    }
    return paragraphs;
}

class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each start is a first start: no preference an earlier test wrote is read.
        QFile::remove(QString::fromStdString(TestFolders().registryFile));
        services = std::make_unique<QWPlatformServices>();
        dialogs = std::make_unique<RecordingDialogFactory>();
        app = std::make_unique<CTavrinAVApp>();
        ASSERT_TRUE(app->InitInstance());
        if (QSAVAppPrefs* prefs = app->GetPrefs())
            prefs->SetLastTemplate(QSFileSpec());
    }
    void TearDown() override
    {
        // Closing must not stop at a save question the test did not ask for.
        for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        app->CloseAllDocuments();
        app->ExitInstance();
        app.reset();
        dialogs.reset();
        services.reset();
    }

    QWAVMainFrame& Frame() const { return *app->GetMainFrame(); }
    // The active script's editing window: its widget, and the window it hosts.
    QWAVWindow& Host() const { return *Frame().GetActiveAVView()->GetHost(); }
    QSAVWindow& Window() const { return *Frame().GetActiveAVView()->GetAVWindow(); }

    // Idle turns until nothing wants more, as the program's loop gives them
    // while the writer pauses; the editing window works at most every 50 ms.
    void RunIdle()
    {
        for (long turn = 0; turn < 400; ++turn) {
            QTest::qWait(55);
            if (!app->OnIdle(turn))
                break;
        }
    }

    std::unique_ptr<QWPlatformServices> services;
    std::unique_ptr<RecordingDialogFactory> dialogs;
    std::unique_ptr<CTavrinAVApp> app;
};
