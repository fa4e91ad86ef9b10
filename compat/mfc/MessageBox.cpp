// The message box on QMessageBox, with the buttons, icon and Escape rules of the Windows one.
#include "MessageBox.h"

#include "Cp1252.h"
#include "MainWindow.h"
#include "MfcConstants.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace mfc {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<ButtonSpec> ButtonsOf(std::uint32_t style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(std::uint32_t style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box without an escape button keeps Escape and the close box from ending it.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool escapes = true;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!escapes && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!escapes) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

} // namespace

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t style)
{
    if (!HasWidgetApplication())
        return 0;
    Box box(IconOf(style), cp1252::ToQString(caption), cp1252::ToQString(text), QMessageBox::NoButton,
                    GetSafeOwner(owner));
    const std::vector<ButtonSpec> specs = ButtonsOf(style);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const ButtonSpec& spec : specs)
        buttons.emplace_back(box.addButton(spec.button), spec.id);
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
    // Qt would let Escape answer No; Windows leaves a Yes/No box open.
    QAbstractButton* escape = nullptr;
    for (const auto& [button, id] : buttons) {
        if (id == IDCANCEL || (buttons.size() == 1 && id == IDOK))
            escape = button;
    }
    box.setEscapeButton(escape);
    box.escapes = escape != nullptr;
    box.exec();
    for (const auto& [button, id] : buttons) {
        if (box.clickedButton() == button)
            return id;
    }
    return 0;
}

} // namespace mfc
