// A stream implementation that reads through another and moves an open's progress display with its position.
#pragma once

#include "QSStreamIMP.h"

class QSAVReadProgress;

// For a reader that takes its file through a binary stream in one call (the
// older binary documents): each read tells the progress how far into the file
// it has come. Writing and resizing are not for a reader: they do nothing.
class QSAVProgressStreamIMP : public QSStreamIMP {
public:
    QSAVProgressStreamIMP(QSStreamIMP& bytes, QSAVReadProgress& progress);

    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t /*size*/) override {}
    std::int32_t Read(void* buffer, std::int32_t count) override;

private:
    QSStreamIMP& mBytes;
    QSAVReadProgress& mProgress;
};
