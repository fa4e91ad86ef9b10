// The Toolbars page: a check list of the toolbars over the toolbar manager.
#include "QWCustomizeToolbarPage.h"

#include "ControlText.h"
#include "Cp1252.h"
#include "DataExchange.h"
#include "QWToolbarMgr.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Shows the manager's toolbars as a list with check boxes and hands each change to the manager at
// once. The id stored in a row ties it to its toolbar, while the row's text is only for display.
// Member variables mirror the name field and the option boxes, and DoDataExchange moves them to
// and from the controls and, when saving, passes the options on. Code that builds or renames rows
// blocks the list's signals, because a changed item leads to ShowToolbar.
constexpr int kIdRole = Qt::UserRole;

} // namespace

// The handlers are registered by control id, before BuildWindow has made the controls. The option
// values start from the manager, so the first exchange shows its current state.
QWCustomizeToolbarPage::QWCustomizeToolbarPage(QWToolbarMgr& manager)
    : QWPropertyPage(6010, "Toolbars"), mManager(manager),
      mLargeButtons(manager.GetLargeButtons() ? mfc::kChecked : mfc::kUnchecked),
      mShowTooltips(manager.GetShowTooltips() ? mfc::kChecked : mfc::kUnchecked)
{
    MapNotify(kToolbarList, mfc::Notify::SelectionChanged, [this] { OnSelectRow(); });
    MapCommand(kShowTooltips, [this] { UpdateData(true); });
    MapCommand(kLargeButtons, [this] { UpdateData(true); });
    MapCommand(kNewButton, [this] { OnNew(); });
    MapCommand(kDeleteButton, [this] { OnDelete(); });
    MapCommand(kResetButton, [this] { OnReset(); });
    MapNotify(kNameEdit, mfc::Notify::EditChanged, [this] { OnNameEdited(); });
}

QWCustomizeToolbarPage::~QWCustomizeToolbarPage() = default;

void QWCustomizeToolbarPage::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* list = new QListWidget(&window);
    // A label shows its mnemonic, and not a literal "&", only with a buddy to focus.
    auto* listLabel = new QLabel(QStringLiteral("&Toolbars:"), &window);
    listLabel->setBuddy(list);
    grid->addWidget(listLabel, 0, 0);
    // The list spans grid rows 1 to 5 beside the button column, which is why the name label starts
    // at row 6.
    grid->addWidget(list, 1, 0, 5, 1);
    auto* buttons = new QVBoxLayout;
    auto* newButton = new QPushButton(QStringLiteral("&New"), &window);
    auto* deleteButton = new QPushButton(QStringLiteral("&Delete"), &window);
    auto* resetButton = new QPushButton(QStringLiteral("&Reset"), &window);
    for (QPushButton* button : {newButton, deleteButton, resetButton})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    auto* edit = new QLineEdit(&window);
    edit->setMaxLength(static_cast<int>(kMaxToolbarNameLength));
    auto* nameLabel = new QLabel(QStringLiteral("T&oolbar Name:"), &window);
    nameLabel->setBuddy(edit);
    grid->addWidget(nameLabel, 6, 0);
    grid->addWidget(edit, 7, 0);
    auto* tooltips = new QCheckBox(QStringLiteral("&Show tooltips"), &window);
    auto* large = new QCheckBox(QStringLiteral("&Large buttons"), &window);
    auto* oldStyle = new QCheckBox(QStringLiteral("Old style &buttons"), &window);
    grid->addWidget(tooltips, 8, 0);
    grid->addWidget(large, 9, 0);
    grid->addWidget(oldStyle, 10, 0);

    AddControl(kToolbarList, list);
    AddControl(kNameEdit, edit);
    // A toolbar's name is stored and kept apart from the others' as the code
    // page's bytes: a letter it lacks stood as a question mark in both.
    mfc::AcceptOnlyCodePageText(edit);
    AddControl(kNewButton, newButton);
    AddControl(kDeleteButton, deleteButton);
    AddControl(kResetButton, resetButton);
    AddControl(kShowTooltips, tooltips);
    AddControl(kLargeButtons, large);
    AddControl(kOldStyleButtons, oldStyle);
    // Connected directly because the handler needs the changed item. The window is the context
    // object, so the connection ends when the window is destroyed.
    QObject::connect(list, &QListWidget::itemChanged, &window, [this](QListWidgetItem* item) { OnCheckChanged(item); });
}

bool QWCustomizeToolbarPage::OnInitDialog()
{
    // The large buttons box appears only when the manager can switch sizes; the old style box is
    // built but kept hidden.
    ShowDlgItem(kLargeButtons, mManager.SupportsLargeButtons());
    ShowDlgItem(kOldStyleButtons, false);
    FillList();
    return true;
}

bool QWCustomizeToolbarPage::OnSetActive()
{
    // The first activation follows the initialisation, which filled the list already.
    FillList();
    return true;
}

void QWCustomizeToolbarPage::DoDataExchange(mfc::DataExchange& dx)
{
    mfc::DDX_Text(dx, kNameEdit, mName);
    mfc::DDX_Check(dx, kLargeButtons, mLargeButtons);
    mfc::DDX_Check(dx, kShowTooltips, mShowTooltips);
    // A click on either box saves both options, the untouched one with its present value. The name
    // does not go to the manager here; OnNameEdited does that.
    if (dx.IsSaving()) {
        mManager.SetLargeButtons(mLargeButtons == mfc::kChecked);
        mManager.SetShowTooltips(mShowTooltips == mfc::kChecked);
    }
    // Runs in both directions, so a mere reload of the controls also brings the Delete button in
    // line with the selected row.
    UpdateDeleteButton();
}

std::int32_t QWCustomizeToolbarPage::GetSelectedToolbarId() const
{
    const auto* list = GetItem<QListWidget>(kToolbarList);
    const QListWidgetItem* row = list ? list->currentItem() : nullptr;
    return row ? row->data(kIdRole).toInt() : -1;
}

QListWidgetItem* QWCustomizeToolbarPage::AddRow(const std::string& name, std::int32_t id, bool checked)
{
    auto* list = GetItem<QListWidget>(kToolbarList);
    // Passing the list to the constructor appends the row and makes the list its owner. The
    // setters below can raise itemChanged, so callers block the list's signals first.
    auto* row = new QListWidgetItem(cp1252::ToQString(name), list);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(kIdRole, id);
    row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return row;
}

void QWCustomizeToolbarPage::FillList()
{
    auto* list = GetItem<QListWidget>(kToolbarList);
    if (!list)
        return;
    {
        // Without the blocker, setting up the rows would call ShowToolbar while the list is only
        // being filled. The inner scope lifts it before the data exchange.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const auto& toolbar : mManager.GetToolbars())
            AddRow(toolbar->GetName(), toolbar->GetId(), toolbar->IsVisible());
        // The earlier selection is not kept: the first row becomes current. With no toolbars,
        // mName stays as it was.
        if (list->count() > 0) {
            list->setCurrentRow(0);
            mName = cp1252::FromQString(list->item(0)->text());
        }
    }
    UpdateData(false);
}

void QWCustomizeToolbarPage::OnSelectRow()
{
    const auto* list = GetItem<QListWidget>(kToolbarList);
    if (!list || !list->currentItem())
        return;
    mName = cp1252::FromQString(list->currentItem()->text());
    UpdateData(false);
}

void QWCustomizeToolbarPage::OnCheckChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    mManager.ShowToolbar(item->data(kIdRole).toInt(), item->checkState() == Qt::Checked);
}

void QWCustomizeToolbarPage::OnNew()
{
    auto* list = GetItem<QListWidget>(kToolbarList);
    if (!list)
        return;
    const std::string name = mManager.NewToolbarName({});
    const QWToolbar* made = mManager.AddToolbar(name, {}, true, false, true);
    if (!made)
        return;
    QListWidgetItem* row;
    {
        const QSignalBlocker blocker(list);
        // Name and id are read back from the toolbar made, because its SetName passes the name
        // through the manager and may store a different one.
        row = AddRow(made->GetName(), made->GetId(), true);
        list->setCurrentItem(row);
    }
    mManager.RecalcToolbars();
    // The row was checked while signals were blocked, so the handler is called by hand.
    OnCheckChanged(row);
    mName = cp1252::FromQString(row->text());
    UpdateData(false);
}

void QWCustomizeToolbarPage::OnNameEdited()
{
    auto* list = GetItem<QListWidget>(kToolbarList);
    QListWidgetItem* row = list ? list->currentItem() : nullptr;
    // The typed text is taken over even when no toolbar is selected; only the renaming below needs
    // one.
    mName = GetDlgItemText(kNameEdit);
    QWToolbar* toolbar = row ? mManager.FindToolbar(row->data(kIdRole).toInt()) : nullptr;
    if (!toolbar)
        return;
    toolbar->SetName(mName);
    // The row shows the name the toolbar got, which may carry a number to keep it unique.
    const QSignalBlocker blocker(list);
    // Only the row is rewritten. The name field keeps what was typed, so after a clash the two can
    // differ: the field without the added number, the row with it.
    row->setText(cp1252::ToQString(toolbar->GetName()));
    UpdateDeleteButton();
}

void QWCustomizeToolbarPage::OnDelete()
{
    mManager.DeleteToolbar(GetSelectedToolbarId());
    // Refilling drops the deleted toolbar's row, whose id no longer leads anywhere, and selects
    // the first one.
    FillList();
}

void QWCustomizeToolbarPage::OnReset()
{
    mManager.RestoreState();
    mManager.RecalcToolbars();
    // The exchange inside FillList still shows the old option values. It only loads the controls,
    // so they do not reach the manager, and the exchange at the end shows the restored ones.
    FillList();
    mLargeButtons = mManager.GetLargeButtons() ? mfc::kChecked : mfc::kUnchecked;
    mShowTooltips = mManager.GetShowTooltips() ? mfc::kChecked : mfc::kUnchecked;
    UpdateData(false);
}

void QWCustomizeToolbarPage::UpdateDeleteButton()
{
    // Follows the id of the current row, so it has to run after each change of selection; the
    // exchanges take care of that.
    EnableDlgItem(kDeleteButton, mManager.IsUserToolbar(GetSelectedToolbarId()));
}
