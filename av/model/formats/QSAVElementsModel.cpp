// The Elements dialog's model: a working copy of a format's field rules that replaces them only when the writer confirms.
#include "QSAVElementsModel.h"

#include "QSAVConstants.h"
#include "QSAVFontSpecInterface.h"
#include "QSAVFormat.h"

namespace {

// The help text per element and layout. The two-column layout has a second
// text for Character inline with Dialogue; a null text there means the same
// as without. Layouts other than the three named take the last column.
const struct {
    const char* element;
    const char* twoColumn;
    const char* twoColumnInline;
    const char* radio;
    const char* linear;
    const char* other;
} kIndentHelp[] = {
    {kAVElementVideo, "The Video Description left indent is measured from the left side of the first column.", nullptr,
     "The Video Description left indent is measured from the vertical line close to the left edge of the page.",
     "The Video Description left indent is measured from the vertical line close to the left edge of the page.",
     "The Video Description left indent is measured from the vertical line close to the left edge of the page."},
    {kAVElementCharacter, "The Character left indent is measured from the left side of the second column.", nullptr,
     "The Character left indent is measured from the vertical line close to the left edge of the page.",
     "The Character left indent is measured from the vertical line close to the left edge of the page.",
     "The Character left indent is measured from the vertical line close to the left edge of the page."},
    {kAVElementParenthetical, "The Parenthetical left indent is measured from the left side of the second column.",
     "The Parenthetical indent is measured from right side of the character.",
     "The Parenthetical indent is measured from the right side of the character.",
     "The Parenthetical indent is measured from the vertical line close to the left edge of the page.", ""},
    {kAVElementDialogue, "The Dialogue left indent is measured from the left side of the second column.",
     "The Dialogue left indent is measured from right side of the character.",
     "The Dialogue left indent is measured from the right side of the character.",
     "The Dialogue left indent is measured from the vertical line close to the left edge of the page.", ""},
};

} // namespace

QSAVElementsModel::QSAVElementsModel(QSAVFieldRulesMgr& formatRules, const QSAVElementList& elements)
    : mElements(elements), mWorkingRules(formatRules), mFormatRules(&formatRules)
{
}

QSAVElementsModel::~QSAVElementsModel() = default;

std::int32_t QSAVElementsModel::GetElementCount() const
{
    return static_cast<std::int32_t>(mWorkingRules.GetRulesList().size());
}

QSAVElementSettings QSAVElementsModel::GetElementSettings(std::int32_t index)
{
    QSAVElementSettings settings;
    const auto& rules = mWorkingRules.GetRulesList();
    if (index >= 0 && static_cast<std::size_t>(index) < rules.size())
        settings.Bind(rules[static_cast<std::size_t>(index)].get(), &mElements);
    return settings;
}

QSAVFieldRulesMgr& QSAVElementsModel::ApplyToFormat()
{
    mFormatRules->CopyFrom(mWorkingRules);
    return *mFormatRules;
}

void QSAVElementsModel::ApplyFontToAll(const std::string& fontName, std::int32_t size)
{
    for (const auto& rules : mWorkingRules.GetRulesList()) {
        auto* font = dynamic_cast<QSAVFontSpecInterface*>(rules.get());
        if (!font)
            continue;
        QSFontSpec spec = font->GetFontSpec();
        spec.SetName(fontName);
        spec.SetSize(size);
        font->SetFontSpec(spec);
    }
}

std::string QSAVElementsModel::GetIndentHelpText(const QSAVFormat& format, std::int32_t index)
{
    const std::string element = GetElementSettings(index).GetElementID();
    const std::string name = format.GetName();
    for (const auto& row : kIndentHelp) {
        if (element != row.element)
            continue;
        if (name == kAVTwoColumnFormatName)
            return format.IsCharacterInOwnColumn() && row.twoColumnInline ? row.twoColumnInline : row.twoColumn;
        if (name == kAVRadioFormatName)
            return row.radio;
        if (name == kAVLinearFormatName)
            return row.linear;
        return row.other;
    }
    return "";
}
