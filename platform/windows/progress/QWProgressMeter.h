// The arithmetic of a measured progress display: range, running total, percentage and its text.
#pragma once

#include <cstdint>
#include <string>

// The total counts from 0 whatever the range's first value: a run of 10 to 110
// that reported 10 stands at 10 %. A new range starts a new run at 0, and a
// range without length is complete at once.
class QWProgressMeter {
public:
    void SetRange(std::int32_t first, std::int32_t last);
    // Adds the amount to the total; the total's percentage.
    std::int32_t Increment(std::int32_t amount);
    // Sets the total; the total's percentage.
    std::int32_t MoveTo(std::int64_t position);
    // The percentage of a value, truncated; outside the range it runs past 0 or 100.
    std::int32_t PercentOf(std::int64_t value) const;

    std::int64_t GetTotal() const { return mTotal; }
    // What the bar shows: the percentage held to 0 to 100.
    static std::int32_t BarPosition(std::int32_t percent);
    // "25%"; never more than "100%".
    static std::string PercentText(std::int32_t percent);

private:
    double mScale = 1.0;
    bool mEmpty = false;
    std::int64_t mTotal = 0;
};
