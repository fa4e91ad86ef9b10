// A test double of a text: range specifiers resolved against a plain string with a selection and fixed line breaks.
#pragma once

#include "CharClass.h"
#include "QSRangeSpecAccessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Paragraphs end after each carriage return; a word is a run of letters and
// digits; a paragraph wraps only at the offsets listed in lineStarts; a point
// (x, y) is the character x + 10 * y.
class StringTextAccessor : public QSRangeSpecAccessor {
public:
    using Range = QSGenericRange<int>;

    // Without line starts, each paragraph is a single line.
    explicit StringTextAccessor(std::string text, Range selection = Range(0, 0),
                                std::vector<std::int32_t> lineStarts = {})
        : mText(std::move(text)), mSelection(selection), mLineStarts(std::move(lineStarts))
    {
    }

    // The carriage return belongs to the paragraph it ends. In "ab\rcd" offsets 0 to 2 give 0 to
    // 3, and offset 3 gives 3 to 5. At the end of a text whose last character is a return, the
    // range is empty.
    Range GetParagraphBoundsAt(std::int32_t offset) override
    {
        const std::int32_t at = Clamp(offset);
        std::int32_t start = at;
        while (start > 0 && mText[start - 1] != '\r')
            --start;
        std::int32_t end = at;
        while (end < Length() && mText[end] != '\r')
            ++end;
        return Range(start, end < Length() ? end + 1 : end);
    }

    // Looks both ways from the offset, so an offset just behind a word still finds it: in "ab cd"
    // offset 2 gives 0 to 2. With no letter or digit on either side the range is empty.
    Range GetWordBoundsAt(std::int32_t offset) override
    {
        const std::int32_t at = Clamp(offset);
        std::int32_t start = at, end = at;
        while (start > 0 && IsWordChar(start - 1))
            --start;
        while (end < Length() && IsWordChar(end))
            ++end;
        return Range(start, end);
    }

    // Starts from the paragraph and narrows it to the nearest breaks on each side, so the breaks
    // may come in any order. In a paragraph 0 to 20 with breaks at 5 and 12, offset 7 gives 5 to
    // 12, and offset 12 begins the next line.
    Range GetLineBoundsAt(std::int32_t offset) override
    {
        const std::int32_t at = Clamp(offset);
        Range line = GetParagraphBoundsAt(at);
        for (const std::int32_t brk : mLineStarts) {
            if (brk <= at && brk > line.start)
                line.start = brk;
            if (brk > at && brk < line.end)
                line.end = brk;
        }
        return line;
    }

    // The whole text is one container, whatever the offset.
    Range GetContainerRange(std::int32_t) override { return GetTextRange(); }
    Range GetSelectionRange() override { return mSelection; }
    Range GetTextRange() override { return Range(0, Length()); }
    // The point (3, 2) is offset 23; points beyond the text land on its nearest end.
    std::int32_t GetOffsetAtPoint(const QSPoint& point) override { return Clamp(point.x + 10 * point.y); }
    Range GetVisibleRange() override { return mVisible; }

    // Does not clamp as the bounds methods do. Asking for a character at or beyond the end fails
    // the test, which catches callers that read too far.
    char GetCharAt(std::int32_t offset) override
    {
        if (offset < 0 || offset >= Length()) {
            ADD_FAILURE() << "character asked outside the text: " << offset;
            return '\0';
        }
        return mText[static_cast<std::size_t>(offset)];
    }

    void SetVisibleRange(Range visible) { mVisible = visible; }

private:
    std::int32_t Length() const { return static_cast<std::int32_t>(mText.size()); }
    // The length itself is allowed, since a caret may stand behind the last character.
    std::int32_t Clamp(std::int32_t offset) const { return std::clamp(offset, 0, Length()); }
    // Does no range check; the loops above test the bound before they call it.
    bool IsWordChar(std::int32_t i) const { return cp1252::IsAlphaNumeric(mText[static_cast<std::size_t>(i)]); }

    std::string mText;
    Range mSelection;
    std::vector<std::int32_t> mLineStarts;
    Range mVisible;
};
