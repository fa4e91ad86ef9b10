// The text of a control of any kind, read and written as Windows-1252 bytes.
#pragma once

#include <string>

class QWidget;

namespace mfc {

// Labels, edits, buttons, group boxes, combo boxes (the edit text, or the
// matching entry of a list-only box) and list boxes (the selected row).
void SetControlText(QWidget* control, const std::string& text);
std::string GetControlText(const QWidget* control);

} // namespace mfc
