// The system message box: a text, a caption, buttons and an icon chosen by style bits.
#pragma once

#include <cstdint>
#include <string>

class QFont;
class QString;
class QWidget;

namespace mfc {

// Shows the box modally over the owner (the safe owner when null) and answers
// the id of the button that closed it: IDOK, IDCANCEL, IDYES or IDNO. Escape
// answers IDCANCEL when the box has a Cancel button and IDOK for an OK-only
// box; a Yes/No box ignores it. Answers 0 when no box can be shown.
// A text too long for the screen is cut so that the box and its buttons stay
// on the screen.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t style);

// The text as it fits lines of the width, wrapped, in the height: whole when
// it fits, else cut (at a blank near the cut when there is one) and ended by
// "...". An alert's text can be as long as what the writer typed.
QString FitMessageText(const QString& text, const QFont& font, int width, int height);

// The width and height a message text may take in an alert on the screen of
// the owner (the primary screen when none): the alert's frame, icon and
// buttons take the rest.
int MessageTextWidth(const QWidget* owner);
int MessageTextHeight(const QWidget* owner);

} // namespace mfc
