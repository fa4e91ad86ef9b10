// The progress steps of a paste's own work: the clipboard's text made into paragraphs, the paragraphs put in.
#pragma once

#include "QSMessage.h"

#include <cstddef>
#include <cstdint>

// A file's worth of lines takes seconds to read and to put in before the layout reports a step
// of its own: counted here, every so many items report one, so that the paste's window shows in
// time and its Cancel stops the paste where it stands (PostStep throws QSCancelledException).
// One long paragraph is a single item whose copies alone take seconds on a loaded machine: so
// many bytes of text report a step as well, before the work on them. Without a progress display
// a step changes nothing.
class QSAVPasteSteps {
public:
    static constexpr std::int32_t kItemsAStep = 64;
    static constexpr std::size_t kBytesAStep = 64 * 1024;

    // Counts an item of so many bytes of text, before the work on it.
    void CountItem(std::size_t bytes = 0)
    {
        if (++mCount % kItemsAStep == 0)
            Step();
        CountBytes(bytes);
    }

    // Counts so many bytes of text about to be worked on in one go.
    void CountBytes(std::size_t bytes)
    {
        mBytes += bytes;
        if (mBytes < kBytesAStep)
            return;
        mBytes = 0;
        Step();
    }

private:
    static void Step()
    {
        QSProgressMessages::QSIncrementProgressMessage step(kItemsAStep, "");
        QSProgressMessages::PostStep(step);
    }

    std::int32_t mCount = 0;
    std::size_t mBytes = 0;
};
