// What a text question accepts: numbers only or any text, a maximum length, and the caller's validation.
#pragma once

#include <cstdint>
#include <string>

// The system defines no spec of its own; callers of the dialog factory derive
// one to validate. The plain spec accepts any text of any length.
class QSInputSpec {
public:
    static constexpr std::int32_t kNumbersOnly = 1;

    explicit QSInputSpec(std::int32_t kind = 0, std::int32_t maxLength = -1) : mKind(kind), mMaxLength(maxLength) {}
    virtual ~QSInputSpec();

    std::int32_t GetKind() const { return mKind; }
    // Negative: no limit.
    std::int32_t GetMaxLength() const { return mMaxLength; }
    // Whether the entered text is accepted; a refused text keeps the question open.
    virtual bool Validate(const std::string& text) const;

private:
    std::int32_t mKind;
    std::int32_t mMaxLength;
};
