// The bytes of a parse as the XML library reads them, with the count of those it has taken in.
#include "QSXMLCountedInput.h"

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/BinMemInputStream.hpp>

#include <algorithm>
#include <utility>

using namespace xercesc;

namespace {

// Tells the progress of the bytes taken in so far, each time more came; keeps
// what it throws for the parse to throw again.
bool TellProgress(const QSXML::ParseProgress& progress, std::int64_t taken, std::exception_ptr& stopped)
{
    if (!progress)
        return true;
    try {
        progress(taken);
        return true;
    } catch (...) {
        stopped = std::current_exception();
        return false;
    }
}

class CountedStream : public BinMemInputStream {
public:
    CountedStream(const char* bytes, std::int64_t size, const QSXML::ParseProgress& progress,
                  std::exception_ptr& stopped)
        : BinMemInputStream(reinterpret_cast<const XMLByte*>(bytes), static_cast<XMLSize_t>(std::max<std::int64_t>(size, 0)),
                            BufOpt_Reference),
          mProgress(progress), mStopped(stopped)
    {
    }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        if (mStopped)
            return 0;
        const XMLSize_t read = BinMemInputStream::readBytes(toFill, maxToRead);
        if (read > 0 && !TellProgress(mProgress, static_cast<std::int64_t>(curPos()), mStopped))
            return 0;
        return read;
    }

private:
    const QSXML::ParseProgress& mProgress;
    std::exception_ptr& mStopped;
};

class PieceStream : public BinInputStream {
public:
    PieceStream(const QSXML::ReadPiece& read, const QSXML::ParseProgress& progress, std::exception_ptr& stopped)
        : mRead(read), mProgress(progress), mStopped(stopped)
    {
    }

    XMLFilePos curPos() const override { return static_cast<XMLFilePos>(mTaken); }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        if (mStopped || mEnded)
            return 0;
        std::int32_t read = 0;
        try {
            const auto most = static_cast<std::int32_t>(std::min<XMLSize_t>(maxToRead, INT32_MAX));
            read = std::max(mRead(reinterpret_cast<char*>(toFill), most), 0);
        } catch (...) {
            mStopped = std::current_exception();
            return 0;
        }
        mEnded = read == 0;
        mTaken += read;
        if (read > 0 && !TellProgress(mProgress, mTaken, mStopped))
            return 0;
        return static_cast<XMLSize_t>(read);
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    const QSXML::ReadPiece& mRead;
    const QSXML::ParseProgress& mProgress;
    std::exception_ptr& mStopped;
    std::int64_t mTaken = 0;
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

BinInputStream* QSXMLCountedInput::makeStream() const
{
    if (mRead)
        return new PieceStream(mRead, mProgress, mStopped);
    return new CountedStream(mBytes, mSize, mProgress, mStopped);
}

void QSXMLCountedInput::ThrowWhatStopped() const
{
    if (mStopped)
        std::rethrow_exception(mStopped);
}
