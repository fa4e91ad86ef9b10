// The main frame's status bar: the message pane, the page and element panes, the keyboard indicators, and a progress bar for long operations.
#pragma once

#include "QWStatusBarInterface.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QProgressBar>
#include <QStatusBar>

class QLabel;
class QMainWindow;

namespace mfc {
class CommandRouter;
}

struct QWRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const QWRgb&, const QWRgb&) = default;
};

// The bar colour of the progress control: the highlight colour brightened by
// the percentage done, each channel capped at 255. A range of 0 counts as
// nothing done (the plain highlight colour).
QWRgb ProgressBarColour(const QWRgb& highlight, std::int32_t value, std::int32_t upper);

// Every operation does nothing (or answers nothing) before Create made the bar.
// Pane 0 is the message pane; the others are labels named by their command id.
class QWStatusBar : public QWStatusBarInterface {
public:
    static constexpr int kStatusBarId = 59393;
    static constexpr int kProgressTextPane = 6011;
    static constexpr int kProgressBarPane = 6012;

    QWStatusBar();
    ~QWStatusBar() override;

    bool Create(QMainWindow& frame, const std::vector<std::int32_t>& paneIds);

    void StartProgress(const std::string& text, std::int32_t maximum) override;
    void SetProgressText(const std::string& text) override;
    void ShowProgressValue(std::int32_t value) override;
    void StopProgress() override;
    void Show(bool show) override;
    bool IsVisible() override;
    std::string GetText() override;

    void SetPaneText(std::int32_t id, const std::string& text);
    std::string GetPaneText(std::int32_t id) const;
    bool IsPaneEnabled(std::int32_t id) const;
    // Update handlers of the panes; a pane nobody serves is left as it is.
    void UpdateCommandUI(mfc::CommandRouter& router);
    bool IsInProgress() const { return mInProgress; }
    QStatusBar* GetBar() const { return mBar; }
    QProgressBar* GetProgressControl() const { return mProgress; }

private:
    struct Pane {
        std::int32_t id;
        QLabel* label;
    };
    void SetPanes(const std::vector<std::int32_t>& ids);
    void ClearPanes();
    QLabel* FindPane(std::int32_t id) const;

    QPointer<QStatusBar> mBar;
    QPointer<QProgressBar> mProgress;
    std::vector<std::int32_t> mIds;
    std::vector<Pane> mPanes;
    bool mWasVisible = false;
    bool mInProgress = false;
};

// Makes the status bar of a main frame.
class QWStatusBarFactory {
public:
    static std::unique_ptr<QWStatusBar> NewStatusBar();
};
