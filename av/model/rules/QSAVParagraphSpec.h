// The paragraph settings of one element in a format: alignment, indents, spacing around and between lines.
#pragma once

#include "QSParagraphDesc.h"
#include "QSStreamObject.h"

#include <cstdint>

// Line spacing is a 16.16 fixed-point multiple of the single line: 0 the text
// engine's normal spacing, 0x18000 one and a half lines, 0x20000 double.
inline constexpr std::int32_t kAVLineSpacingOneAndHalf = 0x18000;
inline constexpr std::int32_t kAVLineSpacingDouble = 0x20000;

class QSAVParagraphSpec : public QSStreamObject {
public:
    // All seven values 0.
    QSAVParagraphSpec() = default;
    QSAVParagraphSpec(std::int32_t alignment, std::int32_t firstIndent, std::int32_t leftIndent,
                      std::int32_t rightIndent, std::int32_t spaceBefore, std::int32_t spaceAfter,
                      std::int32_t lineSpacing);
    QSAVParagraphSpec(const QSAVParagraphSpec&) = default;
    QSAVParagraphSpec& operator=(const QSAVParagraphSpec&) = default;
    ~QSAVParagraphSpec() override;

    // "Alignment", "FirstIndent", "LeftIndent", "RightIndent", "SpaceBefore",
    // "SpaceAfter", "LineSpacing"; an absent value leaves its member.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    virtual void SetAlignment(std::int32_t value) { mAlignment = value; }
    virtual void SetFirstIndent(std::int32_t value) { mFirstIndent = value; }
    virtual void SetLeftIndent(std::int32_t value) { mLeftIndent = value; }
    virtual void SetRightIndent(std::int32_t value) { mRightIndent = value; }
    virtual void SetSpaceBefore(std::int32_t value) { mSpaceBefore = value; }
    virtual void SetSpaceAfter(std::int32_t value) { mSpaceAfter = value; }
    virtual void SetLineSpacing(std::int32_t value) { mLineSpacing = value; }

    std::int32_t GetAlignment() const { return mAlignment; }
    std::int32_t GetFirstIndent() const { return mFirstIndent; }
    std::int32_t GetLeftIndent() const { return mLeftIndent; }
    std::int32_t GetRightIndent() const { return mRightIndent; }
    std::int32_t GetSpaceBefore() const { return mSpaceBefore; }
    std::int32_t GetSpaceAfter() const { return mSpaceAfter; }
    std::int32_t GetLineSpacing() const { return mLineSpacing; }

    // What a field applies to its text: the alignment (an unknown one as
    // left), indents and space before of 0 (the field's frame carries the
    // element's indents and spacing) and the line spacing, all valid; the
    // right indent is left invalid.
    QSParagraphDesc ToParagraphDesc() const;

    bool operator==(const QSAVParagraphSpec& other) const;

private:
    std::int32_t mAlignment = 0;
    std::int32_t mFirstIndent = 0;
    std::int32_t mLeftIndent = 0;
    std::int32_t mRightIndent = 0;
    std::int32_t mSpaceBefore = 0;
    std::int32_t mSpaceAfter = 0;
    std::int32_t mLineSpacing = 0;
};
