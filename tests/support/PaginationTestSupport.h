// Doubles of the pagination tests, shared with the benchmark and the fuzz target: fixed text metrics, a body field and a container that makes it, and the check that every paragraph's pieces show all of it.
#pragma once

#include "QSAVBodyTextFieldRules.h"
#include "QSAVColumnContainer.h"
#include "QSAVDocumentContainer.h"
#include "QSAVPage.h"
#include "QSAVPlainTextField.h"
#include "QSAVSingleTextFieldPaginationController.h"
#include "QSAVTextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace paginationtest {

// Every character is charWidth wide and a line lineHeight high (times the
// paragraph's line spacing). Text wraps at any character and each CR or LF
// ends its line, as the text engine lays them out: a text that ends with a
// break has an empty last line, unless it goes on in a later piece. A text
// that does not wrap breaks only at its line breaks. Of the start of a
// text, the last line counts for nothing, as for the real measurer.
class FixedMeasurer : public QSAVTextMeasurer {
public:
    explicit FixedMeasurer(std::int32_t charWidth = 6, std::int32_t lineHeight = 15)
        : mCharWidth(charWidth), mLineHeight(lineHeight)
    {
    }

    std::optional<std::int32_t> GetTextHeightWithin(const QSAVMeasuredText& text, std::int32_t width,
                                                    std::int32_t limit) override
    {
        ++heights;
        const std::vector<std::int32_t> starts = LineStarts(text, width);
        const auto lines = static_cast<std::int32_t>(starts.size() - (text.startOnly ? 1 : 0));
        const std::int32_t height = lines * LineHeight(text);
        if (height <= limit)
            return text.startOnly ? std::nullopt : std::optional<std::int32_t>(height);
        // The bottom of the first line below the limit.
        return std::max(0, limit / LineHeight(text) + 1) * LineHeight(text);
    }
    std::optional<std::int32_t> GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                               std::int32_t height) override
    {
        const std::vector<std::int32_t> starts = LineStarts(text, width);
        const auto fit = static_cast<std::size_t>(std::max(0, height / LineHeight(text)));
        if (text.startOnly && fit + 1 >= starts.size())
            return std::nullopt;
        return fit < starts.size() ? starts[fit] : static_cast<std::int32_t>(text.text.size());
    }
    std::int32_t GetLineHeight(const QSFontSpec&) override { return mLineHeight; }

    int heights = 0;

private:
    static bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
    std::int32_t PerLine(std::int32_t width) const { return std::max(1, width / mCharWidth); }
    std::int32_t LineHeight(const QSAVMeasuredText& text) const
    {
        const std::int32_t spacing = text.paragraph.GetSpacing();
        return spacing > 0 ? static_cast<std::int32_t>(std::int64_t{mLineHeight} * spacing / 0x10000) : mLineHeight;
    }
    // The offset each line starts at.
    std::vector<std::int32_t> LineStarts(const QSAVMeasuredText& text, std::int32_t width) const
    {
        auto length = static_cast<std::int32_t>(text.text.size());
        if (text.continues && length > 0 && IsLineBreak(text.text.back()))
            --length;
        const std::int32_t perLine = text.wrap ? PerLine(width) : std::numeric_limits<std::int32_t>::max();
        std::vector<std::int32_t> starts{0};
        for (std::int32_t k = 0; k < length; ++k) {
            if (IsLineBreak(text.text[static_cast<std::size_t>(k)])) {
                starts.push_back(k + 1);
                continue;
            }
            if (k - starts.back() >= perLine)
                starts.push_back(k);
        }
        return starts;
    }

    std::int32_t mCharWidth;
    std::int32_t mLineHeight;
};

// Stands in for the body field of the editing layer: its element's spacing,
// indents, prefix and suffix, measured through the container's measurer.
class BodyField : public QSAVPlainTextField {
public:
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
    std::int32_t ComputeTextHeight(std::int32_t width, std::int32_t limit) override
    {
        QSAVTextMeasurer* measurer = GetDocumentContainer()->GetTextMeasurer();
        const std::int32_t textWidth = width - GetLeftIndent() - GetRightIndent();
        return AskAboutShownText(
            [&](const QSAVMeasuredText& text) { return measurer->GetTextHeightWithin(text, textWidth, limit); });
    }
    QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const override
    {
        QSAVMeasuredText measured = QSAVPlainTextField::GetMeasuredTextStart(atMost);
        const QSGenericRange<int> range = GetHandle().GetRange();
        const bool last = !IsPartial() || range.end >= GetHandle().GetTextLength();
        if (IsFirstPiece()) {
            measured.text = mRules.GetPrefix() + measured.text;
            measured.decorationBefore = static_cast<std::int32_t>(mRules.GetPrefix().size());
        }
        if (last && !measured.startOnly)
            measured.text += mRules.GetSuffix();
        measured.paragraph = mRules.GetParagraphSpec().ToParagraphDesc();
        return measured;
    }
    QSAVPaginationController* GetPaginationController() override
    {
        return &QSAVSingleTextFieldPaginationController::Get();
    }
    bool IsBodyField() const override { return true; }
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
    bool operator==(const Placed&) const = default;
};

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
        placed.push_back({field->GetElementId(), partial ? range.start : -1, partial ? range.end : -1,
                          field->GetPage() ? field->GetPage()->GetPageNumber() : -1, frame.top, frame.height});
    }
    return placed;
}

// How much of a piece and the piece after it, measured as one text, the
// piece's column would hold below the piece's top: what a cut there keeps.
inline std::optional<std::int32_t> KeptWithNextPiece(QSAVField& piece, QSAVField& next, std::int32_t columnHeight,
                                                     QSAVTextMeasurer& measurer)
{
    QSAVMeasuredText both = piece.GetMeasuredText();
    const QSAVMeasuredText rest = next.GetMeasuredText();
    const auto shown = static_cast<std::int32_t>(both.text.size());
    for (QSTextStyleRun run : rest.runs) {
        const QSGenericRange<int> range = run.GetRange();
        run.SetRange(QSGenericRange<int>(range.start + shown, range.end + shown));
        both.runs.push_back(run);
    }
    both.text += rest.text;
    both.continues = rest.continues;
    const QSRect frame = piece.GetFrame();
    const std::int32_t width = frame.width - piece.GetLeftIndent() - piece.GetRightIndent();
    const std::int32_t room =
        columnHeight - frame.top - (frame.top != 0 ? piece.GetSpaceBefore() : 0) - piece.GetSpaceAfter();
    return measurer.GetBreakOffset(both, width, room);
}

// Whether the column would hold all the text of a piece and the last piece
// after it but for a line without text below it (the empty line after a
// final line break, a suffix wrapped alone), and that last piece holds one
// line of text: no cut keeps more, as the text must go on with that line.
inline bool LeavesItsLastLineOfText(QSAVField& piece, QSAVField& next, std::int32_t kept, QSAVTextMeasurer& measurer)
{
    if (next.GetNextPiece())
        return false;
    const QSGenericRange<int> range = next.GetHandle().GetRange();
    const std::int32_t nextText = range.end - range.start;
    const auto shown = static_cast<std::int32_t>(piece.GetMeasuredText().text.size());
    if (kept < shown + nextText)
        return false;
    const QSAVMeasuredText alone = next.GetMeasuredText();
    const QSRect frame = next.GetFrame();
    const std::int32_t width = frame.width - next.GetLeftIndent() - next.GetRightIndent();
    const std::optional<std::int32_t> firstLine = measurer.GetTextHeightWithin(alone, width, 0);
    const std::optional<std::int32_t> secondLine =
        firstLine ? measurer.GetBreakOffset(alone, width, *firstLine) : std::nullopt;
    return secondLine && *secondLine >= alone.decorationBefore + nextText;
}

// The first fault of the pieces pagination left, or nothing: the pieces of
// every body paragraph show its whole text in order, each on a page, inside
// its column. A piece reaches below its column only from the column's top,
// when not even its first line fits the column. A piece that another one
// continues holds all of its paragraph that its column can (its last line of
// text may go on with a line below it that holds no text).
inline std::string FindPieceFault(const QSAVDocumentContainer& container)
{
    QSAVTextMeasurer* measurer = container.GetTextMeasurer();
    std::int32_t paragraph = 0;
    for (QSAVField* first = container.GetFirstField(); first; first = first->GetNextParagraphField(), ++paragraph) {
        if (!first->IsBodyField())
            continue;
        const std::int32_t length = first->GetHandle().GetTextLength();
        std::int32_t shown = 0;
        for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
            const QSGenericRange<int> range =
                piece->IsPartial() ? piece->GetHandle().GetRange() : QSGenericRange<int>(0, length);
            const std::string where = "paragraph " + std::to_string(paragraph) + " (" + piece->GetElementId() +
                                      ", " + std::to_string(length) + " characters), piece [" +
                                      std::to_string(range.start) + "," + std::to_string(range.end) + ")";
            if (range.start != shown || (range.end <= range.start && length > 0))
                return where + " does not go on where the piece before it ends, at " + std::to_string(shown);
            shown = range.end;
            const auto* column = dynamic_cast<const QSAVColumnContainer*>(piece->GetParent());
            if (!piece->GetPage() || !column)
                return where + " is on no page";
            const QSRect frame = piece->GetFrame();
            const std::int32_t columnHeight = column->GetFrame().height;
            if (frame.top < 0 || std::int64_t{frame.top} + frame.height > columnHeight) {
                const std::int32_t width = frame.width - piece->GetLeftIndent() - piece->GetRightIndent();
                const std::int32_t room = columnHeight - piece->GetSpaceAfter();
                const bool noLineFits =
                    frame.top == 0 && measurer &&
                    piece->AskAboutShownText([&](const QSAVMeasuredText& text) {
                        return measurer->GetBreakOffset(text, width, room);
                    }) == 0;
                if (!noLineFits)
                    return where + " at " + std::to_string(frame.top) + ", " + std::to_string(frame.height) +
                           " high, does not fit its column of " + std::to_string(columnHeight);
            } else if (QSAVField* next = piece->GetNextPiece(); next && measurer) {
                const auto shown = static_cast<std::int32_t>(piece->GetMeasuredText().text.size());
                const std::optional<std::int32_t> kept = KeptWithNextPiece(*piece, *next, columnHeight, *measurer);
                if (kept && *kept > shown && !LeavesItsLastLineOfText(*piece, *next, *kept, *measurer))
                    return where + " at " + std::to_string(frame.top) + " shows " + std::to_string(shown) +
                           " characters where its column holds " + std::to_string(*kept);
            }
        }
        if (shown != length)
            return "paragraph " + std::to_string(paragraph) + " shows " + std::to_string(shown) + " of its " +
                   std::to_string(length) + " characters";
    }
    return "";
}

} // namespace paginationtest
