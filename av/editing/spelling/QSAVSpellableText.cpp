// The misspelling mark on a field's text, as idle spelling sets it.
#include "QSAVSpellableText.h"

#include "QSFontDesc.h"
#include "QSRangeSpec.h"
#include "QSTextInterface.h"

bool SetSpellingMark(QSTextInterface& text, const QSGenericRange<int>& range, bool misspelt)
{
    const std::int32_t style = misspelt ? kAVMisspeltAdornment : 0;
    const QSRangeSpec spec(range);
    const QSFontDesc current = text.GetFontDesc(spec);
    if (current.IsAdornmentStyleValid() && current.GetAdornmentStyle() == style)
        return false;
    text.SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(style), spec, false);
    return true;
}
