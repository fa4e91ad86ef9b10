// The bytes of a parse as the XML library reads them, with the count of those it has taken in.
#include "QSXMLCountedInput.h"

#include <xercesc/util/BinMemInputStream.hpp>

#include <algorithm>
#include <utility>

using namespace xercesc;

namespace {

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
        if (read > 0 && mProgress) {
            try {
                mProgress(static_cast<std::int64_t>(curPos()));
            } catch (...) {
                mStopped = std::current_exception();
                return 0;
            }
        }
        return read;
    }

private:
    const QSXML::ParseProgress& mProgress;
    std::exception_ptr& mStopped;
};

} // namespace

QSXMLCountedInput::QSXMLCountedInput(const char* bytes, std::int64_t size, QSXML::ParseProgress progress)
    : InputSource("QSXMLStream"), mBytes(bytes), mSize(size), mProgress(std::move(progress))
{
}

QSXMLCountedInput::~QSXMLCountedInput() = default;

BinInputStream* QSXMLCountedInput::makeStream() const { return new CountedStream(mBytes, mSize, mProgress, mStopped); }

void QSXMLCountedInput::ThrowWhatStopped() const
{
    if (mStopped)
        std::rethrow_exception(mStopped);
}
