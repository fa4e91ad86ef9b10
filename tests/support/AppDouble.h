// The application object of the tests: the answers the AV application gives.
// Header only, for test executables that link core.
#pragma once

#include "QSApp.h"

#include <cstdint>
#include <string>

namespace testsupport {

class AppDouble : public QSApp {
public:
    ~AppDouble() override { Shutdown(); }

    std::string GetDefaultFontName() override { return "Arial"; }
    std::uint32_t GetDataFileSignature() override { return 0xFAFAFAFA; }
    std::uint32_t GetAltDataFileSignature() override { return 0xFAFAFAFA; }
    QSDocument* GetActiveDocument() override { return nullptr; }
    bool QueryAppFlag() override { return false; }
};

} // namespace testsupport
