// The tip window: one line of text in a bordered popup near a point, in the desktop's tooltip colours.
#pragma once

#include "QSGenericRect.h"

#include <QWidget>

#include <string>

// Where a tip of the text extent goes for a point: above it, moved left to stay
// on a screen of the given width, 5 wider and 4 higher than the text.
QSRect PlaceTip(const QSPoint& point, const QSSize& textExtent, int screenWidth);

// Never takes the focus; hides itself when a modal dialog opens.
class QWTipWindow : public QWidget {
public:
    explicit QWTipWindow(QWidget* owner);
    ~QWTipWindow() override;

    void SetText(const std::string& text);
    std::string GetText() const;
    // The extent of the text in the tip's font.
    QSSize MeasureText() const;
    // Places the window by PlaceTip and shows it without activating it.
    void ShowNear(const QSPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
