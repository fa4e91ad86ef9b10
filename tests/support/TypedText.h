// Typing any text into a widget as key events carrying it, letters outside ASCII included (QTest's key clicks take ASCII only).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace testsupport {

// One press and release for each character the writer sees (a letter with its marks, an emoji with its modifiers).
inline void TypeText(QWidget& widget, const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype begin = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QString typed = text.mid(begin, end - begin);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(&widget, &release);
        begin = end;
    }
}

} // namespace testsupport
