// The styled text view the Thesaurus dialog writes meanings into: what the dialog needs of a text-object control.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>

class QSFontDesc;
class QSParagraphDesc;

// The Windows dialog hands over its text-object control through this.
// Offsets count characters of the view's text.
class QSAVMeaningsView {
public:
    virtual ~QSAVMeaningsView();

    virtual void ReplaceAllText(const std::string& text) = 0;
    // Inserts at the selection and leaves the insertion point after the text.
    virtual void InsertText(const std::string& text) = 0;
    // Changes what text inserted at the insertion point (or the selection) looks like.
    virtual void ApplyFontDesc(const QSFontDesc& desc) = 0;
    virtual void ApplyParagraphDesc(const QSParagraphDesc& desc) = 0;
    virtual std::string GetText(std::int32_t start, std::int32_t end) = 0;
    virtual QSGenericRange<std::int32_t> GetSelection() = 0;
    virtual std::int32_t GetTextLength() = 0;
    virtual void Select(std::int32_t start, std::int32_t end) = 0;
    virtual void SuspendUpdates() = 0;
    // Resumes and redraws.
    virtual void ResumeUpdates() = 0;
    virtual void Redraw() = 0;
};
