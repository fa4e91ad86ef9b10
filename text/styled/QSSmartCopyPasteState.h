// Where a copied range stood in its text: paragraph, word and sentence boundaries and carriage returns, for smart pasting.
#pragma once

#include "QSStreamObject.h"

class QSRangeSpec;
class QSStyledText;

// Stored as seven booleans in the order StartsAtParagraphStart, EndsAtParagraphEnd,
// WordBreakBefore, WordBreakAfter, CoversWholeSentence, StartsWithReturn, EndsWithReturn.
class QSSmartCopyPasteState : public QSStreamObject {
public:
    // Every flag false.
    QSSmartCopyPasteState() = default;
    // The flags of a range of a text.
    QSSmartCopyPasteState(QSStyledText& text, const QSRangeSpec& range);
    QSSmartCopyPasteState(const QSSmartCopyPasteState&) = default;
    QSSmartCopyPasteState& operator=(const QSSmartCopyPasteState&) = default;
    ~QSSmartCopyPasteState() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    bool operator==(const QSSmartCopyPasteState& other) const;

    bool StartsAtParagraphStart = false;
    // At the end of the paragraph of its start (carriage return included) or of its end (excluded).
    bool EndsAtParagraphEnd = false;
    // The character before is a word break; true at the start of the text.
    bool WordBreakBefore = false;
    // The character after is a word break; true at the end of the text.
    bool WordBreakAfter = false;
    bool StartsWithReturn = false;
    bool EndsWithReturn = false;
    bool CoversWholeSentence = false;
};
