// The growable byte buffer through which documents, XML streams, preference blobs and clipboard data pass.
#pragma once

#include <cstdint>
#include <memory>

// Invariants: size <= capacity, position <= size.
class QSMemObject {
public:
    explicit QSMemObject(std::int32_t capacity = 0, std::int32_t growBy = 256);
    QSMemObject(const QSMemObject&) = delete;
    QSMemObject& operator=(const QSMemObject&) = delete;
    virtual ~QSMemObject();

    virtual void Write(const void* bytes, std::int32_t count);
    // Answers the number of bytes copied: at most what lies after the position.
    virtual std::int32_t Read(void* buffer, std::int32_t count);
    virtual bool IsAtEnd() const;
    virtual std::int32_t GetPosition() const;
    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetSize() const;
    // Bytes between the old and a larger new size are not cleared.
    virtual void SetSize(std::int32_t size);
    virtual void TruncateAtPosition();
    virtual void DeleteAtPosition(std::int32_t count);
    virtual void InsertAtPosition(const void* bytes, std::int32_t count);

    char* GetBytes() { return mBytes.get(); }
    const char* GetBytes() const { return mBytes.get(); }
    std::int32_t GetCapacity() const { return mCapacity; }
    void EnsureCapacity(std::int32_t capacity);
    // Empties the object and gives its room back, for a reader done with the bytes while streams still refer to it.
    void ReleaseBytes();

private:
    std::unique_ptr<char[]> mBytes;
    std::int32_t mCapacity;
    std::int32_t mSize = 0;
    std::int32_t mGrowBy;
    std::int32_t mPosition = 0;
};
