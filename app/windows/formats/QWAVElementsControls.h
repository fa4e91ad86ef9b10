// What the Elements dialog shows for one element and how it stores the writer's values back, decided without widgets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class QSAVElementsModel;
class QSAVFormat;

// The values of the dialog's controls for one element. Lengths are the edits'
// texts, in the order space before, space after, left indent, right indent.
struct QWAVElementFields {
    enum Length { kSpaceBefore, kSpaceAfter, kLeftIndent, kRightIndent, kLengthCount };

    std::array<std::string, kLengthCount> lengths;
    int alignment = 0;  // "Left", "Centered", "Right"
    int spacing = 0;    // "Single", "1.5 lines", "Double"
    std::string prefix;
    std::string suffix;
    bool hidden = false;
    std::string font;
    std::string indentHelp;

    bool hasParagraph = false;
    bool hasPrefixSuffix = false;
    bool hasFont = false;
    bool hidable = false;
    std::array<bool, kLengthCount> lengthEditable{};
    bool alignmentEditable = false;
    bool spacingEditable = false;
};

class QWAVElementsControls {
public:
    static constexpr double kMaximumInches = 8.0;

    // "%2.2f" and the inch mark.
    static std::string FormatInches(double inches);
    // One arrow step of a length edit: the typed value cut to eighths of an
    // inch, moved by the steps and kept within 0 to 8 inches. The text comes
    // back unchanged when the value would not change.
    static std::string StepLength(const std::string& text, int eighths);

    static int AlignmentIndex(std::int32_t alignment);
    static std::int32_t AlignmentValue(int index);
    static int SpacingIndex(std::int32_t spacing);
    static std::int32_t SpacingValue(int index);

    // Only the parts the element has are filled in; the rest keep the
    // values given, so the controls keep showing them.
    static QWAVElementFields Load(QSAVElementsModel& model, const QSAVFormat& format, std::int32_t index,
                                  QWAVElementFields shown = {});
    // Stores what the element has. A length outside 0 to 8 inches is refused
    // with the measurement alert and nothing is stored: the answer is then
    // that length; otherwise -1.
    static int Save(QSAVElementsModel& model, std::int32_t index, const QWAVElementFields& fields);
};
