// The Keyboard Shortcuts window and the picture it shows.
#include "QWAVShortcutsWindow.h"

#include "Cp1252.h"
#include "MenuResource.h"
#include "PopupMenu.h"
#include "QSAVAppPrefs.h"
#include "QWToolbarResources.h"

#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>

#include <algorithm>

namespace {

constexpr char kTitle[] = "Keyboard Shortcuts";
constexpr int kMargin = 12;
constexpr int kColumnGap = 24;
// The menu bar's menus: with a document window open, and without.
constexpr int kDocumentMenu = 129;
constexpr int kFrameMenu = 128;

// "&Open...\tCtrl+O" gives "Open...": no mnemonic marks ("&&" is one "&") and no key text.
std::string MenuName(const std::string& text)
{
    std::string name;
    const std::string shown = text.substr(0, text.find('\t'));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&' && i + 1 < shown.size())
            ++i;
        name += shown[i];
    }
    return name;
}

// Items of a submenu are named after it too ("New Scene: Video Description"), so
// that they differ from the same items of the menu above it.
void CollectMenuNames(const std::vector<mfc::MenuItem>& items, const std::string& prefix, bool inMenuBar,
                      std::map<std::int32_t, std::string>& names)
{
    for (const mfc::MenuItem& item : items) {
        if (!item.subItems.empty())
            CollectMenuNames(item.subItems, inMenuBar ? prefix : prefix + MenuName(item.text) + ": ", false, names);
        else if (!item.separator && item.id != 0)
            names.emplace(item.id, prefix + MenuName(item.text));
    }
}

std::map<std::int32_t, std::string> LoadMenuNames()
{
    std::map<std::int32_t, std::string> names;
    const std::map<int, std::vector<mfc::MenuItem>> menus = LoadMenuResources();
    // The document menu first: it has the most commands; the frame's own fills
    // in. The right-click menus hold the same commands under other submenus
    // and would name them after those.
    for (const int id : {kDocumentMenu, kFrameMenu}) {
        if (const auto menu = menus.find(id); menu != menus.end())
            CollectMenuNames(menu->second, "", true, names);
    }
    return names;
}

std::string CommandName(std::int32_t id, const std::map<std::int32_t, std::string>& menuNames,
                        const std::map<std::int32_t, std::string>& commandStrings)
{
    if (const auto menu = menuNames.find(id); menu != menuNames.end() && !menu->second.empty())
        return menu->second;
    if (const auto text = commandStrings.find(id); text != commandStrings.end()) {
        const std::size_t lineBreak = text->second.rfind('\n');
        const std::string tooltip = lineBreak == std::string::npos ? text->second : text->second.substr(lineBreak + 1);
        if (!tooltip.empty())
            return tooltip;
    }
    return "Command " + std::to_string(id);
}

QImage DrawShortcutsPicture(const std::vector<QWAVShortcutLine>& lines)
{
    QFont font(QStringLiteral("Sans Serif"), 10);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    const QFontMetrics boldMetrics(bold);
    int nameWidth = boldMetrics.horizontalAdvance(QString::fromLatin1(kTitle));
    int keysWidth = 0;
    std::vector<std::pair<QString, QString>> texts;
    for (const QWAVShortcutLine& line : lines) {
        QStringList keys;
        for (const std::string& key : line.keys)
            keys << cp1252::ToQString(key);
        texts.emplace_back(cp1252::ToQString(line.name), keys.join(QStringLiteral(", ")));
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(texts.back().first));
        keysWidth = std::max(keysWidth, metrics.horizontalAdvance(texts.back().second));
    }
    const int lineHeight = metrics.height() + 2;
    const int titleHeight = boldMetrics.height() + lineHeight / 2;
    QImage picture(2 * kMargin + nameWidth + kColumnGap + keysWidth,
                   2 * kMargin + titleHeight + lineHeight * static_cast<int>(texts.size()), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setFont(bold);
    painter.drawText(kMargin, kMargin + boldMetrics.ascent(), QString::fromLatin1(kTitle));
    painter.setFont(font);
    int y = kMargin + titleHeight;
    for (std::size_t i = 0; i < texts.size(); ++i, y += lineHeight) {
        if (i % 2 == 1)
            painter.fillRect(kMargin / 2, y, picture.width() - kMargin, lineHeight, QColor(240, 240, 240));
        painter.drawText(kMargin, y + 1 + metrics.ascent(), texts[i].first);
        painter.drawText(kMargin + nameWidth + kColumnGap, y + 1 + metrics.ascent(), texts[i].second);
    }
    return picture;
}

} // namespace

std::vector<QWAVShortcutLine> ListShortcuts(const std::vector<mfc::Accel>& accelerators,
                                            const std::map<std::int32_t, std::string>& menuNames,
                                            const std::map<std::int32_t, std::string>& commandStrings)
{
    std::vector<QWAVShortcutLine> lines;
    std::map<std::int32_t, std::size_t> lineOfCommand;
    for (const mfc::Accel& accel : accelerators) {
        const std::string key = mfc::GetAccelText(accel);
        if (key.empty())
            continue;
        const auto [it, added] = lineOfCommand.emplace(accel.cmd, lines.size());
        if (added)
            lines.push_back({CommandName(accel.cmd, menuNames, commandStrings), {}});
        lines[it->second].keys.push_back(key);
    }
    return lines;
}

const QImage& GetShortcutsPicture()
{
    static const QImage picture =
        DrawShortcutsPicture(ListShortcuts(LoadDefaultAccelerators(), LoadMenuNames(), LoadCommandStrings()));
    return picture;
}

QWAVShortcutsWindow::QWAVShortcutsWindow(const QImage& picture, QSAVAppPrefs* prefs, QWidget* parent)
    : QDialog(parent), mPicture(picture), mPrefs(prefs)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(false);
    // Shown, it took the keys without a sign, and they were lost to the
    // picture until Escape. It asks for no activation when it shows (where
    // the window system activates a window once it is mapped, X11 without a
    // window manager, one asked for would come after the frame's) and takes
    // none when clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(mPicture.size());
}

QWAVShortcutsWindow::~QWAVShortcutsWindow() = default;

void QWAVShortcutsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing, not only the first: a window closed and shown again is open at the next start.
    if (mPrefs)
        mPrefs->SetShortcutsVisible(true);
}

void QWAVShortcutsWindow::done(int result)
{
    if (mPrefs)
        mPrefs->SetShortcutsVisible(false);
    QDialog::done(result);
}

void QWAVShortcutsWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    StoreLocation();
}

void QWAVShortcutsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    StoreLocation();
    update();
}

void QWAVShortcutsWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), mPicture);
}

void QWAVShortcutsWindow::StoreLocation()
{
    if (mPrefs && isVisible())
        mPrefs->SetShortcutsWindowLocation(QSRect(x(), y(), width(), height()));
}

void ShowShortcutsWindow(std::unique_ptr<QWAVShortcutsWindow>& window, QSAVAppPrefs* prefs, QWidget* parent)
{
    if (!window) {
        const QImage& picture = GetShortcutsPicture();
        if (picture.isNull())
            return;
        const QSRect stored = prefs ? prefs->GetShortcutsWindowLocation() : QSRect();
        window = std::make_unique<QWAVShortcutsWindow>(picture, prefs, parent);
        if (!stored.IsEmpty()) {
            window->move(stored.left, stored.top);
            window->resize(stored.width, stored.height);
        } else if (parent) {
            // First shown: in the top right corner of the frame's inside,
            // below its menu bar, not over the middle where the script is.
            QRect inside = parent->rect();
            if (const auto* frame = qobject_cast<const QMainWindow*>(parent); frame && frame->menuWidget())
                inside.setTop(frame->menuWidget()->geometry().bottom() + 1);
            const QPoint corner = parent->mapToGlobal(inside.topRight());
            window->move(corner.x() + 1 - window->width(), corner.y());
        }
    }
    window->show();
    window->raise();
}
