// A question with three buttons; the answer is the number of the button (Escape counts as the second).
#pragma once

#include "Dialog.h"

#include <string>

class QWThreeButtonDialog : public mfc::Dialog {
public:
    enum : int { kText = 6507, kFirstButton = 6508, kSecondButton = 6510, kThirdButton = 6509 };

    // An empty caption shows the program's name.
    QWThreeButtonDialog(const std::string& caption, const std::string& text, const std::string& first,
                        const std::string& second, const std::string& third);
    ~QWThreeButtonDialog() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, mfc::Notify notify) override;

private:
    std::string mText;
    std::string mLabels[3];
};
