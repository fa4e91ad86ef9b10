// The two-button form of an alert: the text, a question picture and two buttons with the caller's labels.
#pragma once

#include "Dialog.h"

#include <string>

// The first button ends the dialog with IDOK, the second (and Escape) with
// IDCANCEL. Each button is 16 pixels wider than its label, 25 high; they stand
// 8 pixels apart at the bottom right, 12 pixels in from the corner.
class QWTwoButtonDialog : public mfc::Dialog {
public:
    enum : int { kText = 6507, kPicture = 6019 };

    QWTwoButtonDialog(const std::string& text, const std::string& firstLabel, const std::string& secondLabel);
    ~QWTwoButtonDialog() override;

    static constexpr int kButtonPadding = 16;
    static constexpr int kButtonHeight = 25;
    static constexpr int kButtonGap = 8;
    static constexpr int kMargin = 12;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;

private:
    std::string mText;
    std::string mFirstLabel;
    std::string mSecondLabel;
};
