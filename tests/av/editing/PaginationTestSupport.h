// Doubles of the pagination tests, shared with the benchmark and the fuzz target: fixed text metrics, a body field and a container that makes it.
#pragma once

#include "QSAVBodyTextFieldRules.h"
#include "QSAVDocumentContainer.h"
#include "QSAVPage.h"
#include "QSAVPlainTextField.h"
#include "QSAVSingleTextFieldPaginationController.h"
#include "QSAVTextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace paginationtest {

// Every character is charWidth wide and a line lineHeight high (times the
// paragraph's line spacing); text wraps at any character. A text that does
// not wrap breaks only at its line feeds.
class FixedMeasurer : public QSAVTextMeasurer {
public:
    // Both values must be positive, as they end up as divisors.
    explicit FixedMeasurer(std::int32_t charWidth = 6, std::int32_t lineHeight = 15)
        : mCharWidth(charWidth), mLineHeight(lineHeight)
    {
    }

    // With the defaults, 34 characters at width 60 make 10 a line, so 4 lines and a height of 60.
    std::int32_t GetTextHeight(const QSAVMeasuredText& text, std::int32_t width) override
    {
        ++heights;
        return LineCount(text, width) * LineHeight(text);
    }
    // Returns how many characters fit into the height: 0 if not even one line fits, the full
    // length if everything does.
    std::int32_t GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width, std::int32_t height) override
    {
        // Only whole lines count: a height of 40 at 15 a line holds 2.
        const std::int32_t lines = height / LineHeight(text);
        const auto length = static_cast<std::int32_t>(text.text.size());
        if (!text.wrap) {
            std::int32_t offset = 0;
            for (std::int32_t k = 0; k < lines && offset < length; ++k) {
                const std::size_t feed = text.text.find('\n', static_cast<std::size_t>(offset));
                // The break falls behind the line feed, which stays with the line it ends. For
                // "ab\ncd\nef" and two lines the offset goes to 3, then 6. Without a further feed
                // the rest is the last line.
                offset = feed == std::string::npos ? length : static_cast<std::int32_t>(feed) + 1;
            }
            return offset;
        }
        // The product is taken in 64 bits because a large height times a large width could
        // overflow; the cap at the length brings it back into range.
        return static_cast<std::int32_t>(std::min<std::int64_t>(length, std::int64_t{lines} * PerLine(width)));
    }
    // Ignores the font and the paragraph's spacing, unlike the private LineHeight.
    std::int32_t GetLineHeight(const QSFontSpec&) override { return mLineHeight; }

    // Counts calls of GetTextHeight only; finding a break is not counted.
    int heights = 0;

private:
    // At least one character a line, so a zero or negative width, as large indents can leave,
    // neither divides by zero nor stops the text from advancing.
    std::int32_t PerLine(std::int32_t width) const { return std::max(1, width / mCharWidth); }
    std::int32_t LineHeight(const QSAVMeasuredText& text) const
    {
        const std::int32_t spacing = text.paragraph.GetSpacing();
        // Spacing is fixed point with 0x10000 as single: 0x18000 makes 15 into 22, the fraction
        // being cut off. Zero or less means the plain line height.
        return spacing > 0 ? static_cast<std::int32_t>(std::int64_t{mLineHeight} * spacing / 0x10000) : mLineHeight;
    }
    std::int32_t LineCount(const QSAVMeasuredText& text, std::int32_t width) const
    {
        const auto length = static_cast<std::int32_t>(text.text.size());
        // A feed at the end opens one more line: "a\n" counts as 2, and an empty text as 1.
        if (!text.wrap)
            return 1 + static_cast<std::int32_t>(std::count(text.text.begin(), text.text.end(), '\n'));
        // Rounds up, so 34 characters at 10 a line need 4 lines. An empty text still takes one.
        // Line feeds count as ordinary characters here.
        return std::max(1, (length + PerLine(width) - 1) / PerLine(width));
    }

    std::int32_t mCharWidth;
    std::int32_t mLineHeight;
};

// Stands in for the body field of the editing layer: its element's spacing,
// indents, prefix and suffix, measured through the container's measurer.
class BodyField : public QSAVPlainTextField {
public:
    // The rules are kept by reference and must outlive the field.
    BodyField(const QSAVDataItemHandle& handle, QSAVBodyTextFieldRules& rules, QSAVField* previous,
              QSAVDocumentContainer* container)
        : QSAVPlainTextField(handle, rules, previous, container), mRules(rules)
    {
    }

    void Draw(QSGraphics&, const QSRect&) override {}
    std::int32_t GetSpaceBefore() override { return mRules.GetParagraphSpec().GetSpaceBefore(); }
    std::int32_t GetSpaceAfter() override { return mRules.GetParagraphSpec().GetSpaceAfter(); }
    std::int32_t GetLeftIndent() override { return mRules.GetParagraphSpec().GetLeftIndent(); }
    std::int32_t GetRightIndent() override { return mRules.GetParagraphSpec().GetRightIndent(); }
    std::int32_t ComputeTextHeight(std::int32_t width) override
    {
        // The container has to have a measurer; there is no fallback.
        QSAVTextMeasurer* measurer = GetDocumentContainer()->GetTextMeasurer();
        // The indents narrow the line, so the text wraps within what they leave.
        return measurer->GetTextHeight(GetMeasuredText(), width - GetLeftIndent() - GetRightIndent());
    }
    // Starts from the plain field's text and adds the element's decoration, so that measuring sees
    // what the paragraph would show. A prefix "(" and suffix ")" around "beat" give "(beat)" with
    // decorationBefore 1.
    QSAVMeasuredText GetMeasuredText() const override
    {
        QSAVMeasuredText measured = QSAVPlainTextField::GetMeasuredText();
        const QSGenericRange<int> range = GetHandle().GetRange();
        // A whole paragraph is its own last piece. Of a split text of 100 characters, the piece
        // ending at 60 gets no suffix and the one ending at 100 does.
        const bool last = !IsPartial() || range.end >= static_cast<std::int32_t>(GetText().size());
        if (IsFirstPiece()) {
            measured.text = mRules.GetPrefix() + measured.text;
            // Tells how many leading characters are not the item's own, so that an offset in the
            // measured text can be mapped back.
            measured.decorationBefore = static_cast<std::int32_t>(mRules.GetPrefix().size());
        }
        if (last)
            measured.text += mRules.GetSuffix();
        // Carries the element's line spacing to the measurer, which scales its line height by it.
        measured.paragraph = mRules.GetParagraphSpec().ToParagraphDesc();
        return measured;
    }
    QSAVPaginationController* GetPaginationController() override
    {
        // One shared controller serves all body fields; it is not owned here.
        return &QSAVSingleTextFieldPaginationController::Get();
    }
    bool IsBodyField() const override { return true; }
    // A piece of a split paragraph cannot go by itself, as the paragraph has other pieces.
    bool CanRemoveWhenEmpty() override { return !IsPartial(); }
    void RestoreAfterEdit(const QSAVEditTarget&, QSAVFocusMgr&) override {}

private:
    QSAVBodyTextFieldRules& mRules;
};

// A document container whose body fields are BodyFields.
class ScriptContainer : public QSAVDocumentContainer {
public:
    using QSAVDocumentContainer::QSAVDocumentContainer;
    using QSAVDocumentContainer::MakeHeaderFooterField;

    QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                             QSAVField* previous) override
    {
        // Passes itself on because the field reaches the measurer through its container.
        return new BodyField(handle, rules, previous, this);
    }
};

// One field as pagination left it.
struct Placed {
    std::string element;
    std::int32_t start;  // -1 for a whole paragraph
    std::int32_t end;
    std::int32_t page;   // -1 on no page
    std::int32_t top;
    std::int32_t height;
    // Lets a test compare two whole snapshots with ==.
    bool operator==(const Placed&) const = default;
};

// Makes a mismatch readable, as in "V [0,60) page 1 y 0 h 90"; a whole paragraph shows as [-1,-1).
inline std::string Describe(const Placed& p)
{
    return p.element + " [" + std::to_string(p.start) + "," + std::to_string(p.end) + ") page " +
           std::to_string(p.page) + " y " + std::to_string(p.top) + " h " + std::to_string(p.height);
}

// The body chain from its first field, in order.
inline std::vector<Placed> Snapshot(const QSAVDocumentContainer& container)
{
    std::vector<Placed> placed;
    for (const QSAVField* field = container.GetFirstField(); field; field = field->GetNextField()) {
        const QSGenericRange<int> range = field->GetHandle().GetRange();
        const bool partial = field->IsPartial();
        const QSRect frame = field->GetFrame();
        // Offsets are recorded for pieces only, so whatever range a whole paragraph's handle holds
        // cannot make two equal layouts differ.
        placed.push_back({field->GetElementId(), partial ? range.start : -1, partial ? range.end : -1,
                          field->GetPage() ? field->GetPage()->GetPageNumber() : -1, frame.top, frame.height});
    }
    return placed;
}

} // namespace paginationtest
