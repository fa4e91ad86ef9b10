// An object that names itself in the status bar.
#pragma once

#include <string>

class QSAVStatusBarLabelInterface {
public:
    virtual ~QSAVStatusBarLabelInterface() = default;

    virtual std::string GetStatusBarLabel() const = 0;
};
