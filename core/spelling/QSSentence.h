// A sentence of a text: its characters and where it starts in its document.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>

class QSSentence {
public:
    QSSentence(std::string text, std::int32_t start);
    QSSentence(const QSSentence&) = default;
    QSSentence& operator=(const QSSentence&) = default;
    virtual ~QSSentence();

    const std::string& GetText() const { return mText; }
    std::int32_t GetStart() const { return mStart; }

    // From the start to the start + the text's length.
    QSGenericRange<int> GetRange() const;
    // The same without the trailing blanks and carriage returns.
    QSGenericRange<int> GetTrimmedRange() const;

private:
    std::string mText;
    std::int32_t mStart;
};
