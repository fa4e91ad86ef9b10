// Finds the labels of a window that show their mnemonic mark as a literal "&".
// Header only, for test executables that link the widget application.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

namespace testsupport {

// A label underlines its mnemonic only when it has a buddy to focus; without one
// Qt draws the "&" itself. "&&" is a plain ampersand and needs no buddy.
inline std::vector<std::string> LabelsShowingAmpersands(const QWidget& window)
{
    std::vector<std::string> found;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = QString(label->text()).replace(QStringLiteral("&&"), QString());
        if (text.contains(QLatin1Char('&')) && !label->buddy())
            found.push_back(label->text().toStdString());
    }
    return found;
}

} // namespace testsupport
