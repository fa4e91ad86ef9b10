// A place in the stored text of a paragraph, with the side of a line's end it stands on, which outlives the pieces that show it; and the one resolver that finds the piece showing it now.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>

class QSAVDocumentContainer;
class QSAVField;
class QSAVTextField;

// Where one line ends and the next begins at the same offset (a line's wrap,
// or a page break inside the paragraph), a place stands at the end of the
// line before or at the start of the next. At a page break the side is the
// piece: the end of the earlier piece's last line, or the start of the later
// piece's first.
enum class QSAVPlaceSide : std::uint8_t { LineStart, LineEnd };

// What put a place where it stands: all that decides its side
// (QSAVTextPlace::SideOf), which no caller chooses itself.
enum class QSAVPlaceCause : std::uint8_t {
    // A caret an edit leaves (a key typed or deleting, a paste) or a command
    // puts at an offset: it stays with the text it follows.
    Caret,
    // An end a key or a command moves over characters or to the paragraph's
    // edges, and either end of a range given by offsets: it stands where the
    // text puts such an end, at the start of the line its offset begins.
    Moved,
    // The mouse or a line step reached past the end of a line: that line's end.
    PastLineEnd,
    // Taken on a piece: the side that keeps it on that piece, the end of its
    // last line when the paragraph goes on after it.
    OnPiece,
};

// A piece of a paragraph and a field offset in it (decoration counted).
struct QSAVPiecePlace {
    QSAVField* piece = nullptr;
    std::int32_t offset = 0;
};

// Repagination makes the later pieces of a paragraph broken over pages anew,
// so a piece is never held across a step that may repaginate: a command keeps
// the place instead and resolves it afterwards. Every question of which piece
// shows an offset is asked of Resolve.
struct QSAVTextPlace {
    // The paragraph's item; -1 for no place.
    std::int32_t itemID = -1;
    // In the paragraph's stored text, without the element's decoration.
    std::int32_t itemOffset = 0;
    QSAVPlaceSide side = QSAVPlaceSide::LineStart;
    // The field the place was taken in. A field that shows its whole item
    // is the place's own: the fields of a page header show one item on every page.
    std::int32_t selectableID = -1;

    // The one rule for the side of a place: the end of a line for a caret
    // and for a place past a line's end, the start of a line for an end
    // moved there, and for a place taken on a piece the side that keeps it
    // there (the end of a line when it ends a piece its paragraph goes on from).
    static QSAVPlaceSide SideOf(QSAVPlaceCause cause, bool endsPieceThatGoesOn = false);

    // The place of a field offset of a text field, put there the given way.
    // None for another field.
    static QSAVTextPlace At(QSAVField& field, std::int32_t fieldOffset,
                            QSAVPlaceCause cause = QSAVPlaceCause::OnPiece);
    // An item offset of the field's paragraph, put there the given way.
    static QSAVTextPlace InParagraph(const QSAVField& field, std::int32_t itemOffset, QSAVPlaceCause cause);
    // The end of the field's paragraph, moved to.
    static QSAVTextPlace AtParagraphEnd(QSAVField& field);

    bool IsValid() const { return itemID >= 0; }
    // The piece that shows the place now and the offset there, an offset
    // past the text at its end. Of two pieces that hold the offset (it is
    // the page break between them) the side chooses. No piece when the
    // paragraph has no field.
    QSAVPiecePlace Resolve(const QSAVDocumentContainer& container) const;
    QSAVField* FindField(const QSAVDocumentContainer& container) const { return Resolve(container).piece; }

    bool operator==(const QSAVTextPlace&) const = default;
};

// One range of one paragraph's stored text, given by its two ends: the
// anchor, which stays while Shift with an arrow moves the other end, and that
// moving end. Either may come first.
struct QSAVParagraphRange {
    QSAVTextPlace anchor;
    QSAVTextPlace moving;

    // From the item offset anchorAt to movingAt of the field's paragraph: the
    // ends of a range moved there, a caret where they meet.
    static QSAVParagraphRange Between(const QSAVField& field, std::int32_t anchorAt, std::int32_t movingAt);

    std::int32_t GetItemID() const { return anchor.itemID; }
    QSGenericRange<int> GetItemRange() const;
    bool IsCaret() const { return anchor.itemOffset == moving.itemOffset; }
    // The end that comes first in the text (the moving one when they meet), and the one that comes last.
    const QSAVTextPlace& GetStart() const { return moving.itemOffset <= anchor.itemOffset ? moving : anchor; }
    const QSAVTextPlace& GetEnd() const { return moving.itemOffset >= anchor.itemOffset ? moving : anchor; }
    // The paragraph's first piece as the container shows it now; none once the paragraph is gone.
    QSAVTextField* FindFirstPiece(const QSAVDocumentContainer& container) const;
};
