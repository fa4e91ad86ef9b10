// The application object of the tests: the answers the AV application gives.
// Header only, for test executables that link core.
#pragma once

#include "QSApp.h"

#include <cstdint>
#include <string>
#include <utility>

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

// The double that tests share, made where none is there yet and kept until a
// test sets it aside; nothing deletes it at exit, as the singletons it serves
// outlive the tests.
inline AppDouble*& SharedAppDouble()
{
    static AppDouble* app = nullptr;
    return app;
}

inline void StartSharedAppDouble()
{
    if (!QSApp::GetApp())
        SharedAppDouble() = new AppDouble;
}

// Tests of an application class make their own, and there can be only one
// at a time: the shared double goes for such a test, whatever ran before it,
// and is made again by the next test that asks for it.
struct SharedAppDoubleSetAside {
    SharedAppDoubleSetAside() { delete std::exchange(SharedAppDouble(), nullptr); }
};

} // namespace testsupport
