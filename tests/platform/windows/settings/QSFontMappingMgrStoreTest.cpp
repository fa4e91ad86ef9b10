// Tests of the font substitution table kept in the preferences as "FmaP", across a restart.
#include "PlatformTestEnvironment.h"
#include "QSFontMappingMgr.h"
#include "QWPrefsDataStore.h"

#include <gtest/gtest.h>

TEST(QSFontMappingMgrStore, ChoicesSurviveARestart)
{
    ResetTestFolders();
    QWPrefsDataStore store;
    {
        QSFontMappingMgr manager;
        // The hook is not given the manager, yet it loads into and saves from it, so the manager
        // has to exist first.
        QSFontMappingStore hook;
        hook.LoadFromPreferences();
        EXPECT_EQ(manager.GetTable().size(), 3u) << "no stored value leaves the defaults";
        manager.AddSubstitution("Helvetica", "Arial");
        hook.SaveToPreferences();
    }
    QSFontMappingMgr restarted;
    restarted.ResetToDefaults();
    restarted.LoadFromPreferences();
    // The three defaults plus the stored choice, which comes after them at index 3. Resetting
    // first makes sure the fourth entry can only come from the preferences.
    ASSERT_EQ(restarted.GetTable().size(), 4u);
    EXPECT_EQ(restarted.GetTable()[3].GetRequested(), "Helvetica");
    EXPECT_EQ(restarted.MapFont("Helvetica"), "Arial") << "Arial counts as installed through its metric twin";
    ResetTestFolders();
}
