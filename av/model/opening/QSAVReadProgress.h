// Moves an open's progress display along with the reading of a file.
#pragma once

#include <cstdint>

// Posts "Start Progress" over 0 to the total when made, then an "Increment
// Progress" each time the work done has grown by another hundredth of the
// total: the display advances and the windows repaint, without a message for
// every byte or line. Whatever shows the display follows the notifications.
class QSAVReadProgress {
public:
    explicit QSAVReadProgress(std::int64_t total);
    QSAVReadProgress(const QSAVReadProgress&) = delete;
    QSAVReadProgress& operator=(const QSAVReadProgress&) = delete;

    // The work done so far, in the units of the total; a value behind the last one changes nothing.
    // Throws QSCancelledException when the display's Cancel was pressed.
    void Reached(std::int64_t done);

private:
    std::int64_t mTotal;
    std::int64_t mStep;
    std::int64_t mPosted = 0;
};
