// Opening a web address in the user's browser, through the platform's launcher.
#include "QSInternetLauncher.h"

QSInternetLauncher::~QSInternetLauncher() = default;
