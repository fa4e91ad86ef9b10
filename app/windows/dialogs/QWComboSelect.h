// Selecting a combo box's entry by the text it begins with, as list boxes are searched by typing.
#pragma once

#include <string>

class QComboBox;

// Selects the first entry, from the top, that begins with the text (letters
// compared without case) and answers its index; -1, with the selection left
// alone, when none does.
int SelectComboBoxString(QComboBox& combo, const std::string& text);
