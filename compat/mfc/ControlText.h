// The text of a control of any kind, read and written as Windows-1252 bytes.
#pragma once

#include "Cp1252.h"

#include <string>

class QWidget;

namespace mfc {

// Labels, edits, buttons, group boxes, combo boxes (the edit text, or the
// matching entry of a list-only box) and list boxes (the selected row).
void SetControlText(QWidget* control, const std::string& text);
std::string GetControlText(const QWidget* control);
// The same, and whether the code page held all of it (see cp1252::Converted).
cp1252::Converted GetConvertedControlText(const QWidget* control);
// An edit box whose text is kept as the code page's bytes and compared as
// such (a word of the user dictionary) takes only what the code page holds: a
// letter it lacks is refused as it is typed or pasted, as text beyond the
// box's length is, and never stands as a question mark.
void AcceptOnlyCodePageText(QWidget* edit);

} // namespace mfc
