// The text facet for editing: keys, mouse and scrolling as well as drawing and measuring.
#include "QSTextEdit.h"

#include "QSTextObject.h"

// Turns a pooled drawing facet into one that takes input: mouse, key and scroll calls pass
// unchanged to the text object, which holds the scroll position and the focus. Only the mode and
// the end of a lease differ from the drawing facet.
QSTextEdit::~QSTextEdit() = default;

void QSTextEdit::ApplyDisplayMode() { GetTextObject().SetDisplayMode(kTextDisplayEditing); }

// The pool hands the same facet to a later lease, so a focus left on would carry over to the next
// user.
void QSTextEdit::EndUse()
{
    // The qualified name runs the inherited wipe and detach; a plain EndUse() would call this
    // override again without end.
    QSTextDraw::EndUse();
    GetTextObject().SetFocused(false);
}

void QSTextEdit::MouseDrag(QSMouseEvent& event) { GetTextObject().MouseDrag(event); }
void QSTextEdit::MouseDragStart(QSMouseEvent& event) { GetTextObject().MouseDragStart(event); }
void QSTextEdit::MouseDown(QSMouseEvent& event) { GetTextObject().MouseDown(event); }
void QSTextEdit::MouseDragEnd(QSMouseEvent& event) { GetTextObject().MouseDragEnd(event); }
void QSTextEdit::MouseUp(QSMouseEvent& event) { GetTextObject().MouseUp(event); }
void QSTextEdit::HandleKey(QSKeyEvent& event) { GetTextObject().HandleKey(event); }
QSPoint QSTextEdit::GetScrollPosition() { return GetTextObject().GetScrollPosition(); }
void QSTextEdit::SetEditable(bool editable) { GetTextObject().SetEditable(editable); }
// Has an effect only while the editing mode set by ApplyDisplayMode is in force.
void QSTextEdit::Redraw() { GetTextObject().Redraw(); }

void QSTextEdit::ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    // Each direction is judged by itself: kinds 7 and 2 become 0 and 2, so the text scrolls only
    // vertically.
    GetTextObject().ScrollByKind(horizontalKind, verticalKind);
}

void QSTextEdit::ScrollToBarValues(const QSPoint& values) { GetTextObject().ScrollToBarValues(values); }
QSPoint QSTextEdit::GetScrollMaximum() { return GetTextObject().GetScrollMaximum(); }
std::int32_t QSTextEdit::GetVerticalScrollUnit() { return GetTextObject().GetVerticalScrollUnit(); }
std::int32_t QSTextEdit::GetHorizontalScrollUnit() { return GetTextObject().GetHorizontalScrollUnit(); }
