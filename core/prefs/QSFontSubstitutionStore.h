// Loads and saves the font substitution table kept in the preferences.
#pragma once

#include "QSAbstractSingleton.h"

// The text layer owns the table; it registers one store so the application
// object can load the table at start-up and save it at shut-down without
// knowing the layer. With no store, start-up and shut-down skip the table.
class QSFontSubstitutionStore : public QSAbstractSingleton<QSFontSubstitutionStore> {
public:
    ~QSFontSubstitutionStore() override;

    virtual void LoadFromPreferences() = 0;
    virtual void SaveToPreferences() = 0;
};
