// The progress updater the dialog factory hands to the core: nested runs, throttled updates, shown in the main frame's status bar.
#pragma once

#include "QSProgressUpdater.h"

#include <cstdint>
#include <string>

// Only the outermost run shows; an update is shown when it moved more than 1 %
// of the maximum past the value shown last. The status bar counts at most
// 10,000 steps, so a larger maximum is divided by the smallest power of two
// that brings it there. Without a main frame or status bar nothing is shown.
class QWProgressUpdater : public QSProgressUpdaterImp {
public:
    QWProgressUpdater() = default;
    ~QWProgressUpdater() override;

    void Begin(const std::string& title, std::int32_t value, std::int32_t maximum, bool quiet) override;
    void Update(std::int32_t value) override;
    // The display stops when the outermost run ends; an end without a run
    // changes nothing, so unbalanced ends cannot silence the next run.
    void End() override;

    std::int32_t GetDepth() const { return mDepth; }

private:
    void Start(const std::string& title, std::int32_t maximum, bool quiet);
    void Show(std::int32_t value);
    void Stop();

    std::int32_t mMaximum = 0;
    std::int32_t mDepth = 0;
    std::int32_t mLastShown = 0;
    std::int32_t mDivisor = 1;
    bool mShowing = false;  // a quiet run, or one without a status bar, shows nothing
};
