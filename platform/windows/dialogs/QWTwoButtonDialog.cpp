// The two-button alert.
#include "QWTwoButtonDialog.h"

#include "Cp1252.h"
#include "MfcConstants.h"
#include "QSAVConstants.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// A button as wide as its label (as shown, without the mnemonic mark) plus the padding.
QPushButton* MakeButton(QDialog& window, const std::string& label)
{
    auto* button = new QPushButton(cp1252::ToQString(label), &window);
    QString shown = button->text();
    // The mark is not drawn as a character, so "&Yes" is measured as "Yes".
    shown.remove(QLatin1Char('&'));
    const int width = QFontMetrics(button->font()).horizontalAdvance(shown);
    // A label 40 pixels wide gives a button of 56 by 25. The fixed size also keeps the layout from
    // stretching it.
    button->setFixedSize(width + QWTwoButtonDialog::kButtonPadding, QWTwoButtonDialog::kButtonHeight);
    return button;
}

} // namespace

QWTwoButtonDialog::QWTwoButtonDialog(const std::string& text, const std::string& firstLabel,
                                     const std::string& secondLabel)
    : mText(text), mFirstLabel(firstLabel), mSecondLabel(secondLabel)
{
    SetWindowText(kAVApplicationName);
}

QWTwoButtonDialog::~QWTwoButtonDialog() { DestroyWindow(); }

void QWTwoButtonDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QGridLayout(&window);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // The picture stands in the top left corner, as the question icon of a message box.
    auto* picture = new QLabel(&window);
    const int iconSize = window.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    picture->setPixmap(window.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize, iconSize));
    auto* text = new QLabel(&window);
    text->setWordWrap(true);
    // By default a QLabel guesses the format, and a text containing tags would be shown as markup.
    text->setTextFormat(Qt::PlainText);
    // Keeps the picture at the top when the text wraps onto several lines and the row grows
    // taller.
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    // The stretch takes up the spare width and pushes both buttons to the right.
    buttons->addStretch();
    QPushButton* first = MakeButton(window, mFirstLabel);
    QPushButton* second = MakeButton(window, mSecondLabel);
    buttons->addWidget(first);
    buttons->addWidget(second);
    // Row 1, column 0, one row high and two columns wide: the buttons run under both the picture
    // and the text.
    layout->addLayout(buttons, 1, 0, 1, 2);
    AddControl(kPicture, picture);
    AddControl(kText, text);
    // With the standard ids the buttons need no command handling in this class; the base dialog
    // answers them.
    AddControl(mfc::IDOK, first);
    AddControl(mfc::IDCANCEL, second);
}

bool QWTwoButtonDialog::OnInitDialog()
{
    SetDlgItemText(kText, mText);
    GetDlgItem(mfc::IDOK)->setFocus();
    return true;
}
