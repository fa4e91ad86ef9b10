// Opening a web address in the user's browser, through the platform's launcher.
#pragma once

#include "QSAbstractSingleton.h"

#include <string>

// Made by the platform layer at start-up.
class QSInternetLauncher : public QSAbstractSingleton<QSInternetLauncher> {
public:
    ~QSInternetLauncher() override;

    // Answers whether the address was handed to a browser or mail program.
    virtual bool OpenURL(const std::string& address) = 0;
};
