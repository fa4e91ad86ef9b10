// The input stream of the older data files: a signature word, a version word, and two extra words before every object.
#pragma once

#include "QSIStream.h"

#include <cstdint>

class QSIDataStream : public QSIStream {
public:
    using QSIStream::QSIStream;
    ~QSIDataStream() override;

    // Back to the start, then past the signature and version words.
    void Rewind() override;
    // Two words that are read and ignored, then the framed object.
    QSIStream& ReadObject(QSStreamObject& object) override;

    // Each leaves the stream at offset 8, whatever the answer.
    virtual bool HasSignature();
    virtual bool HasAltSignature();
    // Looks for the signature at offset 0, then, in a file longer than 128
    // bytes, at offset 128; when found the stream stands after the version word.
    virtual bool CheckSignature();

    std::int32_t GetVersion() const { return mVersion; }

private:
    bool ReadSignatureAt(std::int32_t offset, bool altOnly);

    std::int32_t mVersion = 0;
};
