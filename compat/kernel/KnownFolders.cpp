// Well-known folders from the environment, QStandardPaths and the executable's location.
#include "KnownFolders.h"

#include "NativePath.h"
#include "PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace kernel {
namespace {

bool Override(const char* variable, std::string& path)
{
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return false;
    path = WithTrailingSeparator(value);
    return true;
}

std::string FromQt(const QString& path)
{
    return WithTrailingSeparator(PathFromQString(path));
}

// The executable's folder from the kernel itself, so it is right before a
// QCoreApplication exists and whatever the process was started as.
std::string ExecutableFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0) {
        std::string exe(buffer.data(), static_cast<size_t>(n));
        const auto slash = exe.rfind(kPathSeparator);
        if (slash != std::string::npos)
            return WithTrailingSeparator(exe.substr(0, slash));
    }
    return FromQt(QCoreApplication::applicationDirPath());
}

// A per-user folder: its own override, else below TAVRIN_AV_HOME, else Qt's answer.
std::string UserFolder(const char* variable, const char* belowHome, QStandardPaths::StandardLocation location)
{
    std::string path;
    if (Override(variable, path))
        return path;
    if (Override("TAVRIN_AV_HOME", path))
        return path + belowHome + kPathSeparator;
    return FromQt(QStandardPaths::writableLocation(location));
}

} // namespace

std::string WithTrailingSeparator(const std::string& path)
{
    if (path.empty() || path.back() == kPathSeparator)
        return path;
    return path + kPathSeparator;
}

std::string ProgramFolder()
{
    std::string path;
    return Override("TAVRIN_AV_PROGRAM_DIR", path) ? path : ExecutableFolder();
}

std::string UserAppDataFolder()
{
    return UserFolder("TAVRIN_AV_USER_DATA", ".local/share", QStandardPaths::GenericDataLocation);
}

std::string DocumentsFolder()
{
    return UserFolder("TAVRIN_AV_DOCUMENTS", "Documents", QStandardPaths::DocumentsLocation);
}

std::string UserConfigFolder()
{
    return UserFolder("TAVRIN_AV_CONFIG", ".config", QStandardPaths::GenericConfigLocation);
}

std::string CommonAppDataFolder()
{
    std::string path;
    if (Override("TAVRIN_AV_COMMON_DATA", path))
        return path;
    // The first system-wide data folder (XDG_DATA_DIRS); the first location Qt
    // lists is the user's own.
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& folder : all) {
        if (folder != user)
            return FromQt(folder);
    }
    return "/usr/share/";
}

std::string TempFolder()
{
    std::string path;
    return Override("TAVRIN_AV_TEMP", path) ? path : FromQt(QDir::tempPath());
}

std::string CurrentFolder()
{
    // From the kernel: Qt's answer has lost the bytes of a name that is not UTF-8.
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() > (std::size_t{1} << 20))
            return FromQt(QDir::currentPath());
        buffer.resize(buffer.size() * 2);
    }
    return WithTrailingSeparator(std::string(buffer.data()));
}

} // namespace kernel
