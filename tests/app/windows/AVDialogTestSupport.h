// The AV dialogs' tests: a started model, fixed text metrics, a document over a recording platform document.
#pragma once

#include "AppDouble.h"
#include "PersistenceTestHelpers.h"
#include "PlatformTestEnvironment.h"
#include "QSAVDocument.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVModelCreators.h"
#include "QSAVPlatformDocument.h"
#include "QSAVTextMetricsProvider.h"
#include "QSApp.h"
#include "QSPlatformDocument.h"
#include "QWPlatformServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace avdialogtest {

// Lines 15 points high, 10 points a character.
class FixedMetrics : public QSAVTextMetricsProvider {
public:
    std::int32_t GetLineHeight() override { return 15; }
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec&) override
    {
        return 10 * static_cast<std::int32_t>(text.size());
    }
};

class RecordingPlatformDocument : public QSPlatformDocument, public QSAVPlatformDocument {
public:
    void UpdateAllViews() override {}
    void SetModified(bool value) override { modified = value; }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return "Script"; }
    void SetTitle(const std::string&) override {}
    std::vector<QSAVWindowInterface*> GetWindows() override { return {}; }

    bool modified = false;
};

// The XML library, the model's creators and an application object, once for the run.
inline void StartModel()
{
    testsupport::StartXml();
    RegisterAVModelCreators();
    if (!QSApp::GetApp())
        new testsupport::AppDouble;  // lives for the run, as the program's does
}

class AVDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartModel();
        document = std::make_unique<QSAVDocument>(metrics);
        document->Initialize(&platform);
    }

    QSAVFormat& Format(const std::string& name) { return *document->FindFormat(name); }
    QSAVFormat& TwoColumn() { return *document->GetFormats().front(); }

    FixedMetrics metrics;
    RecordingPlatformDocument platform;
    std::unique_ptr<QSAVDocument> document;
};

// The same with the platform services (files, folders, preferences) over
// the tests' private home, emptied first.
class AVDialogWithServicesTest : public AVDialogTest {
protected:
    void SetUp() override
    {
        ResetTestFolders();
        services = std::make_unique<QWPlatformServices>();
        AVDialogTest::SetUp();
    }
    void TearDown() override
    {
        document.reset();
        services.reset();
    }

    std::unique_ptr<QWPlatformServices> services;
};

} // namespace avdialogtest
