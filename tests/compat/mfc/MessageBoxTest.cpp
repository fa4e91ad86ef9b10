// The message box: buttons, icon, caption and the answer of each button and of Escape.
#include "MessageBox.h"
#include "MfcConstants.h"
#include "ModalDriver.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::OnNextModal;

namespace {

// The result is null when the box lacks that standard button, and the choice of the expected
// default button below relies on this.
QAbstractButton* Button(QMessageBox& box, QMessageBox::StandardButton which) { return box.button(which); }

TEST(MessageBox, EachButtonAnswersItsId)
{
    struct Row {
        const char* name;
        std::uint32_t style;
        QMessageBox::StandardButton press;
        int want;
        int buttonCount;
        QMessageBox::Icon icon;
    };
    // Each row gives a style and the button to press, then the expected answer, button count and
    // icon. A style without an icon flag must give NoIcon, as the second Yes/No row shows.
    const Row rows[] = {
        {"OK", mfc::MB_OK | mfc::MB_ICONHAND, QMessageBox::Ok, mfc::IDOK, 1, QMessageBox::Critical},
        {"OK/Cancel: Cancel", mfc::MB_OKCANCEL | mfc::MB_ICONASTERISK, QMessageBox::Cancel, mfc::IDCANCEL, 2,
         QMessageBox::Information},
        {"Yes/No: Yes", mfc::MB_YESNO | mfc::MB_ICONQUESTION, QMessageBox::Yes, mfc::IDYES, 2, QMessageBox::Question},
        {"Yes/No: No", mfc::MB_YESNO, QMessageBox::No, mfc::IDNO, 2, QMessageBox::NoIcon},
        {"Yes/No/Cancel: No", mfc::MB_YESNOCANCEL | mfc::MB_ICONEXCLAMATION, QMessageBox::No, mfc::IDNO, 3,
         QMessageBox::Warning},
        {"unknown type is OK only", 0x7, QMessageBox::Ok, mfc::IDOK, 1, QMessageBox::NoIcon},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The handler is registered before the box is opened, because MessageBox returns only once
        // the box has been answered. The answer therefore has to come from inside the handler.
        OnNextModal([&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            EXPECT_EQ(box.windowTitle(), "Tavrin AV");
            // The caller passes the Windows-1252 quotes 0x93 and 0x94, and the box must show them
            // as U+201C and U+201D, here written in UTF-8. The line break stays. When changing the
            // text, mind that a letter from a to f directly after a \x escape would be read as
            // part of it.
            EXPECT_EQ(box.text(), QString::fromUtf8("Line \xe2\x80\x9cone\xe2\x80\x9d\ntwo"));
            EXPECT_EQ(box.buttons().size(), r.buttonCount);
            EXPECT_EQ(box.icon(), r.icon);
            // The affirmative button is the default: OK where there is one, otherwise Yes. For
            // MB_YESNO the first lookup gives null, so Yes is expected.
            QAbstractButton* first = Button(box, QMessageBox::Ok) ? Button(box, QMessageBox::Ok)
                                                                  : Button(box, QMessageBox::Yes);
            EXPECT_EQ(box.defaultButton(), first);
            // This click closes the box and produces the return value checked below. Without it
            // the call would go on waiting.
            QTest::mouseClick(Button(box, r.press), Qt::LeftButton);
        });
        EXPECT_EQ(mfc::MessageBox(nullptr, "Line \x93one\x94\ntwo", "Tavrin AV", r.style), r.want);
    }
}

// An alert can carry what the writer typed (a Replace All of a page-long
// replacement): the box stays on the screen with its buttons, the text cut.
TEST(MessageBox, ATextTallerThanTheScreenIsCutAndTheButtonsStayOnIt)
{
    std::string words;
    // Each pass adds 12 characters, so the loop stops after 875 passes at exactly 10500.
    while (words.size() < 10500)
        words += "replacement ";
    // The three texts grow tall in different ways: by wrapping between words, by one word with no
    // place to break, and by 400 short lines. The last has only 2000 characters, so a limit on
    // length tuned to the other two might not catch it.
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"words", "Could not replace \"" + words + "\"."},
        {"one long word", std::string(10500, 'x')},
        {"lines", [] {
             std::string lines;
             for (int i = 0; i < 400; ++i)
                 lines += "line\n";
             return lines;
         }()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The expectations in the handler count only if it runs, so the flag is checked after the
        // call.
        bool shown = false;
        OnNextModal([&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            shown = true;
            const QRect screen = box.screen()->availableGeometry();
            EXPECT_LE(box.height(), screen.height());
            QAbstractButton* ok = Button(box, QMessageBox::Ok);
            // The button's own position is relative to its parent, while the screen rectangle is
            // in global coordinates. The corner is mapped first so that the two can be compared.
            const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            EXPECT_TRUE(screen.contains(button)) << "OK at " << button.y() << ", screen " << screen.height();
            EXPECT_TRUE(box.text().endsWith(QStringLiteral("...")));
            // Without its three dots the shown text must be an unchanged beginning of the
            // original, so cutting may drop only the end.
            EXPECT_TRUE(QString::fromStdString(r.text).startsWith(box.text().chopped(3)));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(mfc::MessageBox(nullptr, r.text, "Tavrin AV", mfc::MB_OK), mfc::IDOK);
        EXPECT_TRUE(shown);
    }
}

TEST(MessageBox, EscapeAnswersCancelOrOKAndLeavesYesNoOpen)
{
    struct Row {
        const char* name;
        std::uint32_t style;
        int want;
    };
    const Row rows[] = {
        {"OK only: OK", mfc::MB_OK, mfc::IDOK},
        {"OK/Cancel: Cancel", mfc::MB_OKCANCEL, mfc::IDCANCEL},
        {"Yes/No/Cancel: Cancel", mfc::MB_YESNOCANCEL, mfc::IDCANCEL},
        {"Yes/No: ignored, then Yes", mfc::MB_YESNO, mfc::IDYES},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        OnNextModal([&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            // Both ways of dismissing the box are tried. In the first three rows Escape should
            // already have answered. With Yes/No neither may close the box, so it is still visible
            // and the click on Yes gives IDYES. Had Escape or close() ended it, no click would
            // follow and the answer would have to come from the dismissal.
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            if (box.isVisible())
                QTest::mouseClick(Button(box, QMessageBox::Yes), Qt::LeftButton);
        });
        EXPECT_EQ(mfc::MessageBox(nullptr, "text", "Tavrin AV", r.style), r.want);
    }
}

} // namespace
