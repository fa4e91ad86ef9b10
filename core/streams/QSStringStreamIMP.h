// A stream implementation that reads and writes a caller's string in place.
#pragma once

#include "QSStreamIMP.h"

#include <string>

class QSStringStreamIMP : public QSStreamIMP {
public:
    explicit QSStringStreamIMP(std::string& text);
    ~QSStringStreamIMP() override;

    // The position is kept as set, even beyond the end; reads there copy nothing.
    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    // A longer size pads with NUL characters.
    void SetSize(std::int32_t size) override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    void Write(const void* bytes, std::int32_t count) override;

private:
    std::string* mText;
    std::int32_t mPosition = 0;
};
