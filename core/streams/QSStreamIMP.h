// The byte mover under every stream: a position, a size, and reads and writes at the position.
#pragma once

#include <cstdint>

class QSStreamIMP {
public:
    QSStreamIMP() = default;
    QSStreamIMP(const QSStreamIMP&) = delete;
    QSStreamIMP& operator=(const QSStreamIMP&) = delete;
    virtual ~QSStreamIMP() = default;

    virtual std::int32_t GetPosition() const = 0;
    virtual void SetPosition(std::int32_t position) = 0;
    virtual std::int32_t GetSize() const = 0;
    virtual void SetSize(std::int32_t size) = 0;
    // Copies at most the bytes that lie between the position and the end and
    // answers how many it copied; the position advances by that many.
    virtual std::int32_t Read(void* /*buffer*/, std::int32_t /*count*/) { return 0; }
    virtual void Write(const void* /*bytes*/, std::int32_t /*count*/) {}
};
