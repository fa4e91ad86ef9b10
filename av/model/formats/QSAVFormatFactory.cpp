// Makes the four built-in formats of a new document, with their page layouts and field rules.
#include "QSAVFormatFactory.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVFontDefaults.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSAVTextMetricsProvider.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// 8.5 by 11 inches, and the page area inside half-inch margins.
const QSRect kPaper(0, 0, 612, 792);
const QSRect kPageArea(36, 36, 540, 720);

// Seven rows of two label/entry pairs.
constexpr std::int32_t kHeaderPairsPerRow = 2;

// Body areas of the formats whose locations do not follow the other areas:
// top 0.75 inch on later pages and 2.5 inches on the first, bottom 10.25 inches.
const QSRect kFixedOtherPageBody(36, 54, 540, 684);
const QSRect kFixedFirstPageBody(36, 180, 540, 558);

constexpr std::int32_t kBodyMargin = 36;
const QSRect kNoRect(0, 0, 0, 0);
// 0.75 and 5.0 inches from the left, 0.125 inch from the top, 1 inch wide and 0.375 inch tall.
const QSRect kLeftLabel(54, 9, 72, 27);
const QSRect kRightLabel(360, 9, 72, 27);

// The script elements' place in every format that has them.
struct ElementRow {
    const char* element;
    std::int32_t fieldID;
    std::int32_t parentFieldID;
    std::int32_t priority;
    const char* prefix;
    const char* suffix;
};

const ElementRow kElementRows[] = {
    {kAVElementVideo, kAVFieldVideo, kAVNoFieldID, 0, "", ""},
    {kAVElementCharacter, kAVFieldCharacter, kAVFieldVideo, 2, "", ":"},
    {kAVElementParenthetical, kAVFieldParenthetical, kAVFieldCharacter, 3, "(", ")"},
    {kAVElementDialogue, kAVFieldDialogue, kAVFieldParenthetical, 1, "", ""},
};

const ElementRow& FindElementRow(const std::string& element)
{
    for (const ElementRow& row : kElementRows) {
        if (element == row.element)
            return row;
    }
    return kElementRows[0];
}

QSRect BelowOf(const QSRect& upper, const QSRect& lower, std::int32_t left, std::int32_t width)
{
    // From the bottom of the upper area to one point above the lower one.
    const std::int32_t top = upper.GetBottom();
    return QSRect(left, top, width, (lower.top - 1) - top);
}

} // namespace

struct QSAVFormatFactory::BodyLayout {
    std::int32_t columns;
    std::vector<QSRect> columnRects;
    std::vector<std::int32_t> lines;
    bool sceneSeparators;
    std::vector<std::string> labels;
    std::vector<QSRect> labelRects;
    // The AV format centres its labels and fits its body between the other areas.
    bool followsOtherAreas;
};

// The body of a format whose areas stay where they are put: no lines, no
// scene separators, empty labels (their rectangles keep one spare entry).
QSAVFormatFactory::BodyLayout QSAVFormatFactory::FixedBody(std::int32_t columns, std::vector<QSRect> columnRects)
{
    return BodyLayout{columns, std::move(columnRects), {}, false, {"", ""}, {kLeftLabel, kRightLabel, kNoRect}, false};
}

struct QSAVFormatFactory::BodyRulesRow {
    const char* element;
    std::int32_t containerID;
    bool hidden;
    std::int32_t size;
    std::uint32_t style;
    QSAVParagraphSpec paragraph;
};

QSAVFormatFactory::QSAVFormatFactory(QSAVTextMetricsProvider& metrics) : mMetrics(metrics), mPageArea(kPageArea)
{
    const QSFontSpec plain(kAVDefaultFontName, 12, 0, QSColor::Black(), QSColor::White(), 0, 0);
    QSFontSpec bold = plain;
    bold.SetStyle(kStyleBold);
    QSFontSpec underline = plain;
    underline.SetStyle(kStyleUnderline);
    mFonts.emplace(kAVPlainFontKey, plain);
    mFonts.emplace(kAVBoldFontKey, bold);
    mFonts.emplace(kAVUnderlineFontKey, underline);
}

QSAVFormatFactory::~QSAVFormatFactory() = default;

QSFontSpec QSAVFormatFactory::GetFont(std::int32_t key)
{
    return mFonts.try_emplace(key, MakeDefaultAVFontSpec()).first->second;
}

std::unique_ptr<QSAVFormat> QSAVFormatFactory::CreateTwoColumnAVFormat()
{
    const BodyLayout body{2, {QSRect(9, 36, 207, 522), QSRect(234, 36, 288, 522)}, {227}, true, {"VIDEO", "AUDIO"},
                          {kLeftLabel, kRightLabel}, true};
    const BodyRulesRow rows[] = {
        {kAVElementVideo, 0, false, 12, 0, QSAVParagraphSpec(0, 0, 2, 0, 0, 9, 0)},
        {kAVElementCharacter, 1, false, 12, 0, QSAVParagraphSpec(0, 0, 2, 0, 0, 1, 0)},
        {kAVElementDialogue, 1, false, 12, 0, QSAVParagraphSpec(0, 0, 2, 0, 0, 9, kAVLineSpacingOneAndHalf)},
        {kAVElementParenthetical, 1, false, 12, 0, QSAVParagraphSpec(0, 0, 2, 0, 0, 1, kAVLineSpacingOneAndHalf)},
    };
    return CreateFormat(kAVTwoColumnFormatName, body, rows, std::size(rows));
}

std::unique_ptr<QSAVFormat> QSAVFormatFactory::CreateRadioTwoColumnFormat()
{
    const BodyLayout body = FixedBody(2, {QSRect(9, 36, 135, 522), QSRect(162, 36, 360, 522), kNoRect});
    const QSAVParagraphSpec spaced(0, 0, 2, 0, 9, 0, 0);
    const BodyRulesRow rows[] = {
        {kAVElementCharacter, 0, false, 12, kStyleAllCaps, spaced},
        {kAVElementDialogue, 1, false, 12, kStyleAllCaps, spaced},
        {kAVElementParenthetical, 1, false, 12, 0, spaced},
    };
    return CreateFormat(kAVRadioTwoColumnFormatName, body, rows, std::size(rows));
}

std::unique_ptr<QSAVFormat> QSAVFormatFactory::CreateRadioThreeColumnFormat()
{
    const BodyLayout body =
        FixedBody(3, {QSRect(9, 36, 513, 522), QSRect(9, 36, 135, 522), QSRect(162, 36, 360, 522)});
    const QSAVParagraphSpec spaced(0, 0, 2, 0, 9, 0, 0);
    // The video column spans the page and shows nothing.
    const BodyRulesRow rows[] = {
        {kAVElementVideo, 0, true, 14, kStyleItalic, spaced},
        {kAVElementCharacter, 1, false, 12, kStyleAllCaps, spaced},
        {kAVElementDialogue, 2, false, 12, kStyleAllCaps, spaced},
        {kAVElementParenthetical, 2, false, 12, 0, spaced},
    };
    return CreateFormat(kAVRadioFormatName, body, rows, std::size(rows));
}

std::unique_ptr<QSAVFormat> QSAVFormatFactory::CreateLinearFormat()
{
    const BodyLayout body = FixedBody(1, {QSRect(9, 36, 513, 522)});
    const BodyRulesRow rows[] = {
        {kAVElementVideo, 0, false, 12, kStyleAllCaps | kStyleBold, QSAVParagraphSpec(0, 0, 0, 0, 9, 0, 0)},
        {kAVElementCharacter, 0, false, 12, kStyleAllCaps, QSAVParagraphSpec(0, 0, 36, 0, 0, 0, 0)},
        {kAVElementDialogue, 0, false, 12, 0, QSAVParagraphSpec(0, 0, 72, 0, 0, 0, 0)},
        {kAVElementParenthetical, 0, false, 12, 0, QSAVParagraphSpec(0, 0, 54, 0, 0, 0, 0)},
    };
    return CreateFormat(kAVLinearFormatName, body, rows, std::size(rows));
}

std::unique_ptr<QSAVFormat> QSAVFormatFactory::CreateFormat(const char* name, const BodyLayout& body,
                                                            const BodyRulesRow* rows, std::size_t rowCount)
{
    auto format = std::make_unique<QSAVFormat>();
    format->SetName(name);
    for (const char* element : {kAVElementVideo, kAVElementCharacter, kAVElementParenthetical, kAVElementDialogue})
        format->AddToElementHierarchy(element);
    BuildPageContainerSpec(*format);
    SetBodyValues(*format, body);
    AddRules(*format, rows, rowCount);
    return format;
}

void QSAVFormatFactory::BuildPageContainerSpec(QSAVFormat& format)
{
    QSAVPageContainerSpec& page = format.GetPageContainerSpec();
    page.SetPaperDimensions(kPaper);
    page.SetPageDimensions(mPageArea);
    auto context = std::make_unique<QSAVPaginationContextContainerSpec>();
    auto header = CreateHeaderSpec();
    auto footer = CreateFooterSpec(mPageArea);
    const std::int32_t headerHeight = header->GetFirstPageLocation().height;
    const QSRect belowHeader(mPageArea.left, mPageArea.top + headerHeight, mPageArea.width,
                             mPageArea.height - headerHeight);
    auto detailedHeader = CreateDetailedHeaderSpec(belowHeader);

    QSAVPageContainerSpec::SpecList specs;
    specs.push_back(std::move(header));
    specs.push_back(std::move(footer));
    specs.push_back(std::move(detailedHeader));
    specs.push_back(std::move(context));
    specs.push_back(std::make_unique<QSAVMultiColumnContainerSpec>());
    page.SetContainerSpecs(std::move(specs));
}

std::unique_ptr<QSAVHeaderFooterContainerSpec> QSAVFormatFactory::CreateHeaderSpec()
{
    auto header = std::make_unique<QSAVHeaderFooterContainerSpec>();
    header->SetID(kAVElementHeader);
    header->SetLocation(QSRect(mPageArea.left + 1, mPageArea.top + 1, mPageArea.width - 2, mMetrics.GetLineHeight()));
    header->SetWhichPages(kAVAllPages);
    return header;
}

std::unique_ptr<QSAVHeaderFooterContainerSpec> QSAVFormatFactory::CreateFooterSpec(const QSRect& area)
{
    const std::int32_t lineHeight = mMetrics.GetLineHeight();
    auto footer = std::make_unique<QSAVHeaderFooterContainerSpec>();
    footer->SetID(kAVElementFooter);
    footer->SetLocation(QSRect(area.left + 1, area.GetBottom() - lineHeight - 1, area.width - 2, lineHeight));
    footer->SetWhichPages(kAVAllPages);
    return footer;
}

std::unique_ptr<QSAVComplexAVHeaderContainerSpec> QSAVFormatFactory::CreateDetailedHeaderSpec(const QSRect& area)
{
    const std::int32_t rowHeight = mMetrics.GetLineHeight() + 2;
    const auto rows = static_cast<std::int32_t>(std::size(kAVDefaultHeaderLabels)) / kHeaderPairsPerRow;
    auto detailedHeader = std::make_unique<QSAVComplexAVHeaderContainerSpec>();
    detailedHeader->SetHeaderEntries(
        std::vector<std::string>(std::begin(kAVDefaultHeaderLabels), std::end(kAVDefaultHeaderLabels)));
    detailedHeader->SetNumberOfColumns(kHeaderPairsPerRow);
    detailedHeader->SetRowHeight(rowHeight);
    // Setting the location fits the height and computes the column infos for its width.
    detailedHeader->SetLocation(QSRect(area.left, area.top, area.width, rows * rowHeight));
    detailedHeader->SetWhichPages(kAVFirstPageOnly);
    return detailedHeader;
}

void QSAVFormatFactory::SetBodyValues(QSAVFormat& format, const BodyLayout& body)
{
    const QSAVPageContainerSpec& page = format.GetPageContainerSpec();
    QSAVMultiColumnContainerSpec* columns = page.GetMultiColumnSpec();
    columns->SetNumberOfColumns(body.columns);
    columns->SetColumnRects(body.columnRects);
    columns->SetHorizontalLinePositions(body.lines);
    columns->SetDrawSceneSeparators(body.sceneSeparators);
    columns->SetPrintSceneSeparators(body.sceneSeparators);
    columns->SetTopMargin(kBodyMargin);
    columns->SetBottomMargin(kBodyMargin);
    columns->SetColumnLabels(body.labels);
    columns->SetColumnLabelRects(body.labelRects);
    columns->SetColumnLabelFontSpecs({GetFont(kAVUnderlineFontKey), GetFont(kAVUnderlineFontKey)});
    columns->SetWhichPages(kAVAllPages);
    if (!body.followsOtherAreas) {
        columns->SetOtherPageLocation(kFixedOtherPageBody);
        columns->SetFirstPageLocation(kFixedFirstPageBody);
        return;
    }
    columns->CenterColumnLabels({{0, 0}, {1, body.columns - 1}});
    const QSRect header = QSAVFormat::FindHeaderFooterContainerSpec(page, 0)->GetFirstPageLocation();
    const QSRect footer = QSAVFormat::FindHeaderFooterContainerSpec(page, 1)->GetFirstPageLocation();
    const QSRect detailedHeader = page.GetDetailedHeaderSpec()->GetFirstPageLocation();
    columns->SetOtherPageLocation(BelowOf(header, footer, mPageArea.left, mPageArea.width));
    columns->SetFirstPageLocation(BelowOf(detailedHeader, footer, mPageArea.left, mPageArea.width));
}

// The manager's list ends in the order header, detailed-header label and
// entry, the body rules as given, footer.
void QSAVFormatFactory::AddRules(QSAVFormat& format, const BodyRulesRow* rows, std::size_t rowCount)
{
    const QSAVParagraphSpec noSpacing;
    QSAVFieldRulesMgr::RulesList& rules = format.GetFieldRulesMgr().GetRulesList();
    rules.push_back(std::make_unique<QSAVHeaderFooterTextFieldRules>(GetFont(kAVPlainFontKey), noSpacing,
                                                                     kAVElementHeader, kAVFieldHeader,
                                                                     kAVNoFieldID, false));
    rules.push_back(std::make_unique<QSAVDetailedHeaderTextFieldRules>(GetFont(kAVBoldFontKey), noSpacing,
                                                                       kAVElementHeaderLabel, kAVFieldHeaderLabel,
                                                                       kAVNoFieldID, false));
    rules.push_back(std::make_unique<QSAVDetailedHeaderTextFieldRules>(GetFont(kAVPlainFontKey), noSpacing,
                                                                       kAVElementHeaderValue, kAVFieldHeaderEntry,
                                                                       kAVFieldHeaderLabel, false));
    for (std::size_t i = 0; i < rowCount; ++i) {
        const BodyRulesRow& row = rows[i];
        const ElementRow& element = FindElementRow(row.element);
        QSFontSpec font = GetFont(kAVPlainFontKey);
        font.SetSize(row.size);
        font.SetStyle(row.style);
        auto body = std::make_unique<QSAVBodyTextFieldRules>(font, row.paragraph, element.prefix, element.suffix,
                                                             row.element, row.containerID, element.fieldID,
                                                             element.parentFieldID, false, element.priority);
        body->SetHidden(row.hidden);
        rules.push_back(std::move(body));
    }
    rules.push_back(std::make_unique<QSAVHeaderFooterTextFieldRules>(GetFont(kAVPlainFontKey), noSpacing,
                                                                     kAVElementFooter, kAVFieldFooter,
                                                                     kAVNoFieldID, false));
}
