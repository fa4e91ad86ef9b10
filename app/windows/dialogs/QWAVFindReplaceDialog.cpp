// The Find and Replace dialog.
#include "QWAVFindReplaceDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "PathText.h"
#include "QSAVFindReplaceSite.h"
#include "QSAVPasteOutcome.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Collects a search text, a replacement and the options, and runs one of three operations on the
// editing window that is active when a button is pressed. Each button goes through Run, which
// reads the controls into the members, keeps the dialog's area clear during the search and gives
// the focus back to the script afterwards. DoDataExchange is the one place where controls and
// members meet; OptionsFor turns the members into search options.
QWAVFindReplaceDialog::QWAVFindReplaceDialog(QWAVActiveWindowFinder activeWindow)
    : mActiveWindow(std::move(activeWindow))
{
    SetWindowText("Find and Replace");
    SetDefaultId(kFind);
    MapCommand(kFind, [this] { Run(Operation::kFind); });
    MapCommand(kReplace, [this] { Run(Operation::kReplace); });
    MapCommand(kReplaceAll, [this] { Run(Operation::kReplaceAll); });
}

QWAVFindReplaceDialog::~QWAVFindReplaceDialog() = default;

void QWAVFindReplaceDialog::BuildWindow(QDialog& window)
{
    auto* columns = new QHBoxLayout(&window);
    auto* grid = new QGridLayout;
    columns->addLayout(grid);
    const struct {
        int id;
        const char* label;
    } edits[] = {{kFindText, "Fi&nd what:"}, {kReplaceText, "Re&place with:"}};
    // Counts the grid rows: the edits take 0 and 1, the check boxes 2 and 3, the direction box 4.
    // Label and edit share a row, so only the edit's line advances it.
    int row = 0;
    for (const auto& e : edits) {
        auto* edit = new QLineEdit(&window);
        auto* label = new QLabel(QString::fromLatin1(e.label), &window);
        // The buddy makes the label's access key move the focus to the edit.
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
        AddControl(e.id, edit);
    }
    for (const auto& [id, text] : {std::pair{kWholeWord, "Match &whole word only"}, std::pair{kMatchCase, "Match &case"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(text), &window);
        grid->addWidget(box, row++, 0, 1, 2);
        AddControl(id, box);
    }
    auto* direction = new QGroupBox(QStringLiteral("Direction"), &window);
    auto* directionLayout = new QHBoxLayout(direction);
    for (const auto& [id, text] : {std::pair{kUp, "&Up"}, std::pair{kDown, "&Down"}}) {
        // The group box is the parent, so Up and Down exclude each other apart from other buttons
        // in the window.
        auto* radio = new QRadioButton(QString::fromLatin1(text), direction);
        directionLayout->addWidget(radio);
        AddControl(id, radio);
    }
    grid->addWidget(direction, row, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    columns->addLayout(buttons);
    const std::pair<int, const char*> pushes[] = {
        {kFind, "&Find"}, {kReplace, "&Replace"}, {kReplaceAll, "Replace &All"}, {mfc::IDCANCEL, "Cancel"}};
    for (const auto& [id, text] : pushes) {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        buttons->addWidget(button);
        AddControl(id, button);
    }
    buttons->addStretch();
}

void QWAVFindReplaceDialog::DoDataExchange(mfc::DataExchange& dx)
{
    // DDX_Check works on an integer state, so the flags pass through locals in both directions.
    // When the controls are being filled, the last two lines just write the same values back.
    int wholeWord = mWholeWord ? mfc::kChecked : mfc::kUnchecked;
    int matchCase = mMatchCase ? mfc::kChecked : mfc::kUnchecked;
    mfc::DDX_Check(dx, kWholeWord, wholeWord);
    mfc::DDX_Check(dx, kMatchCase, matchCase);
    // The list order gives the value: 0 is up and 1 is down, which must agree with kDirectionDown.
    mfc::DDX_Radio(dx, {kUp, kDown}, mDirection);
    mfc::DDX_Text(dx, kFindText, mFindText, mFindTextHeld);
    mfc::DDX_Text(dx, kReplaceText, mReplaceText, mReplaceTextHeld);
    mWholeWord = wholeWord == mfc::kChecked;
    mMatchCase = matchCase == mfc::kChecked;
}

void QWAVFindReplaceDialog::Run(Operation operation)
{
    // Looked up at each press because the dialog is modeless and the active window can change
    // while it is open. Without a finder or a window, the press does nothing.
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    if (!window)
        return;
    // Must precede the search: the texts, options and held flags used below are the members this
    // fills.
    UpdateData(true);
    window->ClearFocus();
    // Declared outside the block because the alert waits until the clear area has ended with it.
    bool replaced = false;
    {
        const QWAVScrollClearArea clear(*window, GetWindow());
        QSAVFindReplaceSite& site = window->GetBodyFindReplaceSite();
        QSAVFindReplace search(site);
        const QSAVFindOptions options = OptionsFor(operation, mMatchCase, mWholeWord, mDirection);
        // A letter the script cannot hold is in none of its paragraphs, and the
        // question marks it would be searched as are the script's own: such a
        // text is found nowhere and replaces nothing. The writer reads it as typed.
        if (!mFindTextHeld) {
            // The text is read from the control again, since mFindText already has question marks
            // for the letters that did not fit.
            site.ShowMessage(GetNotFoundMessage(kernel::TypedTextInText(GetItem<QLineEdit>(kFindText)->text())));
        } else {
            switch (operation) {
            case Operation::kFind:
                search.FindNextOccurrence(mFindText, options, true);
                break;
            case Operation::kReplace:
                replaced = search.ReplaceOccurrence(mReplaceText, mFindText, options, true, true);
                break;
            case Operation::kReplaceAll:
                // Replace All answers a count; one replacement is enough to make the alert due.
                replaced = search.ReplaceAllOccurrences(mReplaceText, mFindText, options, true) > 0;
                break;
            }
        }
    }
    // A replacement goes into the script as a paste does: letters it cannot
    // hold went in as question marks, and the writer is told so once.
    if (replaced && !mReplaceTextHeld)
        ShowLettersReplacedAlert();
    // Runs after each operation, also when nothing was found, and makes up for the ClearFocus
    // above.
    window->FocusFirstSelectedField();
}

QSAVFindOptions QWAVFindReplaceDialog::OptionsFor(Operation operation, bool matchCase, bool wholeWord, int direction)
{
    QSAVFindOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    // Replace All with direction 0 still goes forward, while Find with direction 0 goes backward.
    options.forward = operation == Operation::kReplaceAll || direction == kDirectionDown;
    return options;
}
