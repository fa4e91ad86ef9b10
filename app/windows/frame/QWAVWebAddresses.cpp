// The maker's web addresses.
#include "QWAVWebAddresses.h"

#include "QSAVConstants.h"
#include "QSDialogFactory.h"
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

// A page that does not open is told, with its address, so the writer can
// visit it another way: a command that seemingly does nothing is no answer.
void Open(const std::string& address)
{
    if (QWInternetLauncher().OpenURL(address))
        return;
    const std::string why = IsOpenableAddress(address) ? "No web browser was found to show it."
                                                       : "It is not the address of a web page.";
    ShowAlert("The page " + address + " could not be opened.", why, kAlertOK, QSDialogType::Information, 0, "", "");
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
