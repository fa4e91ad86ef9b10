// The AV editor's settings that outlive a run: keys, windows, teleprompter and RTF export options, the last template.
#pragma once

#include "QSFileSpec.h"
#include "QSGenericRect.h"

#include <cstdint>

// Each value lives under its own key of the preferences store; a value
// missing from the store keeps its built-in default. Every setter writes its
// value at once, so a crash keeps every change already made.
class QSAVAppPrefs {
public:
    // Every value at its default; then, when asked, what the store holds.
    // The default template needs the platform's folders.
    explicit QSAVAppPrefs(bool readFromStore);

    // Reads every key; a stored template that no longer exists (or an empty
    // one) gives the default template.
    void ReadFromStore();

    bool GetNavKeysMimicWord() const { return mNavKeysMimicWord; }
    bool GetMaximizedWindow() const { return mMaximizedWindow; }
    bool GetHelpTags() const { return mHelpTags; }
    bool GetTextSmoothing() const { return mTextSmoothing; }
    bool GetTeleprompterIncludeCharacter() const { return mTeleprompterIncludeCharacter; }
    bool GetTeleprompterIncludeParenthetical() const { return mTeleprompterIncludeParenthetical; }
    bool GetTeleprompterIncludeLineFeedAfterDlg() const { return mTeleprompterIncludeLineFeedAfterDlg; }
    // The teleprompter export interprets the value.
    std::int32_t GetTeleprompterLineBreaks() const { return mTeleprompterLineBreaks; }
    QSFileSpec GetLastTemplate() const { return mLastTemplate; }
    QSRect GetShortcutsWindowLocation() const { return mShortcutsWindowLocation; }
    QSRect GetReformatWindowLocation() const { return mReformatWindowLocation; }
    bool GetShortcutsVisible() const { return mShortcutsVisible; }
    bool GetToolbarVisible() const { return mToolbarVisible; }
    bool GetFirstRun() const { return mFirstRun; }
    bool GetRTFExportCharacterAboveDialogue() const { return mRTFExportCharacterAboveDialogue; }
    bool GetRTFExportDetailedHeader() const { return mRTFExportDetailedHeader; }

    void SetMaximizedWindow(bool value);
    void SetTeleprompterIncludeCharacter(bool value);
    void SetTeleprompterLineBreaks(std::int32_t value);
    void SetLastTemplate(const QSFileSpec& value);
    void SetShortcutsWindowLocation(const QSRect& value);
    void SetReformatWindowLocation(const QSRect& value);
    void SetShortcutsVisible(bool value);
    void SetFirstRun(bool value);
    void SetRTFExportCharacterAboveDialogue(bool value);
    void SetRTFExportDetailedHeader(bool value);

    // "AV.qvxt" in the application's templates folder.
    static QSFileSpec GetDefaultTemplate();

private:
    struct StoredFlag;
    static const StoredFlag kStoredFlags[];

    void StoreFlag(bool QSAVAppPrefs::*member, bool value);

    bool mNavKeysMimicWord = true;
    bool mMaximizedWindow = true;
    bool mHelpTags = true;
    bool mTextSmoothing = true;
    bool mTeleprompterIncludeCharacter = true;
    bool mTeleprompterIncludeParenthetical = true;
    bool mTeleprompterIncludeLineFeedAfterDlg = true;
    std::int32_t mTeleprompterLineBreaks = 2;
    QSFileSpec mLastTemplate;
    QSRect mShortcutsWindowLocation;
    QSRect mReformatWindowLocation;
    bool mShortcutsVisible = true;
    bool mToolbarVisible = true;
    bool mFirstRun = true;
    bool mRTFExportCharacterAboveDialogue = true;
    bool mRTFExportDetailedHeader = true;
};
