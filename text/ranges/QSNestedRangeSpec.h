// Range specifiers derived from another specifier's range: the holder, paragraph, word, line and start-or-end specifiers.
#pragma once

#include "QSRangeSpec.h"

#include <cstdint>
#include <memory>

// Owns a copy of its inner specifier. A plain nested specifier is only a
// holder and resolves like the base class.
class QSNestedRangeSpec : public QSRangeSpec {
public:
    // No inner specifier yet: CopyTo fills it.
    QSNestedRangeSpec() = default;
    explicit QSNestedRangeSpec(const QSRangeSpec& inner);
    QSNestedRangeSpec(const QSNestedRangeSpec& other);
    QSNestedRangeSpec& operator=(const QSNestedRangeSpec& other);
    ~QSNestedRangeSpec() override;

    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

    const QSRangeSpec* GetInner() const { return mInner.get(); }

protected:
    // The inner range; without an inner specifier, the base's own (no value).
    QSGenericRange<int> ResolveInner(QSRangeSpecAccessor& accessor) const;
    // The base state and a clone of the inner specifier.
    void CopyNestedTo(QSNestedRangeSpec& other) const;

private:
    std::unique_ptr<QSRangeSpec> mInner;
};

// The paragraph around the inner range's start; only the start counts.
class QSParagraphRangeSpec : public QSNestedRangeSpec {
public:
    QSParagraphRangeSpec() = default;
    // withoutReturn 1 leaves the closing carriage return out.
    QSParagraphRangeSpec(std::int32_t withoutReturn, const QSRangeSpec& inner);
    ~QSParagraphRangeSpec() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

private:
    std::int32_t mWithoutReturn = 0;
};

// The word at the inner range's start.
class QSWordRangeSpec : public QSNestedRangeSpec {
public:
    QSWordRangeSpec() = default;
    // keepCaret: a caret at or outside the word's boundaries stays a caret.
    QSWordRangeSpec(bool keepCaret, const QSRangeSpec& inner);
    ~QSWordRangeSpec() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

private:
    bool mKeepCaret = false;
};

// The laid-out line at the inner range's start, without its last character
// (carriage return or wrapping character) except at the end of the text.
class QSLineRangeSpec : public QSNestedRangeSpec {
public:
    QSLineRangeSpec() = default;
    explicit QSLineRangeSpec(const QSRangeSpec& inner) : QSNestedRangeSpec(inner) {}
    ~QSLineRangeSpec() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;
};

// The empty range at the inner range's start (0) or end (1).
class QSRangeSpecStartOrEnd : public QSNestedRangeSpec {
public:
    // Empty: the start of the selection.
    QSRangeSpecStartOrEnd();
    QSRangeSpecStartOrEnd(std::int32_t atEnd, const QSRangeSpec& inner);
    ~QSRangeSpecStartOrEnd() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

private:
    std::int32_t mAtEnd = 0;
};
