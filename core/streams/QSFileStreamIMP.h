// The stream implementation over a file stream, which the binary and text streams make for a file.
#pragma once

#include "QSStreamIMP.h"

class QSFileStream;

class QSFileStreamIMP : public QSStreamIMP {
public:
    explicit QSFileStreamIMP(QSFileStream& file);
    ~QSFileStreamIMP() override;

    std::int32_t GetPosition() const override;
    // Moves the file stream only when the position changes, so its buffer survives.
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    void Write(const void* bytes, std::int32_t count) override;

private:
    QSFileStream* mFile;
};
