// The AV dialogs' tests: a started model, fixed text metrics, a document over a recording platform document.
#pragma once

#include "AppDouble.h"
#include "PersistenceTestHelpers.h"
#include "PlatformTestEnvironment.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVDocument.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVModelCreators.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSAVPlatformDocument.h"
#include "QSAVTextMetricsProvider.h"
#include "QSApp.h"
#include "QSDynamicStreamObject.h"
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

// The model's creators for the length of one test. The registry lasts for
// the run, and the started program's tests must find it as the program
// leaves it, whatever ran before them.
class ModelCreatorsForTest {
public:
    ModelCreatorsForTest() { RegisterAVModelCreators(); }
    ~ModelCreatorsForTest()
    {
        for (const char* typeName : {kAVPaginationContextSpecTypeName, kAVHeaderFooterSpecTypeName,
                                     kAVMultiColumnSpecTypeName, kAVComplexHeaderSpecTypeName, kAVBodyRulesTypeName,
                                     kAVHeaderFooterRulesTypeName, kAVDetailedHeaderRulesTypeName,
                                     kAVOldBodyRulesTypeName})
            RegisterDynamicStreamObjectCreator(typeName, nullptr);
    }
    ModelCreatorsForTest(const ModelCreatorsForTest&) = delete;
    ModelCreatorsForTest& operator=(const ModelCreatorsForTest&) = delete;
};

// The application object is the test's own too: the started program's tests
// make the real one, and there can be only one at a time.
class AVDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::StartXml();
        creators = std::make_unique<ModelCreatorsForTest>();
        if (!QSApp::GetApp())
            app = std::make_unique<testsupport::AppDouble>();
        document = std::make_unique<QSAVDocument>(metrics);
        document->Initialize(&platform);
    }
    void TearDown() override
    {
        document.reset();
        app.reset();
        creators.reset();
    }

    QSAVFormat& Format(const std::string& name) { return *document->FindFormat(name); }
    QSAVFormat& TwoColumn() { return *document->GetFormats().front(); }

    FixedMetrics metrics;
    RecordingPlatformDocument platform;
    std::unique_ptr<ModelCreatorsForTest> creators;
    std::unique_ptr<testsupport::AppDouble> app;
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
        AVDialogTest::TearDown();
        services.reset();
    }

    std::unique_ptr<QWPlatformServices> services;
};

} // namespace avdialogtest
