// Makes the four built-in formats of a new document, with their page layouts and field rules.
#pragma once

#include "QSFontSpec.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QSAVComplexAVHeaderContainerSpec;
class QSAVFormat;
class QSAVHeaderFooterContainerSpec;
class QSAVTextMetricsProvider;

inline constexpr const char kAVRadioTwoColumnFormatName[] = "Radio";

// The detailed-header labels of a new document, in row order.
inline constexpr const char* const kAVDefaultHeaderLabels[] = {
    "Agency",  "Writer", "Client", "Producer", "Project", "Director", "Title",
    "Art Director", "Subject", "Medium", "Job #", "Contact", "Code #", "Draft"};

// Font keys of the factory's table.
inline constexpr std::int32_t kAVPlainFontKey = 0;
inline constexpr std::int32_t kAVBoldFontKey = 1;
inline constexpr std::int32_t kAVUnderlineFontKey = 128;

// Made for one document's formats and dropped afterwards. Every length is
// in points on a Letter page with half-inch margins; the line height L that
// headers, footers and the detailed header are sized by comes from the
// metrics provider, as do the widths of the column labels centred over
// their columns.
class QSAVFormatFactory {
public:
    explicit QSAVFormatFactory(QSAVTextMetricsProvider& metrics);
    QSAVFormatFactory(const QSAVFormatFactory&) = delete;
    QSAVFormatFactory& operator=(const QSAVFormatFactory&) = delete;
    ~QSAVFormatFactory();

    // "Two-Column AV Format": video beside audio, character above dialogue.
    std::unique_ptr<QSAVFormat> CreateTwoColumnAVFormat();
    // "Radio": character names beside dialogue, no video rules.
    std::unique_ptr<QSAVFormat> CreateRadioTwoColumnFormat();
    // "Radio Format": a hidden full-width video column, then character beside dialogue.
    std::unique_ptr<QSAVFormat> CreateRadioThreeColumnFormat();
    // "Linear Format": every element in one column, told apart by indents.
    std::unique_ptr<QSAVFormat> CreateLinearFormat();

    // Paper, page area and the areas of a page, in the order header, footer,
    // detailed header, pagination context, multi-column body.
    void BuildPageContainerSpec(QSAVFormat& format);
    std::unique_ptr<QSAVHeaderFooterContainerSpec> CreateHeaderSpec();
    std::unique_ptr<QSAVHeaderFooterContainerSpec> CreateFooterSpec(const QSRect& area);
    std::unique_ptr<QSAVComplexAVHeaderContainerSpec> CreateDetailedHeaderSpec(const QSRect& area);
    // A key not in the table gets the application's default font at 12 points.
    QSFontSpec GetFont(std::int32_t key);
    QSRect GetPageArea() const { return mPageArea; }

private:
    struct BodyLayout;
    struct BodyRulesRow;

    static BodyLayout FixedBody(std::int32_t columns, std::vector<QSRect> columnRects);
    std::unique_ptr<QSAVFormat> CreateFormat(const char* name, const BodyLayout& body, const BodyRulesRow* rows,
                                             std::size_t rowCount);
    void SetBodyValues(QSAVFormat& format, const BodyLayout& body);
    void AddRules(QSAVFormat& format, const BodyRulesRow* rows, std::size_t rowCount);

    QSAVTextMetricsProvider& mMetrics;
    QSRect mPageArea;
    std::map<std::int32_t, QSFontSpec> mFonts;
};
