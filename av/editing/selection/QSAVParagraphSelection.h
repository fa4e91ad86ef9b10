// A selection of text fields held as places in its paragraphs' stored text: where it started and one range a paragraph, put on whichever pieces show them.
#pragma once

#include "QSAVTextPlace.h"

#include <cstdint>
#include <deque>
#include <vector>

class QSAVDocumentContainer;
class QSAVSelectionList;
class QSAVTextField;
struct QSAVSelectionRange;

// A repagination makes the later pieces of a paragraph anew; the places stay
// what they are, and the ranges of the fields are read from them whenever
// they are asked or shown (OnPieces). Pieces of one paragraph are neighbours
// in the field chain, so ranges kept in the order of the paragraphs put their
// pieces' ranges in the order of the chain.
struct QSAVParagraphSelection {
    // Where the selection started, in one paragraph: a caret, or the range a
    // double click or a whole field took, which a drag or a Shift+click
    // stretches from. Invalid for an empty selection.
    QSAVParagraphRange anchor;
    // One range a selected paragraph, in document order; the first and the
    // last may be partial, and within one paragraph the range's anchor is the
    // end that Shift with an arrow keeps.
    std::deque<QSAVParagraphRange> ranges;
    // Made of whole fields (paragraphs selected together, or one selected
    // whole): an end at the edge of a piece takes in the element's decoration
    // there, the prefix before a paragraph's start and the suffix after its
    // end, as a field's whole range does. Otherwise the ends stand in the
    // paragraph's own text. A list converted is of whole fields when one of
    // its ranges reaches into a decoration.
    bool wholeFields = false;

    bool IsEmpty() const { return ranges.empty(); }
    // The one conversion from ranges of fields, for a caller that hands the
    // selection over as a list (the ranges in chain order, fields that are
    // gone left out): the ranges of one paragraph's pieces become one range,
    // from the first one's start to the last one's end; each end keeps the
    // piece it stood on (QSAVTextPlace::At). Within the paragraph of the
    // list's anchor, an anchor that is a caret at one end of the range is that
    // end, and an anchor on the last of several pieces (a search upwards) is
    // the range's end.
    static QSAVParagraphSelection Of(const QSAVSelectionList& list, const QSAVDocumentContainer& container);
    // A range of field offsets of one text field, a click's caret or a word:
    // its ends are places on that piece (QSAVTextPlace::At), the range its
    // anchor too; of whole fields when it reaches into the decoration.
    static QSAVParagraphSelection InField(QSAVTextField& field, const QSGenericRange<int>& range);
    // The ranges of the fields that show the selection now, in chain order,
    // the anchor on the piece its start resolves to.
    QSAVSelectionList OnPieces(const QSAVDocumentContainer& container) const;
    // The ranges one paragraph's range gives its pieces now.
    std::vector<QSAVSelectionRange> OnPieces(const QSAVParagraphRange& range,
                                             const QSAVDocumentContainer& container) const;
};

// The range between two places of a paragraph put on the pieces that show
// it: a range on every piece that shows some of its text, each end where it
// resolves; a moving end that resolves to a piece that shows none of the
// text (the start of the next page's part) has an empty range there too, so
// that the piece the focus goes to holds the selection. A caret is one empty
// range on the piece its place resolves to. Empty when no piece shows it.
std::vector<QSAVSelectionRange> PutOnPieces(const QSAVParagraphRange& ends, const QSAVDocumentContainer& container);

// The place after an edit of its paragraph's stored text that replaced the
// item offsets [start, end) by text of the given length: a place after the
// replaced text moves with the text after it, one inside it goes to its start.
QSAVTextPlace MovedByEdit(QSAVTextPlace place, std::int32_t start, std::int32_t end, std::int32_t length);
