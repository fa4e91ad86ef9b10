// Symbolic text ranges resolved against a text only when used: a fixed range or position, the selection, the visible text, the whole text, a rectangle.
#include "QSRangeSpec.h"

#include "QSRangeSpecAccessor.h"

#include <typeinfo>

// Turns a symbolic range into offsets when GetRange is called: the base class answers from its
// stored numbers or a borrowed position, the subclasses ask the accessor. Clone joins two virtual
// calls, CreateEmpty for an object of the right class and CopyTo for its state. A new subclass
// therefore has to override both, or its clones come out as a plain base object or fail with
// std::bad_cast.
QSRangeSpec::QSRangeSpec(std::int32_t start, std::int32_t end) : mStart(start), mEnd(end) {}

QSRangeSpec::QSRangeSpec(std::int32_t offset) : mStart(offset), mEnd(offset) {}

QSRangeSpec::QSRangeSpec(const QSPositionSpec* position) : mPosition(position) {}

QSRangeSpec::~QSRangeSpec() = default;

QSGenericRange<int> QSRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    // A position takes precedence over the stored offsets, which keep their defaults when the
    // specifier was made from one.
    if (!mPosition)
        return QSGenericRange<int>(mStart, mEnd);
    // Goes through the accessor's virtual ResolvePosition, so a text object can override how
    // positions are resolved.
    const std::int32_t at = accessor.ResolvePosition(*mPosition);
    return QSGenericRange<int>(at, at);
}

std::unique_ptr<QSRangeSpec> QSRangeSpec::CreateEmpty() const { return std::make_unique<QSRangeSpec>(); }

void QSRangeSpec::CopyTo(QSRangeSpec& other) const
{
    // Every specifier is a QSRangeSpec, so the class is checked by name here.
    if (typeid(other) != typeid(QSRangeSpec))
        throw std::bad_cast();
    CopyBaseTo(other);
}

std::unique_ptr<QSRangeSpec> QSRangeSpec::Clone() const
{
    // Both calls dispatch on the real class, so cloning through a base reference does not slice
    // the specifier.
    std::unique_ptr<QSRangeSpec> copy = CreateEmpty();
    CopyTo(*copy);
    return copy;
}

void QSRangeSpec::CopyBaseTo(QSRangeSpec& other) const
{
    other.mStart = mStart;
    other.mEnd = mEnd;
    // Only the pointer is copied: the position has to outlive the clones as well as the specifier
    // they came from.
    other.mPosition = mPosition;
}

QSSelectionRangeSpec::~QSSelectionRangeSpec() = default;

QSGenericRange<int> QSSelectionRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    return accessor.GetSelectionRange();
}

std::unique_ptr<QSRangeSpec> QSSelectionRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSSelectionRangeSpec>();
}

void QSSelectionRangeSpec::CopyTo(QSRangeSpec& other) const
{
    CopyBaseTo(dynamic_cast<QSSelectionRangeSpec&>(other));
}

QSVisibleRangeSpec::~QSVisibleRangeSpec() = default;

QSGenericRange<int> QSVisibleRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    return accessor.GetVisibleRange();
}

std::unique_ptr<QSRangeSpec> QSVisibleRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSVisibleRangeSpec>();
}

void QSVisibleRangeSpec::CopyTo(QSRangeSpec& other) const { CopyBaseTo(dynamic_cast<QSVisibleRangeSpec&>(other)); }

QSDocumentRangeSpec::~QSDocumentRangeSpec() = default;

QSGenericRange<int> QSDocumentRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    // Only the end is taken from the accessor; the start is fixed at 0.
    return QSGenericRange<int>(0, accessor.GetTextRange().end);
}

std::unique_ptr<QSRangeSpec> QSDocumentRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSDocumentRangeSpec>();
}

void QSDocumentRangeSpec::CopyTo(QSRangeSpec& other) const { CopyBaseTo(dynamic_cast<QSDocumentRangeSpec&>(other)); }

QSRectangleRangeSpec::~QSRectangleRangeSpec() = default;

QSGenericRange<int> QSRectangleRangeSpec::GetRange(QSRangeSpecAccessor& accessor) const
{
    const std::int32_t a = accessor.GetOffsetAtPoint(QSPoint(mRect.left, mRect.top));
    // Both sizes must be zero for the empty range: a rectangle of width 0 and height 12 still
    // looks up its second corner.
    if (mRect.width == 0 && mRect.height == 0)
        return QSGenericRange<int>(a, a);
    return QSGenericRange<int>(a, accessor.GetOffsetAtPoint(QSPoint(mRect.GetRight(), mRect.GetBottom())));
}

std::unique_ptr<QSRangeSpec> QSRectangleRangeSpec::CreateEmpty() const
{
    return std::make_unique<QSRectangleRangeSpec>();
}

void QSRectangleRangeSpec::CopyTo(QSRangeSpec& other) const
{
    auto& target = dynamic_cast<QSRectangleRangeSpec&>(other);
    // CopyBaseTo carries the private base fields, which this class cannot reach itself; the
    // rectangle is its own addition.
    CopyBaseTo(target);
    target.mRect = mRect;
}
