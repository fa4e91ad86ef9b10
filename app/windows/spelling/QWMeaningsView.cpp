// The meanings view of the Thesaurus dialog.
#include "QWMeaningsView.h"

#include "Cp1252.h"
#include "QSParagraphDesc.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// Keeps a read-only text document whose paragraphs are Qt blocks, and translates between it and
// code page strings whose paragraphs are parted by '\r'. The font and indent setters store state
// that later insertions use, so a style has to be applied before the text it is meant for.
// Suspending and resuming bracket a rewrite and nest by a count; the resume that brings the count
// to zero puts the caret at the top and repaints. Clicks and plain arrow keys go to handlers that
// may be unset.
constexpr QChar kParagraphSeparator(0x2029);

QColor ToQColor(const QSColor& color) { return QColor(color.GetRed(), color.GetGreen(), color.GetBlue()); }

} // namespace

QWMeaningsView::QWMeaningsView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    // Tab reaches the view, whose arrow keys pick its words.
    setFocusPolicy(Qt::StrongFocus);
}

QWMeaningsView::~QWMeaningsView() = default;

void QWMeaningsView::ReplaceAllText(const std::string& text)
{
    clear();
    InsertText(text);
    // InsertText leaves the caret behind the new text; this brings it back to the start.
    Select(0, 0);
}

void QWMeaningsView::InsertText(const std::string& text)
{
    QTextCursor cursor = textCursor();
    const QTextCharFormat format = CurrentCharFormat();
    std::size_t start = 0;
    // Walks the text piece by piece: "a\r\rb" gives "a", a break, a break and "b", so the empty
    // paragraph in the middle is kept. An empty text ends at the break below without any change.
    while (start <= text.size()) {
        // find gives npos, the largest value, when no '\r' is left; min turns that into the end of
        // the text.
        const std::size_t end = std::min(text.find('\r', start), text.size());
        if (end > start)
            cursor.insertText(cp1252::ToQString(std::string_view(text).substr(start, end - start)), format);
        if (end == text.size())
            break;
        // The stored indents go on the paragraph that opens here. Text before the first '\r' keeps
        // the format of the block it is inserted into.
        QTextBlockFormat block;
        block.setLeftMargin(mLeftIndent);
        block.setTextIndent(mFirstIndent);
        cursor.insertBlock(block, format);
        start = end + 1;
    }
    setTextCursor(cursor);
}

QTextCharFormat QWMeaningsView::CurrentCharFormat() const
{
    QTextCharFormat format;
    // An empty name or a size of zero is left out of the format, so the document's default font
    // decides that property.
    if (!mFont.GetName().empty())
        format.setFontFamilies({cp1252::ToQString(mFont.GetName())});
    if (mFont.GetSize() > 0)
        format.setFontPointSize(mFont.GetSize());
    format.setFontWeight(mFont.HasStyle(kStyleBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(mFont.HasStyle(kStyleItalic));
    format.setFontUnderline(mFont.HasStyle(kStyleUnderline));
    format.setFontCapitalization(mFont.HasStyle(kStyleAllCaps) ? QFont::AllUppercase : QFont::MixedCase);
    format.setForeground(ToQColor(mFont.GetTextColor()));
    return format;
}

void QWMeaningsView::ApplyFontDesc(const QSFontDesc& desc) { desc.ApplyTo(mFont); }

void QWMeaningsView::ApplyParagraphDesc(const QSParagraphDesc& desc)
{
    // A descriptor may carry only one of the indents; the other keeps its earlier value.
    if (desc.IsLeftIndentValid())
        mLeftIndent = desc.GetLeftIndent();
    if (desc.IsFirstIndentValid())
        mFirstIndent = desc.GetFirstIndent();
    QTextCursor cursor = textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    block.setLeftMargin(mLeftIndent);
    block.setTextIndent(mFirstIndent);
    cursor.setBlockFormat(block);
}

std::string QWMeaningsView::GetText(std::int32_t start, std::int32_t end)
{
    const std::int32_t length = GetTextLength();
    start = std::clamp(start, 0, length);
    // Clamping the end against the start makes a reversed range empty: with length 10, (7, 3)
    // becomes (7, 7) and gives "".
    end = std::clamp(end, start, length);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // Qt returns block breaks as U+2029; turning them back into '\r' matches what InsertText took
    // and keeps one character per position.
    text.replace(kParagraphSeparator, QChar('\r'));
    return cp1252::FromQString(text);
}

QSGenericRange<std::int32_t> QWMeaningsView::GetSelection()
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// Qt counts the final block's own end as a character, so an empty document counts 1 and has length
// 0 here.
std::int32_t QWMeaningsView::GetTextLength() { return std::max(0, document()->characterCount() - 1); }

void QWMeaningsView::Select(std::int32_t start, std::int32_t end)
{
    const std::int32_t length = GetTextLength();
    QTextCursor cursor(document());
    // Both ends are clamped on their own, so an end before the start is allowed and puts the caret
    // in front of the anchor.
    cursor.setPosition(std::clamp(start, 0, length));
    cursor.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void QWMeaningsView::SuspendUpdates()
{
    if (mSuspended++ == 0)
        setUpdatesEnabled(false);
}

void QWMeaningsView::ResumeUpdates()
{
    // The test for a positive count makes a surplus resume do nothing instead of driving the count
    // below zero.
    if (mSuspended > 0 && --mSuspended == 0) {
        // What was written meanwhile is a new look-up, read from its first
        // meaning: the caret, which the writing left at the end, goes back to
        // the top, and the view (which keeps the caret in sight, also when it
        // first shows) with it.
        Select(0, 0);
        verticalScrollBar()->setValue(0);
        setUpdatesEnabled(true);
        Redraw();
    }
}

void QWMeaningsView::Redraw() { viewport()->update(); }

void QWMeaningsView::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    // The exchange reads and clears the flag in one step, so a left double click silences one left
    // release and the click after it reports again.
    if (event->button() != Qt::LeftButton || std::exchange(mInDoubleClick, false))
        return;
    if (mOnClick)
        mOnClick();
}

void QWMeaningsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler is not called, so Qt's own word selection on a double click does not run.
    mInDoubleClick = true;
    if (event->button() == Qt::LeftButton && mOnDoubleClick)
        mOnDoubleClick();
}

void QWMeaningsView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    // Arrows on the number pad carry the keypad modifier, which is therefore ignored. With Shift
    // or Ctrl held the key goes to the base class, which can extend the selection.
    if (!arrow || !mOnArrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    mOnArrow(key == Qt::Key_Down || key == Qt::Key_Right);
    event->accept();
}
