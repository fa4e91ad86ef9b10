// The specifiers every part of the system names: the selection, the whole text, their starts and ends, the paragraph and sentence of the selection.
#include "QSGlobalRangeSpecs.h"

namespace QSGlobalRangeSpecs {

const QSSelectionRangeSpec& Selection()
{
    static const QSSelectionRangeSpec spec;
    return spec;
}

const QSPositionSpec& SelectionStart()
{
    static const QSPositionSpec spec(QSRangeSpecStartOrEnd(0, Selection()));
    return spec;
}

const QSPositionSpec& SelectionEnd()
{
    static const QSPositionSpec spec(QSRangeSpecStartOrEnd(1, Selection()));
    return spec;
}

const QSDocumentRangeSpec& Document()
{
    static const QSDocumentRangeSpec spec;
    return spec;
}

const QSRangeSpecStartOrEnd& DocumentStart()
{
    static const QSRangeSpecStartOrEnd spec(0, Document());
    return spec;
}

const QSRangeSpecStartOrEnd& DocumentEnd()
{
    static const QSRangeSpecStartOrEnd spec(1, Document());
    return spec;
}

const QSParagraphRangeSpec& SelectionParagraph()
{
    static const QSParagraphRangeSpec spec(0, Selection());
    return spec;
}

const QSSentenceRangeSpec& SelectionSentence()
{
    static const QSSentenceRangeSpec spec(Selection());
    return spec;
}

} // namespace QSGlobalRangeSpecs
