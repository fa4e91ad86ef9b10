// Paragraph attributes with a validity flag each: the common attributes of several paragraphs or a partial change.
#pragma once

#include "QSParagraphSpec.h"
#include "QSStoredFields.h"

#include <cstdint>

class QSParagraphDesc : public QSParagraphSpec {
public:
    // Default values, nothing valid.
    QSParagraphDesc() = default;
    QSParagraphDesc(const QSParagraphDesc&) = default;
    QSParagraphDesc& operator=(const QSParagraphDesc&) = default;
    ~QSParagraphDesc() override;

    // The paragraph spec's values with everything valid.
    static QSParagraphDesc FromParagraphSpec(const QSParagraphSpec& spec);
    static QSParagraphDesc MakeWithFirstIndent(std::int32_t value);
    static QSParagraphDesc MakeWithLeftIndent(std::int32_t value);
    static QSParagraphDesc MakeWithNewPage(bool value);
    static QSParagraphDesc MakeWithAlignment(std::int32_t value);

    // The paragraph spec part's values, then "StyleSheetIDValid", "LeftIndentValid",
    // "RightIndentValid", "FirstIndentValid", "SpaceBeforeValid",
    // "SpacingValid", "PageBreakValid", "AlignmentValid".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Each stores the value and makes it valid.
    void SetStyleSheetID(const QSStyleSheetID& id) override;
    void SetFirstIndent(std::int32_t value) override;
    void SetLeftIndent(std::int32_t value) override;
    void SetRightIndent(std::int32_t value) override;
    void SetSpaceBefore(std::int32_t value) override;
    void SetSpacing(std::int32_t value) override;
    void SetNewPage(bool value) override;
    void SetAlignment(std::int32_t value) override;

    // The flag accessors read and change a flag alone.
    bool IsStyleSheetIDValid() const { return mStyleSheetIDValid; }
    void SetStyleSheetIDValid(bool valid) { mStyleSheetIDValid = valid; }
    bool IsFirstIndentValid() const { return mFirstIndentValid; }
    void SetFirstIndentValid(bool valid) { mFirstIndentValid = valid; }
    bool IsLeftIndentValid() const { return mLeftIndentValid; }
    void SetLeftIndentValid(bool valid) { mLeftIndentValid = valid; }
    bool IsRightIndentValid() const { return mRightIndentValid; }
    void SetRightIndentValid(bool valid) { mRightIndentValid = valid; }
    bool IsSpaceBeforeValid() const { return mSpaceBeforeValid; }
    void SetSpaceBeforeValid(bool valid) { mSpaceBeforeValid = valid; }
    bool IsSpacingValid() const { return mSpacingValid; }
    void SetSpacingValid(bool valid) { mSpacingValid = valid; }
    bool IsPageBreakValid() const { return mPageBreakValid; }
    void SetPageBreakValid(bool valid) { mPageBreakValid = valid; }
    bool IsAlignmentValid() const { return mAlignmentValid; }
    void SetAlignmentValid(bool valid) { mAlignmentValid = valid; }

    // Each is true only when the attribute is valid on both sides and the
    // values agree (the ids by their paragraph style).
    bool HasSameStyleSheetID(const QSParagraphDesc& other) const;
    bool HasSameFirstIndent(const QSParagraphDesc& other) const;
    bool HasSameLeftIndent(const QSParagraphDesc& other) const;
    bool HasSameRightIndent(const QSParagraphDesc& other) const;
    bool HasSameSpaceBefore(const QSParagraphDesc& other) const;
    bool HasSameSpacing(const QSParagraphDesc& other) const;
    bool HasSameNewPage(const QSParagraphDesc& other) const;
    bool HasSameAlignment(const QSParagraphDesc& other) const;

    // What applying the description to a paragraph means: every valid
    // attribute replaces the target's. Only the target's values change,
    // never validity flags it may have.
    void ApplyTo(QSParagraphSpec& target) const;

private:
    // The stored values in their stored order: the one list reading and writing follow.
    static const QSStoredFields<QSParagraphDesc>& StoredFields();

    bool mStyleSheetIDValid = false;
    bool mLeftIndentValid = false;
    bool mRightIndentValid = false;
    bool mFirstIndentValid = false;
    bool mSpaceBeforeValid = false;
    bool mSpacingValid = false;
    bool mPageBreakValid = false;
    bool mAlignmentValid = false;
};
