// The progress dialogs as the core runs them: a message, a cancel check and, for the measured kind, a range and position.
#pragma once

#include "QSProgressInterface.h"

#include <cstdint>
#include <string>

// A progress display that follows the progress notifications; a text that
// arrives with them becomes its message. A virtual base, so that a dialog can
// be both the measured kind and the platform's dialog base.
class QSBaseProgressDialog : public QSProgressInterface {
public:
    ~QSBaseProgressDialog() override;

    // Follows the notification; once Cancel was pressed, every step it gets
    // comes back to its poster marked cancelled, so the work stops. A step
    // posted while the dialog shows another is not: it comes from work that
    // ran in the events the dialog let in (a repaint, a window laid out on a
    // resize), which no Cancel stops and which must not end inside them.
    void Notify(QSNotification& notification) override;

    virtual void SetMessage(const std::string& text) = 0;
    virtual bool WasCancelled() = 0;

protected:
    void SetText(const std::string& text) override { SetMessage(text); }

private:
    int mNotifying = 0;
};

class QSProgressDialog : public virtual QSBaseProgressDialog {
public:
    ~QSProgressDialog() override;

    virtual void SetRange(std::int32_t first, std::int32_t last) = 0;
    virtual void Increment(std::int32_t amount) = 0;
    virtual void SetPosition(std::int64_t value) = 0;
};
