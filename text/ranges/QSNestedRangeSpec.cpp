// Range specifiers derived from another specifier's range: the holder, paragraph, word, line and start-or-end specifiers.
#include "QSNestedRangeSpec.h"

#include "QSRangeSpecAccessor.h"

namespace {

// Resolves a range in two steps: the owned inner specifier gives its range, then the outer class
// turns that into a paragraph, word, line or single offset with the accessor's help. Specifiers
// can so be stacked, and since no result is kept, each GetRange works out the whole chain again.
// Copies go through Clone, where CreateEmpty makes the object and CopyTo fills in the inner clone
// and then the class's own flag.
constexpr char kReturn = '\r';

using Range = QSGenericRange<int>;

} // namespace

// Clones the argument, so a temporary may be passed and the caller's specifier need not live on.
QSNestedRangeSpec::QSNestedRangeSpec(const QSRangeSpec& inner) : mInner(inner.Clone()) {}

// Written by hand because a unique_ptr cannot be copied; the clone keeps the inner specifier's
// real class.
QSNestedRangeSpec::QSNestedRangeSpec(const QSNestedRangeSpec& other) : QSRangeSpec(other)
{
    if (other.mInner)
        mInner = other.mInner->Clone();
}

QSNestedRangeSpec& QSNestedRangeSpec::operator=(const QSNestedRangeSpec& other)
{
    if (this != &other) {
        QSRangeSpec::operator=(other);
        mInner = other.mInner ? other.mInner->Clone() : nullptr;
    }
    return *this;
}

QSNestedRangeSpec::~QSNestedRangeSpec() = default;

std::unique_ptr<QSRangeSpec> QSNestedRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSNestedRangeSpec>();
}

void QSNestedRangeSpec::CopyTo(QSRangeSpec& other) const { CopyNestedTo(dynamic_cast<QSNestedRangeSpec&>(other)); }

void QSNestedRangeSpec::CopyNestedTo(QSNestedRangeSpec& other) const
{
    CopyBaseTo(other);
    // Cloned before the old one goes: other may hold this very specifier.
    std::unique_ptr<QSRangeSpec> inner = mInner ? mInner->Clone() : nullptr;
    other.mInner = std::move(inner);
}

Range QSNestedRangeSpec::ResolveInner(QSRangeSpecAccessor& accessor) const
{
    return mInner ? mInner->GetRange(accessor) : QSRangeSpec::GetRange(accessor);
}

QSParagraphRangeSpec::QSParagraphRangeSpec(std::int32_t withoutReturn, const QSRangeSpec& inner)
    : QSNestedRangeSpec(inner), mWithoutReturn(withoutReturn)
{
}

QSParagraphRangeSpec::~QSParagraphRangeSpec() = default;

Range QSParagraphRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    // In "ab\rcd" the paragraph at offset 1 is 0 to 3 and ends before the text does, so its last
    // character must be a return and the result is 0 to 2. The one at offset 4 is 3 to 5, ends
    // with the text and keeps its "d".
    const Range para = accessor.GetParagraphBoundsAt(ResolveInner(accessor).start);
    if (!mWithoutReturn)
        return para;
    // Only the last paragraph may lack a carriage return, and an empty one has none.
    if (para.end != accessor.GetTextRange().end)
        return Range(para.start, para.end - 1);
    if (para.end > para.start && accessor.GetCharInText(para.end - 1) == kReturn)
        return Range(para.start, para.end - 1);
    return para;
}

std::unique_ptr<QSRangeSpec> QSParagraphRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSParagraphRangeSpec>();
}

void QSParagraphRangeSpec::CopyTo(QSRangeSpec& other) const
{
    // The cast on a reference throws std::bad_cast for an unrelated class, before anything in the
    // target has changed.
    auto& target = dynamic_cast<QSParagraphRangeSpec&>(other);
    CopyNestedTo(target);
    target.mWithoutReturn = mWithoutReturn;
}

QSWordRangeSpec::QSWordRangeSpec(bool keepCaret, const QSRangeSpec& inner)
    : QSNestedRangeSpec(inner), mKeepCaret(keepCaret)
{
}

QSWordRangeSpec::~QSWordRangeSpec() = default;

Range QSWordRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    const Range inner = ResolveInner(accessor);
    const Range word = accessor.GetWordBoundsAt(inner.start);
    const bool caret = inner.end <= inner.start;
    // With a word at 4 to 7, a caret at 4 or 7 stays as it is, while one at 5 gives 4 to 7. A
    // non-empty inner range gives the word whatever the flag says.
    if (mKeepCaret && caret && (inner.start <= word.start || inner.start >= word.end))
        return inner;
    return word;
}

std::unique_ptr<QSRangeSpec> QSWordRangeSpec::CreateEmpty() const { return std::make_unique<QSWordRangeSpec>(); }

void QSWordRangeSpec::CopyTo(QSRangeSpec& other) const
{
    auto& target = dynamic_cast<QSWordRangeSpec&>(other);
    CopyNestedTo(target);
    target.mKeepCaret = mKeepCaret;
}

QSLineRangeSpec::~QSLineRangeSpec() = default;

Range QSLineRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    const std::int32_t at = ResolveInner(accessor).start;
    const Range para = accessor.GetParagraphBoundsAt(at);
    // An empty paragraph has no character to drop, so it is returned before the code below takes
    // one off the end.
    if (para.end <= para.start)
        return para;
    const std::int32_t textEnd = accessor.GetTextRange().end;
    // The end of the text belongs to the line before it.
    const Range line = accessor.GetLineBoundsAt(at > 0 && at == textEnd ? at - 1 : at);
    // In "ab\rcd" a caret at 5 looks up the line at 4, gets 3 to 5 and keeps it whole, as "d" is
    // no return.
    if (line.end == textEnd) {
        // A text that ends with a carriage return: the return is not part of its line either.
        const bool keepLast = line.end == para.end && accessor.GetCharInText(line.end - 1) != kReturn;
        return keepLast ? line : Range(line.start, line.end - 1);
    }
    // A line ending at 0 is left alone, as its end would otherwise become -1.
    return line.end > 0 ? Range(line.start, line.end - 1) : line;
}

std::unique_ptr<QSRangeSpec> QSLineRangeSpec::CreateEmpty() const { return std::make_unique<QSLineRangeSpec>(); }

void QSLineRangeSpec::CopyTo(QSRangeSpec& other) const { CopyNestedTo(dynamic_cast<QSLineRangeSpec&>(other)); }

// Unlike the other default constructors here, this one sets an inner specifier; during a Clone,
// CopyTo replaces it with the source's.
QSRangeSpecStartOrEnd::QSRangeSpecStartOrEnd() : QSNestedRangeSpec(QSSelectionRangeSpec()) {}

QSRangeSpecStartOrEnd::QSRangeSpecStartOrEnd(std::int32_t atEnd, const QSRangeSpec& inner)
    : QSNestedRangeSpec(inner), mAtEnd(atEnd)
{
}

QSRangeSpecStartOrEnd::~QSRangeSpecStartOrEnd() = default;

Range QSRangeSpecStartOrEnd::GetRange(QSRangeSpecAccessor& accessor) const
{
    const Range inner = ResolveInner(accessor);
    // An inner range of 3 to 8 gives 8 to 8 for a non-zero mAtEnd and 3 to 3 for zero.
    const std::int32_t at = mAtEnd ? inner.end : inner.start;
    return Range(at, at);
}

std::unique_ptr<QSRangeSpec> QSRangeSpecStartOrEnd::CreateEmpty() const
{
    return std::make_unique<QSRangeSpecStartOrEnd>();
}

void QSRangeSpecStartOrEnd::CopyTo(QSRangeSpec& other) const
{
    auto& target = dynamic_cast<QSRangeSpecStartOrEnd&>(other);
    CopyNestedTo(target);
    target.mAtEnd = mAtEnd;
}
