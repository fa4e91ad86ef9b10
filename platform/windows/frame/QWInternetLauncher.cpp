// Opening web and mail addresses through the desktop's handlers.
#include "QWInternetLauncher.h"

#include "Cp1252.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Tolerant, as a browser's address bar is: the update check's address carries
// the version with its blanks, which a strict reading refuses outright. The
// kind of address is checked all the same.
QUrl UrlOf(const std::string& address)
{
    return QUrl(cp1252::ToQString(address).trimmed(), QUrl::TolerantMode);
}

} // namespace

bool IsOpenableAddress(const std::string& address)
{
    const QUrl url = UrlOf(address);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenWebAddress(const std::string& address)
{
    return IsOpenableAddress(address) && QDesktopServices::openUrl(UrlOf(address));
}

QWInternetLauncher::~QWInternetLauncher() = default;

bool QWInternetLauncher::OpenURL(const std::string& address) { return OpenWebAddress(address); }
