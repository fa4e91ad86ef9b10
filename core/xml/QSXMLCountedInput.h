// The bytes of a parse as the XML library reads them, with the count of those it has taken in.
#pragma once

#include "QSXML.h"

#include <xercesc/sax/InputSource.hpp>

#include <cstdint>
#include <exception>

// An input source over bytes held elsewhere, which outlive the parse, or
// over a reader of pieces: the parser reads the bytes where they are, or the
// pieces as it takes them in, and each time it takes in more the progress,
// when given, is told how many bytes it has taken in so far. The parse of a
// long document can thus show how far it is.
//
// What the progress or the reader throws (the writer's Cancel, a file that
// cannot be read) never crosses the library, which does not free all it
// holds when an exception passes through it: the input ends there, and the
// parse throws it again once the library has returned.
class QSXMLCountedInput : public xercesc::InputSource {
public:
    QSXMLCountedInput(const char* bytes, std::int64_t size, QSXML::ParseProgress progress);
    QSXMLCountedInput(QSXML::ReadPiece read, QSXML::ParseProgress progress);
    ~QSXMLCountedInput() override;

    xercesc::BinInputStream* makeStream() const override;
    // Throws what the progress or the reader threw, if either did.
    void ThrowWhatStopped() const;

    // From now on the growth watch is told, and ends the input with what it
    // throws, when the library holds too much more than it took in since the
    // parse last heard of a node (QSXML::GrowthWatch).
    void WatchGrowth(QSXML::GrowthWatch growth);
    // The parse met a node: what the library holds and the bytes taken in so far are no growth.
    void Heard()
    {
        mTaking.takenAtNode = mTaking.taken;
        mTaking.heldAtNode = mTaking.held;
    }
    // The bytes the library holds for this input's parse, as its memory counts them.
    std::int64_t& HeldByTheLibrary() const { return mTaking.held; }

    // What the input has taken in, as its streams count it, and what the library holds.
    struct Taking {
        std::int64_t taken = 0;
        std::int64_t held = 0;
        std::int64_t takenAtNode = 0;
        std::int64_t heldAtNode = 0;
        QSXML::GrowthWatch growth;
    };

private:
    const char* mBytes = nullptr;
    std::int64_t mSize = 0;
    QSXML::ReadPiece mRead;
    QSXML::ParseProgress mProgress;
    mutable Taking mTaking;
    mutable std::exception_ptr mStopped;
};
