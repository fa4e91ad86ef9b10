// Loads and saves the font substitution table kept in the preferences.
#include "QSFontSubstitutionStore.h"

QSFontSubstitutionStore::~QSFontSubstitutionStore() = default;
