// Selecting a combo box entry by its beginning.
#include "QWComboSelect.h"

#include "Cp1252.h"

#include <QComboBox>

int SelectComboBoxString(QComboBox& combo, const std::string& text)
{
    const QString prefix = cp1252::ToQString(text);
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            combo.setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}
