// The bytes of a parse as the XML library reads them, with the count of those it has taken in.
#include "QSXMLCountedInput.h"

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/BinMemInputStream.hpp>

#include <algorithm>
#include <utility>

using namespace xercesc;

namespace {

// Counts what came and tells the progress of the bytes taken in so far, and
// the growth watch of a library grown too much since the last node; keeps what
// either throws for the parse to throw again. False when the input is to end.
bool Took(std::int64_t read, QSXMLCountedInput::Taking& taking, const QSXML::ParseProgress& progress,
          std::exception_ptr& stopped)
{
    // The count goes up before the progress is told, so the figure it gets includes the piece just
    // read.
    taking.taken += read;
    try {
        if (progress)
            progress(taking.taken);
        // Both differences run from the last node, and both limits must be passed. With 100,000
        // bytes taken in since then, eight times that is 800,000, so the allowance of 4,194,304
        // decides; with 1,000,000 bytes, the library must hold over 8,000,000 more.
        const std::int64_t grown = taking.held - taking.heldAtNode;
        if (taking.growth && grown > QSXML::kHeldAllowance &&
            grown > QSXML::kMostHeldPerByte * (taking.taken - taking.takenAtNode))
            taking.growth();
        return true;
    } catch (...) {
        // Held as an exception_ptr, the exception keeps its own type until ThrowWhatStopped throws
        // it again.
        stopped = std::current_exception();
        return false;
    }
}

class CountedStream : public BinMemInputStream {
public:
    // BufOpt_Reference makes the base read the caller's bytes in place, neither copying nor
    // freeing them. A negative size becomes 0 before the cast, which would otherwise turn it into
    // a huge unsigned one.
    CountedStream(const char* bytes, std::int64_t size, QSXMLCountedInput::Taking& taking,
                  const QSXML::ParseProgress& progress, std::exception_ptr& stopped)
        : BinMemInputStream(reinterpret_cast<const XMLByte*>(bytes), static_cast<XMLSize_t>(std::max<std::int64_t>(size, 0)),
                            BufOpt_Reference),
          mTaking(taking), mProgress(progress), mStopped(stopped)
    {
    }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        // Once something was thrown, each later read answers 0 too, and the progress is not called
        // again.
        if (mStopped)
            return 0;
        const XMLSize_t read = BinMemInputStream::readBytes(toFill, maxToRead);
        // The buffer is already filled here, but answering 0 makes the parser see the end of the
        // input instead of those bytes.
        if (read > 0 && !Took(static_cast<std::int64_t>(read), mTaking, mProgress, mStopped))
            return 0;
        return read;
    }

private:
    QSXMLCountedInput::Taking& mTaking;
    const QSXML::ParseProgress& mProgress;
    std::exception_ptr& mStopped;
};

class PieceStream : public BinInputStream {
public:
    PieceStream(const QSXML::ReadPiece& read, QSXMLCountedInput::Taking& taking, const QSXML::ParseProgress& progress,
                std::exception_ptr& stopped)
        : mRead(read), mTaking(taking), mProgress(progress), mStopped(stopped)
    {
    }

    XMLFilePos curPos() const override { return static_cast<XMLFilePos>(mTaking.taken); }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        if (mStopped || mEnded)
            return 0;
        std::int32_t read = 0;
        try {
            // The reader counts in 32 bits, so a larger request is cut to INT32_MAX; a short read
            // is no end.
            const auto most = static_cast<std::int32_t>(std::min<XMLSize_t>(maxToRead, INT32_MAX));
            // A negative answer from the reader is taken as 0, the end.
            read = std::max(mRead(reinterpret_cast<char*>(toFill), most), 0);
        } catch (...) {
            mStopped = std::current_exception();
            return 0;
        }
        // The end is remembered, so the reader is not called again after it.
        mEnded = read == 0;
        if (read > 0 && !Took(read, mTaking, mProgress, mStopped))
            return 0;
        return static_cast<XMLSize_t>(read);
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    const QSXML::ReadPiece& mRead;
    QSXMLCountedInput::Taking& mTaking;
    const QSXML::ParseProgress& mProgress;
    std::exception_ptr& mStopped;
    bool mEnded = false;
};

} // namespace

QSXMLCountedInput::QSXMLCountedInput(const char* bytes, std::int64_t size, QSXML::ParseProgress progress)
    : InputSource("QSXMLStream"), mBytes(bytes), mSize(size), mProgress(std::move(progress))
{
}

QSXMLCountedInput::QSXMLCountedInput(QSXML::ReadPiece read, QSXML::ParseProgress progress)
    : InputSource("QSXMLStream"), mRead(std::move(read)), mProgress(std::move(progress))
{
}

QSXMLCountedInput::~QSXMLCountedInput() = default;

// The caller owns the stream, which refers to this object's members and so must not outlive it.
BinInputStream* QSXMLCountedInput::makeStream() const
{
    if (mRead)
        return new PieceStream(mRead, mTaking, mProgress, mStopped);
    return new CountedStream(mBytes, mSize, mTaking, mProgress, mStopped);
}

void QSXMLCountedInput::WatchGrowth(QSXML::GrowthWatch growth) { mTaking.growth = std::move(growth); }

// Call it after the parse has returned; it does nothing when nothing was thrown.
void QSXMLCountedInput::ThrowWhatStopped() const
{
    if (mStopped)
        std::rethrow_exception(mStopped);
}
