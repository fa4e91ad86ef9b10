// Opening web and mail addresses in the user's programs, for addresses of those kinds only.
#pragma once

#include "QSInternetLauncher.h"

#include <string>

// Only http, https and mailto addresses are handed on: an address may come
// from a setting or a document, and anything else (a file, a program, a
// script) must not be started through it.
bool IsOpenableAddress(const std::string& address);
// False for an address of another kind and when no program takes it.
bool OpenWebAddress(const std::string& address);

class QWInternetLauncher : public QSInternetLauncher {
public:
    ~QWInternetLauncher() override;

    bool OpenURL(const std::string& address) override;
};
