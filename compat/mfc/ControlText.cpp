// Reading and writing the text of a control.
#include "ControlText.h"

#include "Cp1252.h"
#include "PathText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QValidator>
#include <QWidget>

namespace mfc {

namespace {

// Judges the edit's whole text at each change, not just the new letter. A single character the
// code page lacks makes the text Invalid, and QLineEdit then refuses the change and keeps what it
// had.
class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return cp1252::ConvertQString(input).replaced ? Invalid : Acceptable;
    }
};

void SetComboText(QComboBox* combo, const QString& text)
{
    // An editable box takes the text as it is; no entry has to match it.
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    // MatchFixedString compares whole texts without regard to case, so "arial" selects an entry
    // "Arial". With no match findText answers -1, which leaves the box with no current entry.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

void SetListText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    // Without a match the old selection must go, or ListText would read back a row that was not
    // asked for. Among equal rows the first is taken.
    if (found.isEmpty())
        list->clearSelection();
    else
        list->setCurrentItem(found.first());
}

// The row the list has selected, which need not be its current row.
QString ListText(const QListWidget* list)
{
    // No selection reads as an empty text, the same as a selected row whose text is empty.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

void SetControlText(QWidget* control, const std::string& bytes)
{
    // What the writer only reads shows the file names it holds as they are spelt;
    // what the writer edits, or picks to be read back, stays the plain code page.
    const QString text = cp1252::ToQString(bytes);
    // The first cast that fits decides the setter; a widget of no listed kind gets the text as its
    // window title. A null control fails each cast and the last test, so callers may pass the
    // result of a failed lookup.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(kernel::TextToQString(bytes));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(kernel::TextToQString(bytes));
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(kernel::TextToQString(bytes));
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        SetComboText(combo, text);
    else if (auto* list = qobject_cast<QListWidget*>(control))
        SetListText(list, text);
    else if (control)
        control->setWindowTitle(kernel::TextToQString(bytes));
}

std::string GetControlText(const QWidget* control) { return GetConvertedControlText(control).bytes; }

// Tests the same kinds in the same order as SetControlText. A null control leaves the text empty.
cp1252::Converted GetConvertedControlText(const QWidget* control)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    else if (auto* edit = qobject_cast<const QLineEdit*>(control))
        text = edit->text();
    else if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        text = plain->toPlainText();
    else if (auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    else if (auto* group = qobject_cast<const QGroupBox*>(control))
        text = group->title();
    else if (auto* combo = qobject_cast<const QComboBox*>(control))
        text = combo->currentText();
    else if (auto* list = qobject_cast<const QListWidget*>(control))
        text = ListText(list);
    else if (control)
        text = control->windowTitle();
    return cp1252::ConvertQString(text);
}

void AcceptOnlyCodePageText(QWidget* edit)
{
    // The validator is a child of the line edit and is deleted with it. Other widgets are left as
    // they are.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->setValidator(new CodePageValidator(line));
}

} // namespace mfc
