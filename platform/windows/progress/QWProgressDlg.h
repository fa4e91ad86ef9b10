// The progress dialogs: a measured one with a bar and a percentage, and one for work whose length is unknown.
#pragma once

#include "Dialog.h"
#include "QSProgressDialog.h"
#include "QWProgressMeter.h"

#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <string>

class QWidget;

// Modeless; while shown it disables its owner (the main window when no parent
// is given) and enables it again when it goes. Every progress dialog follows
// the global progress notifications from construction to destruction, and
// lets pending events run whenever progress is reported, so the screen
// repaints and Cancel works inside the long operation.
class QWBaseProgressDlg : public mfc::Dialog, public virtual QSBaseProgressDialog {
public:
    QWBaseProgressDlg();
    ~QWBaseProgressDlg() override;

    bool Create(QWidget* parent);
    // Enables the owner again when this dialog disabled it, then destroys the window.
    void DestroyWindow();

    void SetMessage(const std::string& text) override;

    // Lets waiting events (repaints, the Cancel button) run; no idle pass runs
    // inside the operation. At most every kPumpMilliseconds: work that reports
    // tens of thousands of times (a pass over 400,000 fields reports every
    // tenth) repainted the windows behind the dialog each time, three times
    // the work's own time, where a screen needs a few times a second.
    void ProcessPendingMessages();
    static constexpr std::int64_t kPumpMilliseconds = 100;

protected:
    virtual int GetMessageControl() const = 0;
    void Stop() override {}

    bool mCancelled = false;

private:
    QPointer<QWidget> mOwner;
    bool mDisabledOwner = false;
    QElapsedTimer mSincePump;
};

class QWProgressDlg : public QWBaseProgressDlg, public QSProgressDialog {
public:
    enum : int { kProgressBar = 6002, kPercentText = 6003, kMessageText = 6004 };

    explicit QWProgressDlg(bool cancellable);
    ~QWProgressDlg() override;

    bool WasCancelled() override { return mCancelled; }
    void SetRange(std::int32_t first, std::int32_t last) override;
    void Increment(std::int32_t amount) override;
    void SetPosition(std::int64_t value) override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    int GetMessageControl() const override { return kMessageText; }
    // Enter does nothing; Cancel (or Escape) marks a cancellable dialog cancelled and leaves it open.
    void OnOK() override {}
    void OnCancel() override;

    void Start(std::int32_t first, std::int32_t last) override { SetRange(first, last); }
    void Advance(std::int32_t amount) override { Increment(amount); }
    void MoveTo(std::int32_t position) override;

private:
    bool mCancellable;
    QWProgressMeter mMeter;
};

class QWIndetProgressDlg : public QWBaseProgressDlg {
public:
    enum : int { kAnimation = 6528, kMessageText = 6529 };

    QWIndetProgressDlg();
    ~QWIndetProgressDlg() override;

    // Lets waiting events run, then answers whether Cancel was pressed since the last question.
    bool WasCancelled() override;

protected:
    void BuildWindow(QDialog& window) override;
    int GetMessageControl() const override { return kMessageText; }
    // Cancel ends the dialog and is remembered, so the work can stop.
    void OnCancel() override;

    void Start(std::int32_t, std::int32_t) override {}
    void Advance(std::int32_t) override { ProcessPendingMessages(); }
    void MoveTo(std::int32_t) override { ProcessPendingMessages(); }
};
