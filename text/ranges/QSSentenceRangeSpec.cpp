// The sentence around the start of another specifier's range, never reaching beyond its paragraph.
#include "QSSentenceRangeSpec.h"

#include "QSRangeSpecAccessor.h"

namespace {

using Range = QSGenericRange<int>;

constexpr char kBlank = ' ';
constexpr char kReturn = '\r';

// The first character after the last sentence end that lies before the caret,
// when a non-blank follows that end's blanks before the caret.
std::int32_t SentenceStart(QSRangeSpecAccessor& text, const Range& para, std::int32_t caret)
{
    std::int32_t start = para.start;
    for (std::int32_t i = para.start; i < para.end; ++i) {
        if (!QSSentenceRangeSpec::EndsSentence(text.GetCharInText(i)) || i + 1 >= caret || text.GetCharInText(i + 1) != kBlank)
            continue;
        std::int32_t j = i + 1;
        while (j < caret && text.GetCharInText(j) == kBlank)
            ++j;
        if (j < caret)
            start = j;
    }
    return start;
}

// The paragraph's end without its carriage return. The last paragraph of a
// text may have none, and then its last character belongs to the sentence.
std::int32_t ContentEnd(QSRangeSpecAccessor& text, const Range& para)
{
    if (para.end > para.start && text.GetCharInText(para.end - 1) == kReturn)
        return para.end - 1;
    return para.end;
}

// Past the first sentence end after the caret, with the blanks that follow
// it unless they run to the paragraph's end.
std::int32_t SentenceEnd(QSRangeSpecAccessor& text, const Range& para, std::int32_t caret)
{
    const std::int32_t limit = ContentEnd(text, para);
    std::int32_t end = limit;
    // Downward, so the match kept last is the one nearest the caret.
    for (std::int32_t i = para.end - 1; i > caret; --i) {
        if (!QSSentenceRangeSpec::EndsSentence(text.GetCharInText(i)))
            continue;
        std::int32_t j = i + 1;
        while (j < limit && text.GetCharInText(j) == kBlank)
            ++j;
        end = j < limit ? j : i + 1;
    }
    return end;
}

} // namespace

QSSentenceRangeSpec::~QSSentenceRangeSpec() = default;

Range QSSentenceRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    const std::int32_t caret = ResolveInner(accessor).start;
    const Range para = accessor.GetParagraphBoundsAt(caret);
    return Range(SentenceStart(accessor, para, caret), SentenceEnd(accessor, para, caret));
}

std::unique_ptr<QSRangeSpec> QSSentenceRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSSentenceRangeSpec>();
}

void QSSentenceRangeSpec::CopyTo(QSRangeSpec& other) const
{
    CopyNestedTo(dynamic_cast<QSSentenceRangeSpec&>(other));
}
