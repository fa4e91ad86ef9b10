// The message box on QMessageBox, with the buttons, icon and Escape rules of the Windows one.
#include "MessageBox.h"

#include "HeldKeys.h"
#include "MainWindow.h"
#include "MfcConstants.h"
#include "PathText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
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

// Room the alert's title bar, margins and button row take beside the text.
constexpr int kAlertChromeHeight = 160;
// The icon and margins beside the text.
constexpr int kAlertChromeWidth = 120;
// No alert's text box is narrower or lower than this, on any screen.
constexpr int kLeastTextWidth = 200;
constexpr int kLeastTextHeight = 80;
// How far back from the cut a blank is looked for.
constexpr int kBlankSearch = 40;

QRect AvailableScreen(const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The height of the text wrapped at the width: at blanks, or anywhere where a
// word is wider than a line (as the message box then wraps), whichever needs more.
int WrappedHeight(const QFontMetrics& metrics, const QString& text, int width)
{
    const QRect bounds(0, 0, width, 1 << 24);
    return std::max(metrics.boundingRect(bounds, Qt::TextWordWrap, text).height(),
                    metrics.boundingRect(bounds, Qt::TextWrapAnywhere, text).height());
}

// The width and height a message text may take in an alert on the screen of
// the owner (the primary screen when none): the alert's frame, icon and
// buttons take the rest.
int MessageTextWidth(const QWidget* owner)
{
    // The message box wraps its text at half the screen, 500 pixels at most.
    return std::max(kLeastTextWidth, std::min(AvailableScreen(owner).width() / 2, 500) - kAlertChromeWidth);
}

int MessageTextHeight(const QWidget* owner)
{
    return std::max(kLeastTextHeight, AvailableScreen(owner).height() - kAlertChromeHeight);
}

// The text as it fits lines of the width, wrapped, in the height: whole when
// it fits, else cut (at a blank near the cut when there is one) and ended by
// "...". An alert's text can be as long as what the writer typed.
QString FitMessageText(const QString& text, const QFont& font, int width, int height)
{
    const QFontMetrics metrics(font);
    if (WrappedHeight(metrics, text, width) <= height)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // The longest beginning that fits with the ellipsis.
    qsizetype fits = 0;
    qsizetype over = text.size();
    while (over - fits > 1) {
        const qsizetype middle = fits + (over - fits) / 2;
        if (WrappedHeight(metrics, text.left(middle) + ellipsis, width) <= height)
            fits = middle;
        else
            over = middle;
    }
    qsizetype cut = fits;
    for (qsizetype i = fits; i > 0 && i > fits - kBlankSearch; --i) {
        if (text.at(i - 1).isSpace()) {
            cut = i - 1;
            break;
        }
    }
    while (cut > 0 && text.at(cut - 1).isSpace())
        --cut;
    return text.left(cut) + ellipsis;
}

// The messages kept while GatheredMessages live.
struct Gathering {
    int depth = 0;
    std::vector<std::string> texts;
    std::string caption;
    std::uint32_t icon = 0;
};

Gathering& Gathered()
{
    static Gathering gathering;
    return gathering;
}

// Stop over warning over information over none.
int Gravity(std::uint32_t icon)
{
    switch (icon) {
    case MB_ICONHAND: return 3;
    case MB_ICONEXCLAMATION: return 2;
    case MB_ICONASTERISK: return 1;
    default: return 0;
    }
}

} // namespace

GatheredMessages::GatheredMessages() { ++Gathered().depth; }

GatheredMessages::~GatheredMessages()
{
    Gathering& gathering = Gathered();
    if (--gathering.depth > 0 || gathering.texts.empty())
        return;
    std::string text;
    for (const std::string& kept : gathering.texts)
        text += (text.empty() ? "" : "\n\n") + kept;
    const std::string caption = std::move(gathering.caption);
    const std::uint32_t icon = gathering.icon;
    gathering = Gathering();
    MessageBox(nullptr, text, caption, MB_OK | icon);
}

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t style)
{
    if (!HasWidgetApplication())
        return 0;
    if (Gathering& gathering = Gathered(); gathering.depth > 0 && (style & MB_TYPEMASK) == MB_OK) {
        if (gathering.texts.empty())
            gathering.caption = caption;
        gathering.texts.push_back(text);
        if (Gravity(style & MB_ICONMASK) > Gravity(gathering.icon))
            gathering.icon = style & MB_ICONMASK;
        return IDOK;
    }
    QWidget* parent = GetSafeOwner(owner);
    const QString shown = FitMessageText(kernel::TextToQString(text), QApplication::font("QMessageBoxLabel"),
                                         MessageTextWidth(parent), MessageTextHeight(parent));
    Box box(IconOf(style), kernel::TextToQString(caption), shown, QMessageBox::NoButton, parent);
    // A file name in the text is shown as it is spelt, tags and all.
    box.setTextFormat(Qt::PlainText);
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
    // Shown once a paste is done, still inside its wait: the box answers the keys typed into it.
    const user::KeysToModalWindow keys;
    box.exec();
    for (const auto& [button, id] : buttons) {
        if (box.clickedButton() == button)
            return id;
    }
    return 0;
}

} // namespace mfc
