// The paragraph attributes of a text: named styles, indents, space before, spacing, new page and alignment.
#pragma once

#include "QSStoredFields.h"
#include "QSStreamObject.h"
#include "QSStyleSheetID.h"

#include <cstdint>

// Alignment values.
inline constexpr std::int32_t kAlignLeft = 0;
inline constexpr std::int32_t kAlignCentre = 1;
inline constexpr std::int32_t kAlignRight = 2;
inline constexpr std::int32_t kAlignJustify = 3;

// 8.5 inches in points.
inline constexpr std::int32_t kDefaultRightIndent = 612;

class QSParagraphSpec : public QSStreamObject {
public:
    QSParagraphSpec() = default;
    QSParagraphSpec(const QSParagraphSpec&) = default;
    QSParagraphSpec& operator=(const QSParagraphSpec&) = default;
    ~QSParagraphSpec() override;

    // "StyleSheetID" (a framed object), "FirstIndent", "LeftIndent",
    // "SpaceAfter", "SpaceBefore", "Spacing", "NewPage", "Alignment". Stored
    // documents keep the right indent under the name "SpaceAfter"; there is
    // no space-after attribute.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    virtual void SetStyleSheetID(const QSStyleSheetID& id);
    virtual void SetFirstIndent(std::int32_t value);
    virtual void SetLeftIndent(std::int32_t value);
    virtual void SetRightIndent(std::int32_t value);
    virtual void SetSpaceBefore(std::int32_t value);
    virtual void SetSpacing(std::int32_t value);
    virtual void SetNewPage(bool value);
    virtual void SetAlignment(std::int32_t value);

    QSStyleSheetID GetStyleSheetID() const { return mStyleSheetID; }
    std::int32_t GetFirstIndent() const { return mFirstIndent; }
    std::int32_t GetLeftIndent() const { return mLeftIndent; }
    // The paragraph's right edge, in points from the left edge of the text area.
    std::int32_t GetRightIndent() const { return mRightIndent; }
    // In units of the style font's height when a named style is made from it.
    std::int32_t GetSpaceBefore() const { return mSpaceBefore; }
    std::int32_t GetSpacing() const { return mSpacing; }
    bool GetNewPage() const { return mNewPage; }
    std::int32_t GetAlignment() const { return mAlignment; }

private:
    // The stored values in their stored order: the one list reading and writing follow.
    static const QSStoredFields<QSParagraphSpec>& StoredFields();

    QSStyleSheetID mStyleSheetID;
    std::int32_t mFirstIndent = 0;
    std::int32_t mLeftIndent = 0;
    std::int32_t mRightIndent = kDefaultRightIndent;
    std::int32_t mSpaceBefore = 0;
    std::int32_t mSpacing = 0;
    bool mNewPage = false;
    std::int32_t mAlignment = kAlignLeft;
};
