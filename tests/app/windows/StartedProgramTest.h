// Test fixture of the program as started: platform services, recorded alerts and the application with its one untitled document.
#pragma once

#include "CTavrinAVApp.h"
#include "DialogFactoryDouble.h"
#include "QSAVAppPrefs.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QWPlatformServices.h"
#include "DocTemplate.h"
#include "PlatformTestEnvironment.h"
#include "Document.h"

#include <QFile>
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

    std::unique_ptr<QWPlatformServices> services;
    std::unique_ptr<RecordingDialogFactory> dialogs;
    std::unique_ptr<CTavrinAVApp> app;
};
