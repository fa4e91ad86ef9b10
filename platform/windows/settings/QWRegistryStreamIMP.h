// A stream implementation over one binary value of the stored preference objects.
#pragma once

#include "QSMemObject.h"
#include "QSStreamIMP.h"

#include <string>

// Loads the value named by the tag from the "Preferences" sub-key of the
// preferences key when made, and writes the bytes back as a binary value when
// destroyed, only when something was written and the buffer is not empty.
class QWRegistryStreamIMP : public QSStreamIMP {
public:
    explicit QWRegistryStreamIMP(const std::string& valueName);
    ~QWRegistryStreamIMP() override;

    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    void Write(const void* bytes, std::int32_t count) override;

    // The key path of the stored objects.
    static std::string GetObjectsKeyPath();

private:
    void LoadFromRegistry();
    void SaveToRegistry();

    std::string mValueName;
    QSMemObject mBuffer;
    bool mWritten = false;
};
