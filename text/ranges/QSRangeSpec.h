// Symbolic text ranges resolved against a text only when used: a fixed range or position, the selection, the visible text, the whole text, a rectangle.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>

class QSPositionSpec;
class QSRangeSpecAccessor;

class QSRangeSpec {
public:
    // The range without value.
    QSRangeSpec() = default;
    QSRangeSpec(std::int32_t start, std::int32_t end);
    explicit QSRangeSpec(const QSGenericRange<int>& range) : QSRangeSpec(range.start, range.end) {}
    // The empty range at the offset.
    explicit QSRangeSpec(std::int32_t offset);
    // The empty range at the position, resolved when used; borrowed, it must outlive the specifier.
    explicit QSRangeSpec(const QSPositionSpec* position);
    QSRangeSpec(const QSRangeSpec&) = default;
    QSRangeSpec& operator=(const QSRangeSpec&) = default;
    virtual ~QSRangeSpec();

    virtual QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const;
    // A specifier of the same class in its empty state.
    virtual std::unique_ptr<QSRangeSpec> CreateEmpty() const;
    // Copies this specifier's state into other, which must be of the same
    // class (std::bad_cast otherwise).
    virtual void CopyTo(QSRangeSpec& other) const;

    // CreateEmpty then CopyTo.
    std::unique_ptr<QSRangeSpec> Clone() const;

protected:
    void CopyBaseTo(QSRangeSpec& other) const;

private:
    std::int32_t mStart = QSGenericRange<int>().start;
    std::int32_t mEnd = 0;
    const QSPositionSpec* mPosition = nullptr;
};

class QSSelectionRangeSpec : public QSRangeSpec {
public:
    QSSelectionRangeSpec() = default;
    ~QSSelectionRangeSpec() override;
    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;
};

class QSVisibleRangeSpec : public QSRangeSpec {
public:
    QSVisibleRangeSpec() = default;
    ~QSVisibleRangeSpec() override;
    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;
};

// 0 to the end of the text.
class QSDocumentRangeSpec : public QSRangeSpec {
public:
    QSDocumentRangeSpec() = default;
    ~QSDocumentRangeSpec() override;
    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;
};

// From the character at the top-left corner to the one at the bottom-right
// corner; a zero-size rectangle is the empty range at its corner.
class QSRectangleRangeSpec : public QSRangeSpec {
public:
    QSRectangleRangeSpec() = default;
    explicit QSRectangleRangeSpec(const QSRect& rect) : mRect(rect) {}
    ~QSRectangleRangeSpec() override;
    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

    const QSRect& GetRect() const { return mRect; }

private:
    QSRect mRect;
};
