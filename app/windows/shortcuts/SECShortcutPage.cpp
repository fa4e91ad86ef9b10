// The Keyboard page and its "Assign Shortcut" dialog.
#include "SECShortcutPage.h"

#include "Cp1252.h"
#include "Dialog.h"
#include "MfcConstants.h"
#include "QSDialogFactory.h"
#include "QWShortcutTable.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the commands beside the keys of the selected one, and edits those keys in a shared
// QWShortcutTable. Selecting a command fills the description and the assigned list; New, Delete
// and Reset All change the table and then fill that list again. Each row carries a number under
// this role: the command id in the command list, the table index in the assigned list. Nothing
// here passes the table on to the frame, so the page's owner has to apply or save it.
constexpr int kDataRole = Qt::UserRole;

// Dialog 20508: the user presses the key combination the command is to have.
class AssignShortcutDlg : public mfc::Dialog {
public:
    AssignShortcutDlg() { SetWindowText("Assign Shortcut"); }
    int GetCombinedKey() const { return mKey; }

protected:
    void BuildWindow(QDialog& window) override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Press the new shortcut key:"), &window));
        mEdit = new QKeySequenceEdit(&window);
        layout->addWidget(mEdit);
        layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
    }
    void OnOK() override
    {
        // The edit can record several combinations in a row; only the first is used. An empty edit
        // gives 0, which AskShortcutKey takes as no key.
        const QKeySequence sequence = mEdit->keySequence();
        mKey = sequence.isEmpty() ? 0 : sequence[0].toCombined();
        EndDialog(mfc::IDOK);
    }

private:
    QKeySequenceEdit* mEdit = nullptr;
    // Key and modifiers combined in one Qt number; 0 until OK is pressed with a key entered.
    int mKey = 0;
};

} // namespace

// The tests run in order, so a cancelled dialog or an empty edit returns false before the
// conversion and leaves accel as it was. The command already in accel is handed to the conversion
// together with the key.
bool AskShortcutKey(mfc::Accel& accel)
{
    AssignShortcutDlg dialog;
    return dialog.DoModal() == mfc::IDOK && dialog.GetCombinedKey() != 0 &&
           mfc::AccelFromQtKey(dialog.GetCombinedKey(), accel.cmd, accel);
}

// The page keeps references to the list and the table, so both must outlive it. A double click on
// a command does the same as New.
SECShortcutPage::SECShortcutPage(const SECCommandList& commands, QWShortcutTable& table)
    : QWPropertyPage(6025, "Keyboard"), mCommands(commands), mTable(table), mKeyPrompt(AskShortcutKey)
{
    MapNotify(kCommandList, mfc::Notify::SelectionChanged, [this] { OnSelectCommand(); });
    MapNotify(kCommandList, mfc::Notify::DoubleClicked, [this] { OnNew(); });
    MapCommand(kNewButton, [this] { OnNew(); });
    MapCommand(kDeleteButton, [this] { OnDelete(); });
    MapCommand(kResetAllButton, [this] { OnResetAll(); });
}

SECShortcutPage::~SECShortcutPage() = default;

void SECShortcutPage::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* commands = new QListWidget(&window);
    // Sorting means that a row's position says nothing about its place in mCommands, which is why
    // rows are matched by the id they carry.
    commands->setSortingEnabled(true);
    // A label shows its mnemonic, and not a literal "&", only with a buddy to focus.
    auto* commandsLabel = new QLabel(QStringLiteral("&Commands:"), &window);
    commandsLabel->setBuddy(commands);
    grid->addWidget(commandsLabel, 0, 0);
    // The list spans rows 1 to 3, beside the description, the assigned keys and the buttons.
    grid->addWidget(commands, 1, 0, 3, 1);

    auto* descriptionGroup = new QGroupBox(QStringLiteral("Description"), &window);
    auto* description = new QLabel(descriptionGroup);
    description->setWordWrap(true);
    (new QVBoxLayout(descriptionGroup))->addWidget(description);
    grid->addWidget(descriptionGroup, 1, 1);

    auto* assignedGroup = new QGroupBox(QStringLiteral("Assigned &shortcuts:"), &window);
    auto* assigned = new QListWidget(assignedGroup);
    (new QVBoxLayout(assignedGroup))->addWidget(assigned);
    grid->addWidget(assignedGroup, 2, 1);

    auto* buttons = new QHBoxLayout;
    auto* newButton = new QPushButton(QStringLiteral("&New..."), &window);
    auto* deleteButton = new QPushButton(QStringLiteral("&Delete"), &window);
    auto* resetButton = new QPushButton(QStringLiteral("&Reset All"), &window);
    for (QPushButton* button : {newButton, deleteButton, resetButton})
        buttons->addWidget(button);
    grid->addLayout(buttons, 3, 1);

    // These ids join the widgets to the handlers mapped in the constructor and to the GetItem
    // lookups below.
    AddControl(kCommandList, commands);
    AddControl(kDescription, description);
    AddControl(kAssignedList, assigned);
    AddControl(kNewButton, newButton);
    AddControl(kDeleteButton, deleteButton);
    AddControl(kResetAllButton, resetButton);
}

bool SECShortcutPage::OnInitDialog()
{
    auto* list = GetItem<QListWidget>(kCommandList);
    for (const SECCommand& command : mCommands) {
        // A command whose name is empty or only spaces gets no row, as there would be nothing to
        // choose it by.
        const std::size_t start = command.name.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        auto* row = new QListWidgetItem(cp1252::ToQString(command.name), list);
        row->setData(kDataRole, command.id);
    }
    return QWPropertyPage::OnInitDialog();
}

// A list can have a current row that is not selected, so both are tested. 0 means no selection;
// MakeCommandList gives no command that id.
std::int32_t SECShortcutPage::GetSelectedCommand() const
{
    const auto* list = GetItem<QListWidget>(kCommandList);
    const QListWidgetItem* row = list ? list->currentItem() : nullptr;
    return row && row->isSelected() ? row->data(kDataRole).toInt() : 0;
}

void SECShortcutPage::OnSelectCommand()
{
    const std::int32_t id = GetSelectedCommand();
    // Stays empty when no command matches, which clears the text of the last selection.
    std::string description;
    for (const SECCommand& command : mCommands) {
        if (command.id == id)
            description = command.description;
    }
    SetDlgItemText(kDescription, description);
    FillAssigned();
}

void SECShortcutPage::FillAssigned()
{
    auto* assigned = GetItem<QListWidget>(kAssignedList);
    if (!assigned)
        return;
    // Cleared before the selection is looked at, so the list ends up empty when no command is
    // selected.
    assigned->clear();
    const std::int32_t id = GetSelectedCommand();
    const std::vector<mfc::Accel>& entries = mTable.GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (id != 0 && entries[i].cmd == id) {
            auto* row = new QListWidgetItem(cp1252::ToQString(mfc::GetAccelText(entries[i])), assigned);
            // The index into the whole table, not the row number: with commands 100, 200, 100 in
            // the table and 100 selected, the two rows carry 0 and 2. A removal makes these
            // numbers stale, so the list must be filled again after each edit.
            row->setData(kDataRole, static_cast<int>(i));
        }
    }
}

void SECShortcutPage::OnNew()
{
    const std::int32_t id = GetSelectedCommand();
    if (id == 0) {
        ShowAlert("You must select a macro before clicking Create.", "", kAlertOK, QSDialogType::Warning, 0, "", "");
        if (QWidget* list = GetDlgItem(kCommandList))
            list->setFocus();
        return;
    }
    mfc::Accel accel;
    accel.cmd = static_cast<std::uint16_t>(id);
    // An empty std::function would throw when called, so it is tested first and treated like a
    // cancel.
    if (!mKeyPrompt || !mKeyPrompt(accel))
        return;
    // The prompt may write the whole accelerator, so the selected command is set again before the
    // table sees it.
    accel.cmd = static_cast<std::uint16_t>(id);
    // A key that belongs to another command passes to this one without a question, and the entry
    // count stays the same.
    mTable.Assign(accel);
    FillAssigned();
}

void SECShortcutPage::OnDelete()
{
    const auto* assigned = GetItem<QListWidget>(kAssignedList);
    const QListWidgetItem* row = assigned ? assigned->currentItem() : nullptr;
    if (!row || !row->isSelected()) {
        ShowAlert("You must select a shortcut before clicking Remove.", "", kAlertOK, QSDialogType::Warning, 0, "", "");
        return;
    }
    // The index is read before the refill, because clearing the list deletes the row it comes
    // from.
    mTable.Remove(static_cast<std::size_t>(row->data(kDataRole).toInt()));
    FillAssigned();
}

void SECShortcutPage::OnResetAll()
{
    const std::int32_t answer = ShowAlert("Reset All will set all shortcuts back to their defaults.  Any shortcuts "
                                          "you have created will be forgotten.  Are you sure you want to do this?",
                                          "", kAlertOKCancel, QSDialogType::Question, 0, "", "");
    // Any answer but OK leaves the table as it is.
    if (answer != kAlertResultOK)
        return;
    // This drops the edits in the working table only; the frame's accelerators do not change here.
    mTable.ResetToInitial();
    FillAssigned();
}
