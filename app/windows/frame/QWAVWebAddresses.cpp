// The maker's web addresses.
#include "QWAVWebAddresses.h"

#include "QSAVConstants.h"
#include "QSPreference.h"
#include "QSStringResourceMgr.h"
#include "QWInternetLauncher.h"

namespace {

// The script-registration page is a text of the core's string list.
constexpr std::int32_t kRegistrationString = 101;

std::string Setting(const char* name, std::string value)
{
    if (QSPreferencesFactory::GetInstance())
        QSPreference().ReadString(name, value);
    return value;
}

std::string Root() { return Setting("WebHomePage", kAVWebSiteLink); }

void Open(const std::string& address)
{
    // What a missing browser does is not examined: nothing shows.
    QWInternetLauncher().OpenURL(address);
}

} // namespace

std::string QWAVWebAddresses::HomePage() { return Root(); }

std::string QWAVWebAddresses::KnowledgeBase()
{
    std::string root = Root();
    if (!root.empty() && root.back() == '/')
        root.pop_back();
    return Setting("WebKnowledgeBase", root + "/support/kbase.html");
}

std::string QWAVWebAddresses::UpdateCheck()
{
    std::string root = Root();
    if (!root.empty() && root.back() == '/')
        root.pop_back();
    const std::string page = Setting("WebUpdateCheck", root + "/support/checkupdate.php4?product=av");
    return page + "&platform=" + "windows" + "&version=" + kVersionText;
}

std::string QWAVWebAddresses::ScriptRegistration()
{
    return Setting("WebScriptRegistration", QSStringResID{"Core", kRegistrationString}.GetString());
}

void QWAVWebAddresses::OpenHomePage() { Open(HomePage()); }
void QWAVWebAddresses::OpenKnowledgeBase() { Open(KnowledgeBase()); }
void QWAVWebAddresses::OpenUpdateCheck() { Open(UpdateCheck()); }
void QWAVWebAddresses::OpenScriptRegistration() { Open(ScriptRegistration()); }
