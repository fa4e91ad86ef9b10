// The simple-style combo box.
#include "QWSimpleComboBox.h"

#include "Cp1252.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

// Joins a line edit and a list into one widget with the edit box on top. Clicks in the list flow
// into the edit box, and GetText reads only the edit box, so its text need not match any row. Both
// handlers are optional. Strings cross the interface as Windows-1252 and are held as Unicode
// inside.
QWSimpleComboBox::QWSimpleComboBox(QWidget* parent)
    : QWidget(parent), mEdit(new QLineEdit(this)), mList(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mEdit);
    layout->addWidget(mList);
    setFocusProxy(mEdit);
    // textEdited fires for the user's edits but not for setText, so copying a row or calling
    // SetText does not reach the handler.
    connect(mEdit, &QLineEdit::textEdited, this, [this] {
        if (mOnEditChanged)
            mOnEditChanged();
    });
    connect(mList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { mEdit->setText(item->text()); });
    connect(mList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Copied before the handler runs, so GetText called from it returns the chosen row.
        mEdit->setText(item->text());
        if (mOnDoubleClick)
            mOnDoubleClick();
    });
}

QWSimpleComboBox::~QWSimpleComboBox() = default;

void QWSimpleComboBox::ResetContent()
{
    mList->clear();
    mEdit->clear();
}

void QWSimpleComboBox::AddString(const std::string& text) { mList->addItem(cp1252::ToQString(text)); }

int QWSimpleComboBox::GetCount() const { return mList->count(); }

std::string QWSimpleComboBox::GetString(int index) const
{
    // QListWidget returns null for an index out of range, which becomes an empty string.
    const QListWidgetItem* item = mList->item(index);
    return item ? cp1252::FromQString(item->text()) : std::string();
}

std::string QWSimpleComboBox::GetText() const { return cp1252::FromQString(mEdit->text()); }

void QWSimpleComboBox::SetText(const std::string& text) { mEdit->setText(cp1252::ToQString(text)); }

void QWSimpleComboBox::SelectAllText() { mEdit->selectAll(); }
