// The way out of a long paste: the wait's window with Cancel, once the paste has run a second.
#pragma once

#include "QSProgressInterface.h"
#include "QSTransferWait.h"

#include <cstdint>

class QSAVWindow;

// Follows the progress steps the layout posts while it lives. A paste that
// ends within a second shows nothing; a longer one shows "Pasting." with
// Cancel, nothing else taking input. A Cancel marks every later step
// cancelled, so the layout stops where it stands (QSCancelledException) and
// leaves the rest to idle turns; the command then takes the paste back.
class QWAVPasteProgress : public QSProgressInterface {
public:
    static constexpr std::int64_t kQuietMilliseconds = 1000;

    explicit QWAVPasteProgress(std::int64_t quietMilliseconds = kQuietMilliseconds);

    void Notify(QSNotification& notification) override;
    bool WasCancelled() const { return mWait.WasCancelled(); }

    // Pastes the clipboard at the window's selection; a paste the writer
    // cancels is undone and forgotten by the history, the script as it was
    // (only the redo steps the paste cleared are gone).
    static void Paste(QSAVWindow& window, std::int64_t quietMilliseconds = kQuietMilliseconds);

protected:
    void Start(std::int32_t, std::int32_t) override {}
    void Advance(std::int32_t) override {}
    void MoveTo(std::int32_t) override {}
    void SetText(const std::string&) override {}
    void Stop() override {}

private:
    QSTransferWait mWait;
};
