// The AV editor's application object: its preferences and user liaison, spelling prepared for script words, start-up and shut-down.
#include "QSAVApp.h"

#include "QSAVAppPrefs.h"
#include "QSAVConstants.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVModelCreators.h"
#include "QSAVTextObjectLease.h"
#include "QSColor.h"
#include "QSDialogFactory.h"
#include "QSSpellCheckEngineImp.h"
#include "QSStringResource.h"
#include "QSStringUtils.h"
#include "QSUserLiason.h"

namespace {

constexpr std::uint32_t kDataFileSignature = 0xFAFAFAFA;
constexpr std::int32_t kNoUserDictionaryText = 32914;
constexpr const char kNoUserDictionaryFallback[] =
    "You do not have 'Read & Write' permissions for the User folder.\n"
    "As a result, the 'Learn' feature in the spell checker has been disabled.\n"
    "Please contact your system administrator to correct your settings.";

// The word as written, with a capital at each word start, and in capitals.
std::string TitleCase(std::string word)
{
    MakeTitleCase(word);
    return word;
}

std::string UpperCase(std::string word)
{
    MakeUpper(word);
    return word;
}

} // namespace

const char* const QSAVApp::kScriptAbbreviations[13] = {
    "sfx", "cu", "ecu", "mcu", "vo", "os", "v.o", "o.s", "av", "a/v", "int", "ext", "i/e",
};

QSAVApp::QSAVApp() = default;

QSAVApp::~QSAVApp() { Shutdown(); }

std::string QSAVApp::GetDefaultFontName() { return kAVDefaultFontName; }

std::uint32_t QSAVApp::GetDataFileSignature() { return kDataFileSignature; }

std::uint32_t QSAVApp::GetAltDataFileSignature() { return kDataFileSignature; }

void QSAVApp::RefreshSystemColors() { QSColor::RefreshSystemColors(); }

bool QSAVApp::GetNavKeysMimicWord() { return mPrefs ? mPrefs->GetNavKeysMimicWord() : true; }

void QSAVApp::Initialize() { Startup(); }

void QSAVApp::OnStartup()
{
    QSApp::OnStartup();
    // Documents and templates store their page areas and element rules as
    // typed objects; without their creators a read would pass over them.
    RegisterAVModelCreators();
    mMessenger = std::make_unique<QSAVDocumentMessenger>();
    mPrefs = std::make_unique<QSAVAppPrefs>(true);
    mUserLiason = MakeUserLiason();
    PrepareSpelling();
    MakeSpellDrawer();
    WarnWithoutUserDictionary();
}

void QSAVApp::OnShutdown()
{
    ReleaseTextObjectPools();
    mUserLiason.reset();
    mPrefs.reset();
    mMessenger.reset();
    QSApp::OnShutdown();
}

std::unique_ptr<QSUserLiason> QSAVApp::MakeUserLiason() { return nullptr; }

void QSAVApp::MakeSpellDrawer() {}

void QSAVApp::ReleaseTextObjectPools() { ::ReleaseTextObjectPools(); }

void QSAVApp::PrepareSpelling()
{
    QSSpellCheckEngineImp* engine = QSSpellCheckEngineImp::GetInstance();
    if (!engine)
        return;
    // The engine opens on its first use; the ignore list belongs to the open engine.
    if (!engine->IsSpellingAvailable())
        engine->Open();
    for (const char* word : kScriptAbbreviations) {
        engine->IgnoreWord(word);
        engine->IgnoreWord(TitleCase(word));
        engine->IgnoreWord(UpperCase(word));
    }
}

void QSAVApp::WarnWithoutUserDictionary()
{
    QSSpellCheckEngineImp* engine = QSSpellCheckEngineImp::GetInstance();
    if (!engine || engine->IsUserDictionaryAvailable())
        return;
    ShowAlert(GetNumberedText(kNoUserDictionaryText, kNoUserDictionaryFallback), "", kAlertOK,
              QSDialogType::Warning, 0, "", "");
}

QSAVApp* GetAVApp() { return dynamic_cast<QSAVApp*>(QSApp::GetApp()); }
