// Home, End, Page Up and Page Down: moving the caret over whole fields and pages, or scrolling, as the NavKeysMimicWord preference says.
#include "QSAVNavKeyHandler.h"

#include "QSAVArrowKeyHandler.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVPage.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSRangeSpec.h"
#include "Saturate.h"

#include <optional>

namespace {

constexpr std::int32_t kScrollPageDown = 3;
constexpr std::int32_t kScrollPageUp = 4;
constexpr std::int32_t kScrollToStart = 5;
constexpr std::int32_t kScrollToEnd = 6;

QSAVField* PageDownTarget(QSAVField& start, std::int32_t step)
{
    if (!start.GetNextField())
        return &start;
    const std::int32_t limit = SaturatingAdd(start.GetDocumentBounds().GetBottom(), step);
    QSAVField* last = &start;
    for (QSAVField* f = start.GetNextField(); f; f = f->GetNextField()) {
        if (f->GetDocumentBounds().GetBottom() > limit)
            return f;
        last = f;
    }
    return last;
}

QSAVField* PageUpTarget(QSAVField& start, std::int32_t step)
{
    if (!start.GetPreviousField())
        return &start;
    const std::int32_t limit = SaturatingAdd(start.GetDocumentBounds().top, step);
    QSAVField* first = &start;
    for (QSAVField* f = start.GetPreviousField(); f; f = f->GetPreviousField()) {
        if (f->GetDocumentBounds().top < limit)
            return f;
        first = f;
    }
    return first;
}

// The focused field and its selection context; none without a focus or a text-field context.
QSAVTextFieldSelectionContext* FocusedContext(QSAVFocusMgr& focusMgr, QSAVField*& field)
{
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    field = focus ? focus->GetField() : nullptr;
    return field ? dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext()) : nullptr;
}

// The first or last field of the context's area (the script's body, the
// header...), walking the field chain from one of its fields.
QSAVField* EdgeFieldOfContext(QSAVField& from, const QSAVSelectionContext& context, bool first)
{
    QSAVField* edge = &from;
    for (QSAVField* f = first ? from.GetPreviousField() : from.GetNextField(); f;
         f = first ? f->GetPreviousField() : f->GetNextField()) {
        if (f->GetSelectionContext() == &context)
            edge = f;
    }
    return edge;
}

} // namespace

bool QSAVNavKeyHandler::HandleKey(QSKeyEvent& event)
{
    const std::int32_t key = event.GetKey().GetCode();
    const bool mimicWord = mWindow.GetNavKeysMimicWord();
    if (key == kAVKeyHome || key == kAVKeyEnd) {
        if (mimicWord)
            return HomeOrEnd(event, key == kAVKeyHome);
        mWindow.ScrollVertically(key == kAVKeyHome ? kScrollToStart : kScrollToEnd);
        return true;
    }
    if (key == kAVKeyPageUp || key == kAVKeyPageDown) {
        if (mimicWord)
            return Page(event, key == kAVKeyPageDown);
        mWindow.ScrollVertically(key == kAVKeyPageDown ? kScrollPageDown : kScrollPageUp);
        return true;
    }
    return false;
}

bool QSAVNavKeyHandler::HomeOrEnd(QSKeyEvent& event, bool home)
{
    // Control and Home show the script from its top, the first page's detailed
    // header above the first paragraph too: taking the focus below only brings
    // the paragraph itself into sight. The scroll comes before any field is
    // looked up, as scrolling lays out what comes into view.
    if (home && event.IsControlDown())
        mWindow.ScrollVertically(kScrollToStart);
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVField* field = nullptr;
    QSAVTextFieldSelectionContext* context = FocusedContext(focusMgr, field);
    if (!context)
        return false;
    QSAVField* target = home ? context->GetFirstSelectedField() : context->GetLastSelectedField();
    if (!target)
        return false;
    // With Control, as in a word processor, the start or end of the whole script
    // (of the header when the caret is there); with Shift too, every paragraph
    // from the selection's anchor to there is selected.
    if (event.IsControlDown()) {
        target = EdgeFieldOfContext(*target, *context, home);
        if (event.IsShiftDown()) {
            focusMgr.ClearFocus();
            context->ExtendSelectionTo(target);
            target->TakeFocus(focusMgr, true);
            return true;
        }
    }
    if (!event.IsControlDown() && HomeOrEndOfBrokenParagraph(*context, home, event.IsShiftDown()))
        return true;
    const QSGenericRange<int> current = field->ResolveRange(QSSelectionRangeSpec());
    focusMgr.ClearFocus();
    const std::int32_t length = target->GetTextLength();
    QSGenericRange<int> range = home ? QSGenericRange<int>(0, 0) : QSGenericRange<int>(length, length);
    if (event.IsShiftDown())
        range = home ? QSGenericRange<int>(0, current.end) : QSGenericRange<int>(current.start, length);
    context->SelectRangeInField(target, QSRangeSpec(range));
    target->TakeFocus(focusMgr, true);
    return true;
}

// In a paragraph broken over pages Home and End go to the start and end of
// the paragraph, not of the piece: the end of a piece is a page break inside it.
bool QSAVNavKeyHandler::HomeOrEndOfBrokenParagraph(QSAVTextFieldSelectionContext& context, bool home, bool shift)
{
    const std::optional<QSAVParagraphRange> within = context.GetParagraphRange();
    QSAVField* first = within ? within->FindFirstPiece(context.GetDocumentContainer()) : nullptr;
    if (!first || !first->GetNextPiece())
        return false;
    const QSAVTextPlace edge = QSAVTextPlace::InParagraph(*first, home ? 0 : first->GetHandle().GetTextLength(),
                                                          QSAVPlaceCause::Moved);
    QSAVTextPlace anchor = edge;
    if (shift)
        anchor = home ? within->GetEnd() : within->GetStart();
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    focusMgr.ClearFocus();
    QSAVField* moving = context.SelectParagraphRange({anchor, edge});
    if (!moving)
        return false;
    moving->TakeFocus(focusMgr, true);
    return true;
}

bool QSAVNavKeyHandler::Page(QSKeyEvent& event, bool down)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVField* field = nullptr;
    QSAVTextFieldSelectionContext* context = FocusedContext(focusMgr, field);
    if (!context)
        return false;
    const QSAVPage* page = field->GetPage();
    const std::int32_t height = page ? page->GetPageRect().height : 0;
    QSAVField* first = context->GetFirstSelectedField();
    QSAVField* last = context->GetLastSelectedField();
    QSAVField* start = down ? last : first;
    QSAVField* otherEnd = down ? first : last;
    if (!start)
        start = otherEnd = field;
    QSAVField* target = down ? PageDownTarget(*start, height) : PageUpTarget(*start, -height);
    // The focus hands its text back first and loads the new selection when
    // the target takes it, also when the target is the focused field itself
    // (in the script's last paragraph): a key typed next goes where the
    // selection shows.
    focusMgr.ClearFocus();
    if (event.IsShiftDown() && otherEnd) {
        context->PlaceCaretAtStart(otherEnd);
        context->ExtendSelectionTo(target);
    } else {
        context->PlaceCaretAtStart(target);
    }
    target->TakeFocus(focusMgr, true);
    return true;
}
