// The AV editor's settings that outlive a run: keys, windows, teleprompter and RTF export options, the last template.
#include "QSAVAppPrefs.h"

#include "QSAVConstants.h"
#include "QSDirectoryFactory.h"
#include "QSPreference.h"

namespace {

// Holds the settings in members that begin at their defaults, overwrites them from the preferences
// store on request, and writes a value back when its setter runs. The flags go through one table
// that pairs a store key with a pointer to a member, used for both reading and writing. The
// number, rectangles and template have the separate keys below, each shared by the read and the
// setter of that value so the two cannot drift apart.
constexpr const char kTeleprompterLineBreaks[] = "TeleprompterLineBreaks";
constexpr const char kShortcutsWindowLocation[] = "ShortcutsWindowLocation";
constexpr const char kReformatWindowLocation[] = "ReformatWindowLocation";
constexpr const char kLastTemplate[] = "LastTemplate";

} // namespace

// One row ties a store key to the flag it fills. Saved values are found by the key's text, so
// renaming a key makes the flag fall back to its default for existing users.
struct QSAVAppPrefs::StoredFlag {
    const char* key;
    bool QSAVAppPrefs::*member;
};

// The stored flags and their keys.
const QSAVAppPrefs::StoredFlag QSAVAppPrefs::kStoredFlags[] = {
    {"NavKeysMimicWord", &QSAVAppPrefs::mNavKeysMimicWord},
    {"MaximizedWindow", &QSAVAppPrefs::mMaximizedWindow},
    {"HelpTags", &QSAVAppPrefs::mHelpTags},
    {"TextSmoothing", &QSAVAppPrefs::mTextSmoothing},
    {"ShortcutsVisible", &QSAVAppPrefs::mShortcutsVisible},
    {"ToolbarVisible", &QSAVAppPrefs::mToolbarVisible},
    {"TeleprompterIncludeParenthetical", &QSAVAppPrefs::mTeleprompterIncludeParenthetical},
    {"TeleprompterIncludeLineFeedAfterDlg", &QSAVAppPrefs::mTeleprompterIncludeLineFeedAfterDlg},
    {"TeleprompterIncludeCharacter", &QSAVAppPrefs::mTeleprompterIncludeCharacter},
    {"FirstRun", &QSAVAppPrefs::mFirstRun},
    {"RTFExportCharacterAboveDialogue", &QSAVAppPrefs::mRTFExportCharacterAboveDialogue},
    {"RTFExportDetailedHeader", &QSAVAppPrefs::mRTFExportDetailedHeader},
};

// The template gets its default before any read, so an object made without reading, or a store
// without that key, still has one to offer.
QSAVAppPrefs::QSAVAppPrefs(bool readFromStore) : mLastTemplate(GetDefaultTemplate())
{
    if (readFromStore)
        ReadFromStore();
}

QSFileSpec QSAVAppPrefs::GetDefaultTemplate()
{
    return QSFileSpec(QSDirectoryFactory::Get().GetTemplatesFolderSpec(), kAVDefaultTemplateName);
}

void QSAVAppPrefs::ReadFromStore()
{
    const QSPreference preference;
    // The member itself is handed over to be filled, so a flag added to the table is read with no
    // further code here.
    for (const StoredFlag& flag : kStoredFlags)
        preference.ReadBool(flag.key, this->*flag.member);
    preference.ReadInt(kTeleprompterLineBreaks, mTeleprompterLineBreaks);
    preference.ReadRect(kShortcutsWindowLocation, mShortcutsWindowLocation);
    preference.ReadRect(kReformatWindowLocation, mReformatWindowLocation);
    // The fallback after this read changes only the member; the stored entry stays as it was until
    // SetLastTemplate writes a new one.
    preference.ReadFileSpec(kLastTemplate, mLastTemplate);
    // A template moved or deleted since it was used last must not be offered for new documents.
    if (!mLastTemplate.Exists())
        mLastTemplate = GetDefaultTemplate();
}

// Sets the member, then finds its key by comparing member pointers. A flag with no row in the
// table would change in memory but never reach the store, so a new flag setter needs a row as
// well.
void QSAVAppPrefs::StoreFlag(bool QSAVAppPrefs::*member, bool value)
{
    this->*member = value;
    for (const StoredFlag& flag : kStoredFlags) {
        if (flag.member == member)
            QSPreference().WriteBool(flag.key, value);
    }
}

void QSAVAppPrefs::SetMaximizedWindow(bool value) { StoreFlag(&QSAVAppPrefs::mMaximizedWindow, value); }

void QSAVAppPrefs::SetTeleprompterIncludeCharacter(bool value)
{
    StoreFlag(&QSAVAppPrefs::mTeleprompterIncludeCharacter, value);
}

void QSAVAppPrefs::SetShortcutsVisible(bool value) { StoreFlag(&QSAVAppPrefs::mShortcutsVisible, value); }

void QSAVAppPrefs::SetFirstRun(bool value) { StoreFlag(&QSAVAppPrefs::mFirstRun, value); }

void QSAVAppPrefs::SetRTFExportCharacterAboveDialogue(bool value)
{
    StoreFlag(&QSAVAppPrefs::mRTFExportCharacterAboveDialogue, value);
}

void QSAVAppPrefs::SetRTFExportDetailedHeader(bool value)
{
    StoreFlag(&QSAVAppPrefs::mRTFExportDetailedHeader, value);
}

void QSAVAppPrefs::SetTeleprompterLineBreaks(std::int32_t value)
{
    mTeleprompterLineBreaks = value;
    QSPreference().WriteInt(kTeleprompterLineBreaks, value);
}

// The file is not checked for existence here; that happens at the next ReadFromStore, which swaps
// a missing one for the default.
void QSAVAppPrefs::SetLastTemplate(const QSFileSpec& value)
{
    mLastTemplate = value;
    QSPreference().WriteFileSpec(kLastTemplate, value);
}

void QSAVAppPrefs::SetShortcutsWindowLocation(const QSRect& value)
{
    mShortcutsWindowLocation = value;
    QSPreference().WriteRect(kShortcutsWindowLocation, value);
}

void QSAVAppPrefs::SetReformatWindowLocation(const QSRect& value)
{
    mReformatWindowLocation = value;
    QSPreference().WriteRect(kReformatWindowLocation, value);
}
