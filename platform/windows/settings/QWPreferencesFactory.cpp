// The preferences factory over the registry store.
#include "QWPreferencesFactory.h"

#include "QWPreference.h"

// Supplies the key path under which the preferences and the stored objects are kept.
QWPreferencesFactory::~QWPreferencesFactory() = default;

QSPreferenceImp* QWPreferencesFactory::NewPreference()
{
    return new QWPreference(GetPreferencesKeyPath());
}

std::string QWPreferencesFactory::GetPreferencesKeyPath()
{
    return kPreferencesKeyPath;
}

std::string CurrentPreferencesKeyPath()
{
    // Null while no factory is installed; the constant then gives the same path this factory
    // would.
    QSPreferencesFactory* factory = QSPreferencesFactory::GetInstance();
    return factory ? factory->GetPreferencesKeyPath() : std::string(kPreferencesKeyPath);
}
