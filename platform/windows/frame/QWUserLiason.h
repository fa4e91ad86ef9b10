// The platform's user liaison: the beep, the main frame's status text and the tip window.
#pragma once

#include "QSUserLiason.h"

#include <QPointer>

class QWTipWindow;

class QWUserLiason : public QSUserLiason {
public:
    QWUserLiason();
    ~QWUserLiason() override;

    void Beep() override;
    void SetStatusText(const std::string& text) override;
    // The tip window is made on first use, owned by the main window when there is one.
    void ShowTip(const std::string& text, const QSPoint& point) override;
    void HideTip() override;

    // The tip window, null before the first tip.
    QWTipWindow* GetTipWindow() const;

private:
    QPointer<QWTipWindow> mTip;
};
