// The way out of a long paste: the platform's progress dialog with Cancel, once the paste has run a second.
#pragma once

#include "QSProgressInterface.h"

#include <QElapsedTimer>

#include <memory>

class QSBaseProgressDialog;
class QSAVWindow;

// Follows the progress steps the layout posts while it lives. A paste that
// ends within a second shows nothing; a longer one shows "Pasting." with
// Cancel, the main window disabled. A Cancel marks every later step
// cancelled, so the layout stops where it stands (QSCancelledException) and
// leaves the rest to idle turns; the command then takes the paste back.
class QWAVPasteProgress : public QSProgressInterface {
public:
    static constexpr qint64 kQuietMilliseconds = 1000;

    explicit QWAVPasteProgress(qint64 quietMilliseconds = kQuietMilliseconds);
    ~QWAVPasteProgress() override;

    void Notify(QSNotification& notification) override;
    bool WasCancelled() const { return mCancelled; }

    // Pastes the clipboard at the window's selection; a paste the writer
    // cancels is undone and forgotten by the history, the script as it was
    // (only the redo steps the paste cleared are gone).
    static void Paste(QSAVWindow& window, qint64 quietMilliseconds = kQuietMilliseconds);

protected:
    void Start(std::int32_t, std::int32_t) override {}
    void Advance(std::int32_t) override {}
    void MoveTo(std::int32_t) override {}
    void SetText(const std::string&) override {}
    void Stop() override {}

private:
    qint64 mQuietMilliseconds;
    QElapsedTimer mSince;
    std::unique_ptr<QSBaseProgressDialog> mDialog;
    bool mCancelled = false;
};
