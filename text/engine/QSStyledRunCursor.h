// Walks the character-format runs of a styled text over a range, with the attributes of each run's format.
#pragma once

#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSGenericRange.h"
#include "TeMemory.h"

#include <cstdint>
#include <string>

class QSRangeSpec;
class QSStyledText;
struct TeCharFormat;
struct TeDocument;

// One format run as the cursor gives it.
struct QSStyledRun {
    // The run's own start, its end clipped to the end of the range walked.
    QSGenericRange<int> range;
    std::string fontName;
    std::int32_t pointSize = 0;
    std::uint32_t styleBits = 0;
    QSColor textColor;
    QSColor backgroundColor;
    std::int32_t customStyle = 0;
    std::int32_t adornmentStyle = 0;
    // The engine embed item the format carries, or none.
    TeMemHandle embed = kTeNullHandle;

    // Every attribute valid.
    QSFontDesc GetFontDesc() const;
};

// The document stays locked from opening to destruction. Not copyable.
class QSStyledRunCursor {
public:
    QSStyledRunCursor(QSStyledText& text, const QSRangeSpec& range);
    QSStyledRunCursor(const QSStyledRunCursor&) = delete;
    QSStyledRunCursor& operator=(const QSStyledRunCursor&) = delete;
    ~QSStyledRunCursor();

    // The next run overlapping the range (the run at its start for an empty range); false after the last.
    bool Next(QSStyledRun& run);

private:
    TeMemHandle mDocument;
    TeDocument* mRecord;
    QSGenericRange<int> mRange;
    std::int32_t mRun = 0;
    bool mFirst = true;
};

// The attributes of an engine character format, read the way the styled text reads them.
QSStyledRun DescribeCharFormat(TeDocument* document, const TeCharFormat& format);
