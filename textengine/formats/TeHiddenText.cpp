// Hidden text: whether a format is hidden and whether its text is hidden in a document.
#include "TeHiddenText.h"

#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRuns.h"

bool te_format_hidden(const TeCharFormat* format)
{
    return format->styles[kTeStyleHidden] != 0 || (format->flags & kTeFormatHidden) != 0;
}

bool te_text_hidden(const TeDocument* document, const TeCharFormat* format)
{
    return (document->attributes & kTeAttrHideHidden) != 0 && te_format_hidden(format);
}

bool te_hidden_at(TeDocument* document, std::int32_t offset)
{
    return offset >= 0 && offset < document->textLength &&
           te_text_hidden(document, te_char_format_at(document, offset));
}
