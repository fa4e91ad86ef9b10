// The user liaison of the platform.
#include "QWUserLiason.h"

#include "MainWindow.h"
#include "QWCoreMainFrame.h"
#include "QWTipWindow.h"

#include <QApplication>

QWUserLiason::QWUserLiason() = default;

// The tip may already have gone with the main window that owned it.
QWUserLiason::~QWUserLiason() { delete mTip.data(); }

void QWUserLiason::Beep()
{
    if (mfc::HasWidgetApplication())
        QApplication::beep();
}

void QWUserLiason::SetStatusText(const std::string& text) { SetMainFrameStatusText(text, true); }

void QWUserLiason::ShowTip(const std::string& text, const QSPoint& point)
{
    if (!mfc::HasWidgetApplication())
        return;
    if (!mTip)
        mTip = new QWTipWindow(mfc::GetMainWindow());
    mTip->SetText(text);
    mTip->ShowNear(point);
}

void QWUserLiason::HideTip()
{
    if (mTip)
        mTip->hide();
}

QWTipWindow* QWUserLiason::GetTipWindow() const { return mTip.data(); }
