// Short feedback to the user: beep, status text and tips.
#pragma once

#include "QSGenericRect.h"

#include <string>

// The first liaison constructed becomes the process-wide one; later ones do
// not replace it. The platform layer derives the real one.
class QSUserLiason {
public:
    QSUserLiason();
    QSUserLiason(const QSUserLiason&) = delete;
    QSUserLiason& operator=(const QSUserLiason&) = delete;
    virtual ~QSUserLiason();

    // The process-wide liaison, or null.
    static QSUserLiason* GetUserLiason();

    // The platform's default beep; the core itself has no sound to make.
    virtual void Beep();
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void ShowTip(const std::string& text, const QSPoint& point) = 0;
    virtual void HideTip() = 0;
};
