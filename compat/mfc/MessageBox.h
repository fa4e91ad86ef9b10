// The system message box: a text, a caption, buttons and an icon chosen by style bits.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace mfc {

// Shows the box modally over the owner (the safe owner when null) and answers
// the id of the button that closed it: IDOK, IDCANCEL, IDYES or IDNO. Escape
// answers IDCANCEL when the box has a Cancel button and IDOK for an OK-only
// box; a Yes/No box ignores it. Answers 0 when no box can be shown.
// A text too long for the screen is cut so that the box and its buttons stay
// on the screen.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t style);

// While one lives, a message box with OK alone is kept and answered IDOK at
// once; when the outermost one ends, what it kept shows as one box, the
// texts in their order, a paragraph each, with the gravest of their icons.
// A box that asks something (Yes/No, OK/Cancel) shows at once as always.
// Work that can fail many times over (the files of one open request) tells
// the writer once.
class GatheredMessages {
public:
    GatheredMessages();
    ~GatheredMessages();
    GatheredMessages(const GatheredMessages&) = delete;
    GatheredMessages& operator=(const GatheredMessages&) = delete;
};

} // namespace mfc
