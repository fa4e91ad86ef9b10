// One element's settings in a format, as the Elements dialog reads and writes them: decoration, hiding, paragraph and font.
#pragma once

#include "QSAVParagraphSpecInterface.h"
#include "QSFontSpec.h"

#include <cstdint>
#include <string>

class QSAVElementList;
class QSAVFieldRules;
class QSAVFontSpecInterface;
class QSAVHidableInterface;
class QSAVPrefixSuffixStringInterface;

// A view made on demand over one rules object (not owned). What the rules
// lack reads as empty, false or 0 and is not written; a view bound to no
// rules has nothing. Lengths are inches, stored as whole points.
class QSAVElementSettings {
public:
    QSAVElementSettings() = default;

    void Bind(QSAVFieldRules* rules, const QSAVElementList* elements);

    bool HasFontSpec() const { return mFont != nullptr; }
    bool HasParagraphSpec() const { return mParagraph != nullptr; }
    bool HasPrefixSuffix() const { return mPrefixSuffix != nullptr; }
    bool HasHidable() const { return mHidable != nullptr; }
    bool CanEditAlignment() const;
    bool CanEditLineSpacing() const;
    bool CanEditSpaceBefore() const;
    bool CanEditSpaceAfter() const;
    bool CanEditLeftIndent() const;
    bool CanEditRightIndent() const;

    // The element the rules show, as the element list has it ("" when it has none).
    std::string GetElementID() const;
    std::string GetDisplayName() const;

    // Without a font: the default font at 12 points.
    QSFontSpec GetFontSpec() const;
    void SetFontSpec(const QSFontSpec& spec);
    std::string GetPrefix() const;
    void SetPrefix(const std::string& prefix);
    std::string GetSuffix() const;
    void SetSuffix(const std::string& suffix);
    bool IsHidden() const;
    void SetHidden(bool hidden);

    // 0 left, 1 centred, 2 right, 3 justified.
    std::int32_t GetAlignment() const;
    void SetAlignment(std::int32_t alignment);
    // 16.16 fixed point: 0 single, 0x18000 one and a half, 0x20000 double.
    std::int32_t GetLineSpacing() const;
    void SetLineSpacing(std::int32_t spacing);
    double GetLeftIndent() const;
    void SetLeftIndent(double inches);
    double GetRightIndent() const;
    void SetRightIndent(double inches);
    double GetSpaceBefore() const;
    void SetSpaceBefore(double inches);
    double GetSpaceAfter() const;
    void SetSpaceAfter(double inches);

private:
    // The rules' paragraph spec, all 0 without one.
    QSAVParagraphSpec GetParagraphSpec() const;
    // Reads the paragraph settings, changes one value and stores them back.
    template <class Change>
    void ChangeParagraphSpec(Change change)
    {
        if (!mParagraph)
            return;
        QSAVParagraphSpec spec = mParagraph->GetParagraphSpec();
        change(spec);
        mParagraph->SetParagraphSpec(spec);
    }

    QSAVFieldRules* mRules = nullptr;
    QSAVFontSpecInterface* mFont = nullptr;
    QSAVParagraphSpecInterface* mParagraph = nullptr;
    QSAVPrefixSuffixStringInterface* mPrefixSuffix = nullptr;
    QSAVHidableInterface* mHidable = nullptr;
    const QSAVElementList* mElements = nullptr;
};
