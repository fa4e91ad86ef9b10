// Mnemonics: the letter a text marks, and the labels of a window that show their mark as a literal "&".
// Header only, for test executables that link the widget application.
#pragma once

#include <QChar>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace testsupport {

// The letter after a single "&" ("&&" is a plain ampersand), in lower case; none without one.
inline QChar MnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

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
