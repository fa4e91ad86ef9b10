// The sentence around the start of another specifier's range, never reaching beyond its paragraph.
#pragma once

#include "QSNestedRangeSpec.h"

#include <cstdint>
#include <memory>

// A sentence ends at ".", "!" or "?"; the blanks after its end belong to it
// when more of the paragraph follows them.
class QSSentenceRangeSpec : public QSNestedRangeSpec {
public:
    QSSentenceRangeSpec() = default;
    explicit QSSentenceRangeSpec(const QSRangeSpec& inner) : QSNestedRangeSpec(inner) {}
    ~QSSentenceRangeSpec() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

    // Whether the character ends a sentence: what the spelling's sentence starts go by too.
    static bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?'; }
};
