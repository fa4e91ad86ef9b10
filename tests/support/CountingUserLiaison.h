// A user liaison that counts the beeps and ignores the status line and tips. Header only, for
// tests that link core.
#pragma once

#include "QSUserLiason.h"

#include <string>

namespace testsupport {

class CountingUserLiaison : public QSUserLiason {
public:
    void Beep() override { ++beeps; }
    void SetStatusText(const std::string&) override {}
    void ShowTip(const std::string&, const QSPoint&) override {}
    void HideTip() override {}

    int beeps = 0;
};

} // namespace testsupport
