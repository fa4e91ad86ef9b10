// The text question.
#include "QWInputDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QSInputSpec.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Asks for one line of text and ends with IDOK only when the caller's spec accepts it. The spec's
// limits go onto the field as the dialog opens; on OK the field is copied into mText and that copy
// is validated.
QWInputDialog::QWInputDialog(const std::string& prompt, const std::string& caption, const std::string& initialText,
                             const std::string& okLabel, const QSInputSpec& spec)
    : mPrompt(prompt), mText(initialText), mOKLabel(okLabel), mSpec(spec)
{
    SetWindowText(caption);
}

QWInputDialog::~QWInputDialog() { DestroyWindow(); }

void QWInputDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* prompt = new QLabel(&window);
    prompt->setWordWrap(true);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
    AddControl(kPrompt, prompt);
    AddControl(kEdit, edit);
}

bool QWInputDialog::OnInitDialog()
{
    SetDlgItemText(kPrompt, mPrompt);
    if (!mOKLabel.empty())
        SetDlgItemText(mfc::IDOK, mOKLabel);
    auto* edit = GetItem<QLineEdit>(kEdit);
    // The pattern also matches an empty field, so refusing an empty answer is left to Validate.
    // The edit is the validator's parent and deletes it.
    if (mSpec.GetKind() == QSInputSpec::kNumbersOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    // As the Windows edit's limit, 0 means the largest length.
    if (mSpec.GetMaxLength() > 0)
        edit->setMaxLength(mSpec.GetMaxLength());
    // mText reaches the field only through DoDataExchange, so the selection below comes after this
    // call.
    mfc::Dialog::OnInitDialog();
    edit->setFocus();
    edit->selectAll();
    return true;
}

void QWInputDialog::DoDataExchange(mfc::DataExchange& dx) { mfc::DDX_Text(dx, kEdit, mText); }

void QWInputDialog::OnOK()
{
    // Validate sees mText, so the field has to be copied first. A refused text stays there too:
    // GetText is an accepted answer only after IDOK.
    UpdateData(true);
    if (mSpec.Validate(mText)) {
        EndDialog(mfc::IDOK);
        return;
    }
    GetDlgItem(kEdit)->setFocus();
}
