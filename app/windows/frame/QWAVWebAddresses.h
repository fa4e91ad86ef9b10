// The maker's web addresses the Help commands open: settings with placeholder defaults, and the update check's query.
#pragma once

#include <string>

// Each address is read from the preferences when asked, so a changed
// setting is used at once; a missing one gives the placeholder.
class QWAVWebAddresses {
public:
    // The version the About box, Customer Support and the update check name.
    static constexpr const char kVersionText[] = "2.5.2 build 53";

    static std::string HomePage();
    static std::string KnowledgeBase();
    // The update-check page with "&platform=" and "&version=" appended, as
    // the page expects them: unescaped, the version keeping its blanks.
    static std::string UpdateCheck();
    static std::string ScriptRegistration();

    // Each opens its address through the internet launcher; an address that
    // is not a web address is never opened. One that does not open (no
    // browser) is told to the writer with the address.
    static void OpenHomePage();
    static void OpenKnowledgeBase();
    static void OpenUpdateCheck();
    static void OpenScriptRegistration();
};
