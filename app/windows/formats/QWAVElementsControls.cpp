// The Elements dialog's decisions.
#include "QWAVElementsControls.h"

#include "QSAVElementsModel.h"
#include "QSAVMeasurement.h"
#include "QSFontSpec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Moves one element's settings between the model and the plain values the dialog's controls hold.
// Load lays the element's settings over the values already shown, and Save checks the typed
// lengths and then writes back what the element has. The index and value functions turn stored
// codes into combo rows and back, falling back to row or code 0 for anything they do not know.
// Nothing is remembered between calls, so the caller keeps the fields and the element index.
constexpr std::int32_t kOneAndAHalf = 0x18000;
constexpr std::int32_t kDouble = 0x20000;

} // namespace

std::string QWAVElementsControls::FormatInches(double inches)
{
    // The buffer size bounds the write. Two decimals are always printed, so 3 becomes 3.00 and the
    // inch mark.
    char text[64];
    std::snprintf(text, sizeof text, "%2.2f\"", inches);
    return text;
}

// From 1.3 inches, one step up cuts 10.4 eighths to 10 and adds one, giving 1.375.
std::string QWAVElementsControls::StepLength(const std::string& text, int eighths)
{
    const double old = ParseMeasurement(text);
    // Typed centimetres come back a hair under a whole eighth (2.54 cm reads
    // as 0.99999... inch); cutting that to eighths would lose a step.
    const double moved = std::floor(old * 8.0 + 1e-6) / 8.0 + eighths / 8.0;
    // At 8 inches a step up gives 8.125, which is cut back to 8. That equals the old value, so the
    // writer's own spelling of the length is kept.
    const double value = std::clamp(moved, 0.0, kMaximumInches);
    return value == old ? text : FormatInches(value);
}

int QWAVElementsControls::AlignmentIndex(std::int32_t alignment)
{
    // Justified text (3) has no entry of its own: it shows, and is stored, as centred.
    if (alignment == 1 || alignment == 3)
        return 1;
    return alignment == 2 ? 2 : 0;
}

std::int32_t QWAVElementsControls::AlignmentValue(int index) { return index == 1 || index == 2 ? index : 0; }

// Only exact matches count; any other stored spacing shows as the first entry.
int QWAVElementsControls::SpacingIndex(std::int32_t spacing)
{
    if (spacing == kOneAndAHalf)
        return 1;
    return spacing == kDouble ? 2 : 0;
}

std::int32_t QWAVElementsControls::SpacingValue(int index)
{
    if (index == 1)
        return kOneAndAHalf;
    return index == 2 ? kDouble : 0;
}

QWAVElementFields QWAVElementsControls::Load(QSAVElementsModel& model, const QSAVFormat& format, std::int32_t index,
                                             QWAVElementFields shown)
{
    const QSAVElementSettings element = model.GetElementSettings(index);
    // Starts from what is shown, so a part skipped below keeps its earlier value.
    QWAVElementFields f = std::move(shown);
    f.indentHelp = model.GetIndentHelpText(format, index);
    f.hasParagraph = element.HasParagraphSpec();
    f.hasPrefixSuffix = element.HasPrefixSuffix();
    f.hasFont = element.HasFontSpec();
    f.hidable = element.HasHidable();
    if (f.hasParagraph) {
        f.lengths = {FormatInches(element.GetSpaceBefore()), FormatInches(element.GetSpaceAfter()),
                     FormatInches(element.GetLeftIndent()), FormatInches(element.GetRightIndent())};
        f.spacing = SpacingIndex(element.GetLineSpacing());
        f.alignment = AlignmentIndex(element.GetAlignment());
    }
    if (f.hasPrefixSuffix) {
        f.prefix = element.GetPrefix();
        f.suffix = element.GetSuffix();
    }
    if (f.hasFont)
        f.font = DescribeFontSpec(element.GetFontSpec());
    if (f.hidable)
        f.hidden = element.IsHidden();
    // The edit flags are taken from the element even when it has no paragraph settings, so none is
    // left over from the element shown before.
    f.lengthEditable = {element.CanEditSpaceBefore(), element.CanEditSpaceAfter(), element.CanEditLeftIndent(),
                        element.CanEditRightIndent()};
    f.alignmentEditable = element.CanEditAlignment();
    f.spacingEditable = element.CanEditLineSpacing();
    return f;
}

int QWAVElementsControls::Save(QSAVElementsModel& model, std::int32_t index, const QWAVElementFields& fields)
{
    QSAVElementSettings element = model.GetElementSettings(index);
    if (element.HasParagraphSpec()) {
        // All four lengths are checked before the first setter runs, which is what keeps a refused
        // save from storing half the values.
        for (int i = 0; i < QWAVElementFields::kLengthCount; ++i) {
            if (!ValidateMeasurement(fields.lengths[static_cast<std::size_t>(i)], 0, kMaximumInches))
                return i;
        }
        element.SetSpaceBefore(ParseMeasurement(fields.lengths[QWAVElementFields::kSpaceBefore]));
        element.SetSpaceAfter(ParseMeasurement(fields.lengths[QWAVElementFields::kSpaceAfter]));
        element.SetLeftIndent(ParseMeasurement(fields.lengths[QWAVElementFields::kLeftIndent]));
        element.SetRightIndent(ParseMeasurement(fields.lengths[QWAVElementFields::kRightIndent]));
        element.SetLineSpacing(SpacingValue(fields.spacing));
        element.SetAlignment(AlignmentValue(fields.alignment));
    }
    // The fields may still hold another element's prefix and suffix here, so they are written only
    // when this element has its own.
    if (element.HasPrefixSuffix()) {
        element.SetPrefix(fields.prefix);
        element.SetSuffix(fields.suffix);
    }
    if (element.HasHidable())
        element.SetHidden(fields.hidden);
    // Zero is taken: it names the space before as the refused length.
    return -1;
}
