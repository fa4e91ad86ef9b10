// The progress steps of a paste's own work: the clipboard's text made into paragraphs, the paragraphs put in.
#pragma once

#include "QSMessage.h"

#include <cstdint>

// A file's worth of lines takes seconds to read and to put in before the layout reports a step
// of its own: counted here, every so many items report one, so that the paste's window shows in
// time and its Cancel stops the paste where it stands (PostStep throws QSCancelledException).
// Without a progress display a step changes nothing.
class QSAVPasteSteps {
public:
    static constexpr std::int32_t kItemsAStep = 64;

    void CountItem()
    {
        if (++mCount % kItemsAStep != 0)
            return;
        QSProgressMessages::QSIncrementProgressMessage step(kItemsAStep, "");
        QSProgressMessages::PostStep(step);
    }

private:
    std::int32_t mCount = 0;
};
