// The folders of the installation and of the user, each overridable by an environment variable.
#pragma once

#include <string>

namespace kernel {

// Every result is a path as the file system holds it, ending with the separator.
//
// Overrides, so that tests never touch the real home:
//   TAVRIN_AV_PROGRAM_DIR  the program folder (default: the executable's folder)
//   TAVRIN_AV_HOME         the user's home for every per-user folder below
//   TAVRIN_AV_USER_DATA    the user's application-data folder
//   TAVRIN_AV_DOCUMENTS    the user's documents folder
//   TAVRIN_AV_CONFIG       the user's configuration folder
//   TAVRIN_AV_COMMON_DATA  the all-users application-data folder
//   TAVRIN_AV_TEMP         the temporary folder
std::string ProgramFolder();
std::string UserAppDataFolder();
std::string DocumentsFolder();
std::string UserConfigFolder();
std::string CommonAppDataFolder();
std::string TempFolder();
std::string CurrentFolder();

// Appends the separator when the path is not empty and lacks one.
std::string WithTrailingSeparator(const std::string& path);

} // namespace kernel
