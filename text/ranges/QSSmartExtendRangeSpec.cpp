// Widens a range about to be cut or deleted so that the blank next to a removed word goes with it.
#include "QSSmartExtendRangeSpec.h"

#include "CharClass.h"
#include "QSDecimalText.h"
#include "QSPositionSpec.h"
#include "QSRangeSpecAccessor.h"

namespace {

using Range = QSGenericRange<int>;

// Only the seven-bit characters count as blanks or punctuation here: a
// curly quote or a no-break space next to a word is left where it is.
bool IsPunct(char c) { return static_cast<unsigned char>(c) < 0x80 && cp1252::IsPunctuation(c); }

// The end, without its carriage return, of the paragraph holding the offset.
std::int32_t ParagraphEndAt(QSRangeSpecAccessor& text, std::int32_t offset)
{
    const QSPositionSpec end(QSRangeSpecStartOrEnd(1, QSParagraphRangeSpec(1, QSRangeSpec(offset))));
    return text.ResolvePosition(end);
}

} // namespace

QSSmartExtendRangeSpec::QSSmartExtendRangeSpec() : QSNestedRangeSpec(QSSelectionRangeSpec()) {}

QSSmartExtendRangeSpec::QSSmartExtendRangeSpec(bool wholeParagraphs, const QSRangeSpec& inner)
    : QSNestedRangeSpec(inner), mWholeParagraphs(wholeParagraphs)
{
}

QSSmartExtendRangeSpec::~QSSmartExtendRangeSpec() = default;

Range QSSmartExtendRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    const Range inner = ResolveInner(accessor);
    const std::int32_t s = inner.start, e = inner.end;
    const std::int32_t length = accessor.GetTextRange().end;
    if (s == 0 && e == length)
        return inner;
    const Range startPara = QSParagraphRangeSpec(1, QSRangeSpec(s)).GetRange(accessor);
    const std::int32_t paraEnd = e <= startPara.end ? startPara.end : ParagraphEndAt(accessor, e);
    if (mWholeParagraphs && paraEnd < length && s == startPara.start && e == paraEnd)
        return Range(s, e + 1);
    const char before = accessor.GetCharInText(s - 1);
    const char at = accessor.GetCharInText(e);
    // A range that starts inside a word takes no blank after it.
    const bool startsAfterGap = s <= 0 || IsCSpace(before) || IsPunct(before);
    if (startsAfterGap && IsCSpace(at) && e != paraEnd)
        return Range(s, e + 1);
    if ((e == length || IsPunct(at)) && s > 0 && IsCSpace(before))
        return Range(s - 1, e);
    return inner;
}

std::unique_ptr<QSRangeSpec> QSSmartExtendRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSSmartExtendRangeSpec>();
}

void QSSmartExtendRangeSpec::CopyTo(QSRangeSpec& other) const
{
    auto& target = dynamic_cast<QSSmartExtendRangeSpec&>(other);
    CopyNestedTo(target);
    target.mWholeParagraphs = mWholeParagraphs;
}
