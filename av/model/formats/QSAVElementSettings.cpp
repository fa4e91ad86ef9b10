// One element's settings in a format, as the Elements dialog reads and writes them: decoration, hiding, paragraph and font.
#include "QSAVElementSettings.h"

#include "QSAVElementList.h"
#include "QSAVFieldRules.h"
#include "QSAVFontDefaults.h"
#include "QSAVFontSpecInterface.h"
#include "QSAVHidableInterface.h"
#include "QSAVLengths.h"
#include "QSAVPrefixSuffixStringInterface.h"

// Puts one flat set of getters and setters over a rules object whose abilities differ from element
// to element. Bind asks the object which interfaces it implements and keeps a pointer for each,
// and the other methods go through those pointers. Where an interface is missing, getters answer a
// neutral value and setters do nothing, so callers need not know what kind of rules is bound.
// Values are read from the rules at each call, not cached here.
void QSAVElementSettings::Bind(QSAVFieldRules* rules, const QSAVElementList* elements)
{
    // The pointers are borrowed, so both objects must stay alive until the next Bind. With null
    // rules each cast gives null as well, which unbinds everything.
    mRules = rules;
    mFont = dynamic_cast<QSAVFontSpecInterface*>(rules);
    mParagraph = dynamic_cast<QSAVParagraphSpecInterface*>(rules);
    mPrefixSuffix = dynamic_cast<QSAVPrefixSuffixStringInterface*>(rules);
    mHidable = dynamic_cast<QSAVHidableInterface*>(rules);
    mElements = elements;
}

// Two conditions hold for these six answers: the rules have paragraph settings at all, and those
// settings allow this one to be edited. The setters below do not ask, so a caller has to check
// first.
bool QSAVElementSettings::CanEditAlignment() const { return mParagraph && mParagraph->CanEditAlignment(); }
bool QSAVElementSettings::CanEditLineSpacing() const { return mParagraph && mParagraph->CanEditLineSpacing(); }
bool QSAVElementSettings::CanEditSpaceBefore() const { return mParagraph && mParagraph->CanEditSpaceBefore(); }
bool QSAVElementSettings::CanEditSpaceAfter() const { return mParagraph && mParagraph->CanEditSpaceAfter(); }
bool QSAVElementSettings::CanEditLeftIndent() const { return mParagraph && mParagraph->CanEditLeftIndent(); }
bool QSAVElementSettings::CanEditRightIndent() const { return mParagraph && mParagraph->CanEditRightIndent(); }

std::string QSAVElementSettings::GetElementID() const
{
    if (!mRules || !mElements)
        return "";
    // The rules know their element only by its mapping; the ID, like the display name below, comes
    // from the element list and needs both pointers.
    return mElements->FindElement(mRules->GetElementMapping()).GetElementID();
}

std::string QSAVElementSettings::GetDisplayName() const
{
    if (!mRules || !mElements)
        return "";
    return mElements->FindElement(mRules->GetElementMapping()).GetDisplayName();
}

QSFontSpec QSAVElementSettings::GetFontSpec() const { return mFont ? mFont->GetFontSpec() : MakeDefaultAVFontSpec(); }

void QSAVElementSettings::SetFontSpec(const QSFontSpec& spec)
{
    if (mFont)
        mFont->SetFontSpec(spec);
}

std::string QSAVElementSettings::GetPrefix() const { return mPrefixSuffix ? mPrefixSuffix->GetPrefix() : ""; }

void QSAVElementSettings::SetPrefix(const std::string& prefix)
{
    if (mPrefixSuffix)
        mPrefixSuffix->SetPrefix(prefix);
}

std::string QSAVElementSettings::GetSuffix() const { return mPrefixSuffix ? mPrefixSuffix->GetSuffix() : ""; }

void QSAVElementSettings::SetSuffix(const std::string& suffix)
{
    if (mPrefixSuffix)
        mPrefixSuffix->SetSuffix(suffix);
}

// Rules that cannot be hidden count as shown.
bool QSAVElementSettings::IsHidden() const { return mHidable && mHidable->IsHidden(); }

void QSAVElementSettings::SetHidden(bool hidden)
{
    if (mHidable)
        mHidable->SetHidden(hidden);
}

QSAVParagraphSpec QSAVElementSettings::GetParagraphSpec() const
{
    // Without paragraph settings this is a default-constructed specification, and the single-value
    // getters below take their answers from it.
    return mParagraph ? mParagraph->GetParagraphSpec() : QSAVParagraphSpec();
}

std::int32_t QSAVElementSettings::GetAlignment() const { return GetParagraphSpec().GetAlignment(); }

void QSAVElementSettings::SetAlignment(std::int32_t alignment)
{
    // The lambda holds the parameter by reference, so it is valid only while this call runs and
    // must not be stored.
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetAlignment(alignment); });
}

std::int32_t QSAVElementSettings::GetLineSpacing() const { return GetParagraphSpec().GetLineSpacing(); }

void QSAVElementSettings::SetLineSpacing(std::int32_t spacing)
{
    // Alignment and line spacing pass through as plain integers; only indents and spaces are
    // converted between units.
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetLineSpacing(spacing); });
}

double QSAVElementSettings::GetLeftIndent() const { return AVPointsToInches(GetParagraphSpec().GetLeftIndent()); }

void QSAVElementSettings::SetLeftIndent(double inches)
{
    // Callers work in inches while the specification holds points, so each indent or space setter
    // converts on the way in and its getter on the way out; half an inch is 36 points.
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetLeftIndent(AVInchesToPoints(inches)); });
}

double QSAVElementSettings::GetRightIndent() const { return AVPointsToInches(GetParagraphSpec().GetRightIndent()); }

void QSAVElementSettings::SetRightIndent(double inches)
{
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetRightIndent(AVInchesToPoints(inches)); });
}

double QSAVElementSettings::GetSpaceBefore() const { return AVPointsToInches(GetParagraphSpec().GetSpaceBefore()); }

void QSAVElementSettings::SetSpaceBefore(double inches)
{
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetSpaceBefore(AVInchesToPoints(inches)); });
}

double QSAVElementSettings::GetSpaceAfter() const { return AVPointsToInches(GetParagraphSpec().GetSpaceAfter()); }

void QSAVElementSettings::SetSpaceAfter(double inches)
{
    ChangeParagraphSpec([&](QSAVParagraphSpec& spec) { spec.SetSpaceAfter(AVInchesToPoints(inches)); });
}
