// Turns the tagged text of an older document into plain text with style runs, item by item.
#pragma once

#include "QSAVStyledTextBuffer.h"
#include "QSFontSpec.h"

#include <string>

class QSAVDataMgr;

// One conversion run over a buffer it borrows.
class QSAVInlineStyleDecoder {
public:
    QSAVInlineStyleDecoder(QSAVStyledTextBuffer& buffer, const QSFontSpec& baseFont);

    // Leaves the buffer holding the text without its tags, the formatting the
    // tags open and close applied. A tag runs from a BEL to the next "/"; a
    // BEL with no "/" after it is dropped alone, so the text after it stays.
    // The markers (EP, ED) and unknown tags leave nothing behind, and tags
    // without their closing partner change nothing.
    void ApplyTaggedText(const std::string& text);

private:
    QSAVStyledTextBuffer& mBuffer;
    QSFontSpec mBaseFont;
};

// The font tagged text starts from: the application's default font, 12
// points, no style, black on white (fixed colours: the runs are stored with
// the document, so the writer's desktop theme must not enter them).
QSFontSpec MakeInlineStyleBaseFont();

// Converts the text of every item of the list: tags become style runs
// (reduced to their differences from the base font), and every Video
// Description item starts a scene. Changes are announced through the items' handles.
void ConvertInlineStyleTags(QSAVDataMgr& data);
