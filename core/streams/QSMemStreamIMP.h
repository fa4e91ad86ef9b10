// A stream implementation over a borrowed memory object.
#pragma once

#include "QSStreamIMP.h"

// Lets code written against QSStreamIMP work on a QSMemObject that someone else owns.
class QSMemObject;

class QSMemStreamIMP : public QSStreamIMP {
public:
    explicit QSMemStreamIMP(QSMemObject& memory);
    ~QSMemStreamIMP() override;

    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    void Write(const void* bytes, std::int32_t count) override;

private:
    // Comes from a reference and is never reseated; the destructor leaves the object alone.
    QSMemObject* mMemory;
};
