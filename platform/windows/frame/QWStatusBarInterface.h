// The main frame's status bar as the platform sees it: a progress display that follows the progress notifications on request.
#pragma once

#include "QSProgressInterface.h"

#include <cstdint>
#include <optional>
#include <string>

// Subscribed for its whole life to "Start StatusBar Progress" and "Stop
// StatusBar Progress", and to the progress notifications only between the
// two, which the editing window posts around its long operations. The status
// bar of the application implements the display; the panes and command
// updates of the bar are its own business.
class QWStatusBarInterface : public QSProgressInterface {
public:
    QWStatusBarInterface();
    ~QWStatusBarInterface() override;

    void Notify(QSNotification& notification) override;

    // Turns the bar into a text pane and a progress bar from 0 to the maximum.
    virtual void StartProgress(const std::string& text, std::int32_t maximum) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void ShowProgressValue(std::int32_t value) = 0;
    virtual void StopProgress() = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() = 0;
    virtual std::string GetText() = 0;

protected:
    void Start(std::int32_t first, std::int32_t last) override;
    // The steps add up from the start; a position sets where the bar stands.
    void Advance(std::int32_t amount) override;
    void MoveTo(std::int32_t position) override;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t Now() const;
    void SetText(const std::string& text) override { SetProgressText(text); }
    void Stop() override { StopProgress(); }

private:
    // Shows the position a hundredth of the range from the last one shown and
    // a 25th of a second after it, and the end.
    void ShowPosition();

    std::int64_t mSpan = 0;
    std::int64_t mPosition = 0;
    std::optional<std::int32_t> mShown;
    std::int64_t mShownAt = 0;
};
