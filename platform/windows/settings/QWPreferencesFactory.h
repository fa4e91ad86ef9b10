// The preferences factory: hands the core its preference objects on the application's preferences key.
#pragma once

#include "QSPreference.h"

#include <string>

// The key keeps its Windows form; the registry store resolves it.
inline constexpr char kPreferencesKeyPath[] = "Software\\Tavrin\\Tavrin AV\\2.5\\Preferences";

class QWPreferencesFactory : public QSPreferencesFactory {
public:
    QWPreferencesFactory() = default;
    ~QWPreferencesFactory() override;

    // A new QWPreference on the preferences key.
    QSPreferenceImp* NewPreference() override;
    std::string GetPreferencesKeyPath() override;
};

// The preferences key of the factory in use, else the built-in one.
std::string CurrentPreferencesKeyPath();
