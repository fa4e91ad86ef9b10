// The three-button question.
#include "QWThreeButtonDialog.h"

#include "MfcConstants.h"
#include "QSAVConstants.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each button's id and the answer it ends the dialog with.
constexpr struct {
    int id;
    int answer;
} kButtons[] = {{QWThreeButtonDialog::kFirstButton, 1},
                {QWThreeButtonDialog::kSecondButton, 2},
                {QWThreeButtonDialog::kThirdButton, 3}};
} // namespace

QWThreeButtonDialog::QWThreeButtonDialog(const std::string& caption, const std::string& text,
                                         const std::string& first, const std::string& second,
                                         const std::string& third)
    : mText(text), mLabels{first, second, third}
{
    SetWindowText(caption.empty() ? std::string(kAVApplicationName) : caption);
    SetDefaultId(kFirstButton);
}

// The window goes while the labels and this class's overrides still exist; in the base destructor
// both would be gone.
QWThreeButtonDialog::~QWThreeButtonDialog() { DestroyWindow(); }

void QWThreeButtonDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(&window);
    text->setWordWrap(true);
    layout->addWidget(text);
    AddControl(kText, text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The order of kButtons is the order from left to right. The labels are still empty here and
    // are filled in by id in OnInitDialog.
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(&window);
        buttons->addWidget(button);
        AddControl(b.id, button);
    }
    layout->addLayout(buttons);
}

bool QWThreeButtonDialog::OnInitDialog()
{
    SetDlgItemText(kText, mText);
    // mLabels runs parallel to kButtons, so another button needs an entry in both and a larger
    // bound here.
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(kButtons[i].id, mLabels[i]);
    GetDlgItem(kFirstButton)->setFocus();
    return true;
}

bool QWThreeButtonDialog::OnCommand(int id, mfc::Notify notify)
{
    if (notify != mfc::Notify::Clicked)
        return false;
    if (id == mfc::IDCANCEL) {
        // No button carries IDCANCEL. The 2 repeats the second button's answer in kButtons, so the
        // two must change together.
        EndDialog(2);
        return true;
    }
    // The answer comes from the table, not from the order of the ids: 6510 ends the dialog with 2
    // and 6509 with 3.
    for (const auto& b : kButtons) {
        if (b.id == id) {
            EndDialog(b.answer);
            return true;
        }
    }
    return false;
}
