// The arrow keys at the edges of a field: the caret crossing into the neighbouring field, and Shift extending a selection over whole fields.
#pragma once

#include "QSAVTextPlace.h"

#include <cstdint>

class QSAVEditingWindowInterface;
class QSAVField;
class QSAVTextFieldSelectionContext;
class QSKeyEvent;

// Made on the stack for one key press. Inside a field's text the key goes to
// the focus object; only a caret that did not move there crosses fields.
class QSAVArrowKeyHandler {
public:
    explicit QSAVArrowKeyHandler(QSAVEditingWindowInterface& window) : mWindow(window) {}

    // Always handled; nothing without a focus object.
    bool HandleKey(QSKeyEvent& event);

private:
    // The keys that move a selection of one paragraph from its held places,
    // over a page break as within one page: an arrow without Shift collapses
    // a range (Left and Right to its start and end, Up and Down a line beyond
    // them), and steps a caret over the break. Shift with an arrow in a
    // paragraph broken over pages, or over a range on several of its pieces,
    // moves the moving end by a character or a line. False for another
    // selection or key (a caret's move inside one piece, a word move with
    // Control inside one piece), which the focused text takes.
    bool MoveWithinParagraph(QSAVTextFieldSelectionContext& context, std::int32_t key, bool shift, bool words);
    // The selection between the ends, the moving end first moved by the key
    // when Shift is held, put on the pieces of the paragraph; the moving
    // end's piece takes the focus.
    bool MoveEnd(QSAVTextFieldSelectionContext& context, QSAVField& first, QSAVParagraphRange ends, std::int32_t key,
                 bool shift);

    QSAVEditingWindowInterface& mWindow;
};

inline constexpr std::int32_t kAVKeyUp = 0x20000;
inline constexpr std::int32_t kAVKeyDown = 0x20001;
inline constexpr std::int32_t kAVKeyLeft = 0x20002;
inline constexpr std::int32_t kAVKeyRight = 0x20003;
inline constexpr std::int32_t kAVKeyBackspace = 0x20005;
inline constexpr std::int32_t kAVKeyForwardDelete = 0x20006;
inline constexpr std::int32_t kAVKeyHome = 0x20009;
inline constexpr std::int32_t kAVKeyEnd = 0x2000A;
inline constexpr std::int32_t kAVKeyPageUp = 0x2000B;
inline constexpr std::int32_t kAVKeyPageDown = 0x2000C;

// The nearest field before (after) the field that stands in its column: the
// same column index, or, when either has none, a horizontal extent that holds
// the field's left edge.
QSAVField* FindPreviousFieldInColumn(QSAVField& field);
QSAVField* FindNextFieldInColumn(QSAVField& field);
