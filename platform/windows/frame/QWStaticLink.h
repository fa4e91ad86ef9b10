// A static text control that behaves as a hyperlink: underlined, coloured by state, opening its address when clicked.
#pragma once

#include <QLabel>

#include <string>

// The address is the target when one is set, else the control's own text.
// Blue before the first visit, purple after, teal under the mouse. Only web
// and mail addresses are opened; a click that opens nothing beeps.
class QWStaticLink : public QLabel {
public:
    explicit QWStaticLink(QWidget* parent = nullptr);
    ~QWStaticLink() override;

    void SetTarget(const std::string& target) { mTarget = target; }
    // The address a click opens.
    std::string GetTarget() const;
    bool IsVisited() const { return mVisited; }
    // Opens the address; what a click does.
    void Activate();
    // The text colour for the current state.
    QColor CurrentColor() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ApplyColor();

    std::string mTarget;
    bool mVisited = false;
    bool mHovered = false;
};
