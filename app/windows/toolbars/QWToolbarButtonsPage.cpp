// The Buttons page: categories, the picture grid of a category's buttons, descriptions and drags out of the grid.
#include "QWToolbarButtonsPage.h"

#include "Cp1252.h"
#include "DataExchange.h"
#include "ImageList.h"
#include "QSStringResource.h"
#include "QWToolbarMgr.h"
#include "QWToolbarResources.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Fills a sorted category list from the manager's catalogue, draws the chosen category's pictures
// in a grid and lets a picture be dragged out. The grid widget forwards its paint and mouse events
// to the page, which maps points to buttons with the same column arithmetic it paints with. A
// press shows a description, a move with the left button down starts a drag through the manager,
// and a release drops the button or cancels. The page's drag flag, its drag image and the
// manager's drag must start and end together.
constexpr std::int32_t kSeparatorCategoryString = 65001;
constexpr std::int32_t kUnusedCategoryString = 65002;
constexpr gdi::Point kDragHotSpot{-15, -15};
// Rows of pictures are this much taller than the pictures.
constexpr int kRowGap = 2;

gdi::Point ToPoint(const QPoint& p) { return {p.x(), p.y()}; }

} // namespace

// The area the buttons are drawn in; it reports the mouse to the page.
class QWToolbarButtonsPage::ButtonArea : public QWidget {
public:
    ButtonArea(QWToolbarButtonsPage& page, QWidget* parent) : QWidget(parent), mPage(page)
    {
        setMinimumSize(200, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        mPage.PaintArea(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            mPage.OnAreaPress(ToPoint(event->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A move event names no button of its own, so the held buttons are tested. Mouse tracking
        // is left off, so moves arrive while a button is down or the area has the mouse grabbed.
        mPage.OnAreaMove(ToPoint(event->position().toPoint()), ToPoint(event->globalPosition().toPoint()),
                         (event->buttons() & Qt::LeftButton) != 0);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            mPage.OnAreaRelease(ToPoint(event->globalPosition().toPoint()));
    }

private:
    QWToolbarButtonsPage& mPage;
};

QWToolbarButtonsPage::QWToolbarButtonsPage(QWToolbarMgr& manager) : QWPropertyPage(6008, "Buttons"), mManager(manager)
{
    MapNotify(kCategoryList, mfc::Notify::SelectionChanged, [this] { OnSelectCategory(); });
}

QWToolbarButtonsPage::~QWToolbarButtonsPage() = default;

void QWToolbarButtonsPage::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* list = new QListWidget(&window);
    // Sorting makes the list order differ from the catalogue order, so rows must be matched by
    // their text and not by catalogue position.
    list->setSortingEnabled(true);
    auto* area = new ButtonArea(*this, &window);
    auto* description = new QLabel(&window);
    description->setWordWrap(true);
    // A label shows its mnemonic, and not a literal "&", only with a buddy to focus.
    auto* categoriesLabel = new QLabel(QStringLiteral("&Categories:"), &window);
    categoriesLabel->setBuddy(list);
    auto* buttonsLabel = new QLabel(QStringLiteral("&Buttons:"), &window);
    buttonsLabel->setBuddy(area);
    grid->addWidget(categoriesLabel, 0, 0);
    grid->addWidget(list, 1, 0);
    grid->addWidget(buttonsLabel, 0, 1);
    grid->addWidget(area, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description:"), &window), 2, 0, 1, 2);
    grid->addWidget(description, 3, 0, 1, 2);
    // These ids are the ones the rest of the page uses to look the widgets up.
    AddControl(kCategoryList, list);
    AddControl(kButtonArea, area);
    AddControl(kDescription, description);
}

bool QWToolbarButtonsPage::OnInitDialog()
{
    auto* list = GetItem<QListWidget>(kCategoryList);
    const std::string separator = GetNumberedText(kSeparatorCategoryString, "Separator");
    const std::string unused = GetNumberedText(kUnusedCategoryString, "Unused");
    std::vector<std::string> added;
    for (const QWToolbarButton& button : mManager.GetCatalogue()) {
        const std::string& category = button.category;
        // The separator and unused categories are not offered, and a category shared by several
        // buttons is added once, at its first button.
        if (category == separator || category == unused ||
            std::find(added.begin(), added.end(), category) != added.end())
            continue;
        added.push_back(category);
        list->addItem(cp1252::ToQString(category));
    }
    mDescription = "Select a category, then click a button to see its description.\nDrag the button to any toolbar.";
    if (list->count() > 0) {
        list->setCurrentRow(0);
        // The category is read back from row 0 because sorting may have put another one there than
        // the first added.
        mCategory = cp1252::FromQString(list->item(0)->text());
    }
    UpdateData(false);
    return true;
}

void QWToolbarButtonsPage::DoDataExchange(mfc::DataExchange& dx) { mfc::DDX_Text(dx, kDescription, mDescription); }

void QWToolbarButtonsPage::OnDestroy()
{
    // Ending the drag first keeps the manager from being left in a drag whose page has gone.
    EndButtonDrag();
    QWPropertyPage::OnDestroy();
}

std::vector<std::string> QWToolbarButtonsPage::GetCategories() const
{
    std::vector<std::string> categories;
    if (const auto* list = GetItem<QListWidget>(kCategoryList)) {
        for (int i = 0; i < list->count(); ++i)
            categories.push_back(cp1252::FromQString(list->item(i)->text()));
    }
    return categories;
}

// Catalogue order is kept here, and both ButtonAt and PaintArea count through this list, so the
// nth picture drawn is the nth button found.
std::vector<QWToolbarButton> QWToolbarButtonsPage::CategoryButtons() const
{
    std::vector<QWToolbarButton> buttons;
    for (const QWToolbarButton& button : mManager.GetCatalogue()) {
        if (button.category == mCategory)
            buttons.push_back(button);
    }
    return buttons;
}

int QWToolbarButtonsPage::Columns() const
{
    const QWidget* area = GetDlgItem(kButtonArea);
    const int imageWidth = mManager.GetImageList().GetImageWidth();
    // Only whole columns count: a 200 wide area with 16 wide pictures has 12. The minimum of 1
    // keeps PaintArea from dividing by zero when the area is narrower than one picture.
    return area ? std::max(area->width() / imageWidth, 1) : 1;
}

QWToolbarButton QWToolbarButtonsPage::ButtonAt(const gdi::Point& point) const
{
    const mfc::ImageList& images = mManager.GetImageList();
    const int columns = Columns();
    // Negative points need their own test, since -5 / 16 truncates to 0. The strip right of the
    // last whole column is no button either; without that test, x = 195 with 12 columns of 16
    // would pick the first button of the next row.
    if (point.x < 0 || point.y < 0 || point.x / images.GetImageWidth() >= columns)
        return {};
    // With 16 by 16 pictures and 12 columns, the point (40, 20) is row 20 / 18 = 1 and column 40 /
    // 16 = 2, so index 14. The gap under a picture belongs to that picture.
    const int index = point.y / (images.GetImageHeight() + kRowGap) * columns + point.x / images.GetImageWidth();
    const std::vector<QWToolbarButton> buttons = CategoryButtons();
    return index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)] : QWToolbarButton();
}

void QWToolbarButtonsPage::PaintArea(QPainter& painter) const
{
    const mfc::ImageList& images = mManager.GetImageList();
    const int columns = Columns();
    int n = 0;
    for (const QWToolbarButton& button : CategoryButtons()) {
        // This is the reverse of ButtonAt: with 16 by 16 pictures and 12 columns, button 14 is
        // drawn at (32, 18). A change to the spacing must be made in both.
        const int x = n % columns * images.GetImageWidth();
        const int y = n / columns * (images.GetImageHeight() + kRowGap);
        painter.drawPixmap(x, y, images.GetPixmap(button.imageIndex));
        ++n;
    }
}

void QWToolbarButtonsPage::OnSelectCategory()
{
    const auto* list = GetItem<QListWidget>(kCategoryList);
    if (!list || !list->currentItem())
        return;
    mCategory = cp1252::FromQString(list->currentItem()->text());
    if (QWidget* area = GetDlgItem(kButtonArea))
        area->update();
    // The description member is not changed by a new category, so the last text stays until a
    // button is pressed.
    UpdateData(false);
}

void QWToolbarButtonsPage::OnAreaPress(const gdi::Point& point)
{
    const QWToolbarButton button = ButtonAt(point);
    if (button.IsNone())
        return;
    // A command without a prompt leaves the previous description standing.
    if (const std::string prompt = GetCommandPrompt(button.commandId); !prompt.empty())
        mDescription = prompt;
    UpdateData(false);
}

void QWToolbarButtonsPage::OnAreaMove(const gdi::Point& point, const gdi::Point& screenPoint, bool leftDown)
{
    // Once a drag runs, moves just carry the image and the insert marks along; the button under
    // the pointer no longer matters.
    if (mDragging) {
        mDragImage.Move(screenPoint);
        mManager.UpdateInsertMarks(screenPoint);
        return;
    }
    const QWToolbarButton button = ButtonAt(point);
    // The button is looked up where the pointer is now, not where it was pressed, so a press on an
    // empty spot that moves onto a picture drags that picture.
    if (!leftDown || mManager.IsDragging() || button.IsNone())
        return;
    mDragging = true;
    mManager.BeginDrag(nullptr, button);
    mDragImage.Begin(mManager.GetImageList(), mManager.FindImageIndex(button), kDragHotSpot, screenPoint);
    // The pointer leaves this widget on its way to a toolbar; the grab keeps the moves and the
    // release coming here.
    if (QWidget* area = GetDlgItem(kButtonArea))
        area->grabMouse();
}

void QWToolbarButtonsPage::OnAreaRelease(const gdi::Point& screenPoint)
{
    if (!mDragging)
        return;
    mDragImage.End();
    // A release over the sheet itself cancels the drag.
    const QWidget* sheet = GetWindow() ? GetWindow()->window() : nullptr;
    // The frame geometry of the top-level window is in screen coordinates and includes its title
    // bar, so a release there cancels too.
    const bool overSheet = sheet && sheet->frameGeometry().contains(screenPoint.x, screenPoint.y);
    // The drop must come before EndButtonDrag, which ends the manager's drag.
    if (!overSheet)
        mManager.DropAt(screenPoint, true);
    EndButtonDrag();
}

void QWToolbarButtonsPage::EndButtonDrag()
{
    // This makes the call harmless when no drag runs, as when the page is destroyed; clearing the
    // flag first also stops a nested call at this test.
    if (!mDragging)
        return;
    mDragging = false;
    mDragImage.End();
    mManager.EndDrag();
    // The grab is released just when the area holds it, so another widget's grab is left alone.
    if (QWidget* area = GetDlgItem(kButtonArea); area && QWidget::mouseGrabber() == area)
        area->releaseMouse();
}
