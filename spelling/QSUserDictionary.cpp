// The user-dictionary interface.
#include "QSUserDictionary.h"

QSUserDictionary::~QSUserDictionary() = default;
