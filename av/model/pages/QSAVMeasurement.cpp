// Lengths typed by the writer: a number and an optional unit (", IN, INCH, INCHES, CM, MM), read as inches.
#include "QSAVMeasurement.h"

#include "QSDecimalText.h"
#include "QSDialogFactory.h"
#include "QSStringHelpers.h"
#include "QSStringUtils.h"

#include <charconv>
#include <optional>

namespace {

// Inches per unit; the unit is compared in capitals.
const struct {
    const char* unit;
    double inches;
} kUnits[] = {
    {"\"", 1.0}, {"IN", 1.0}, {"INCH", 1.0}, {"INCHES", 1.0}, {"CM", 0.3937007874015748}, {"MM", 0.03937007874015748},
};

struct Scanned {
    std::optional<double> number;
    std::string unit;
};

std::size_t SkipSpace(const std::string& text, std::size_t i)
{
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    return i;
}

// A number, then the next word, as the C scanner's "%f%s" would take them;
// the word is as long as the text makes it.
Scanned Scan(const std::string& text)
{
    Scanned scanned;
    std::size_t i = SkipSpace(text, 0);
    if (i < text.size() && text[i] == '+' && (i + 1 >= text.size() || text[i + 1] != '-'))
        ++i;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), number);
    // A number beyond double precision is no measurement either.
    if (error != std::errc())
        return scanned;
    scanned.number = number;
    std::size_t word = SkipSpace(text, static_cast<std::size_t>(end - text.data()));
    while (word < text.size() && !IsCSpace(text[word]))
        scanned.unit.push_back(text[word++]);
    return scanned;
}

std::optional<double> InchesPerUnit(const std::string& unit)
{
    for (const auto& row : kUnits) {
        if (CompareCaseInsensitive(unit, row.unit) == 0)
            return row.inches;
    }
    return std::nullopt;
}

void ShowMeasurementAlert(const std::string& text)
{
    ShowAlert(text, "", kAlertOK, QSDialogType::Warning, 0, "", "");
}

} // namespace

double ParseMeasurement(const std::string& text)
{
    const Scanned scanned = Scan(text);
    if (!scanned.number)
        return 0;
    // The typed number is taken in single precision.
    const double number = static_cast<float>(*scanned.number);
    if (scanned.unit.empty())
        return number;
    const std::optional<double> inches = InchesPerUnit(scanned.unit);
    return inches ? number * *inches : 0;
}

bool IsValidMeasurement(const std::string& text)
{
    const Scanned scanned = Scan(text);
    return scanned.number && (scanned.unit.empty() || InchesPerUnit(scanned.unit));
}

bool ValidateMeasurement(const std::string& text, double minimum, double maximum)
{
    if (!IsValidMeasurement(text)) {
        ShowMeasurementAlert("This is not a valid measurement.");
        return false;
    }
    const double value = ParseMeasurement(text);
    if (minimum <= value && value <= maximum)
        return true;
    ShowMeasurementAlert(FormatString("The measurement should be between %2.2f\" and %2.2f\".", minimum, maximum));
    return false;
}
