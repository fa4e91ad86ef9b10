// The notice a data-item handle posts before it changes an item of the script data (after it, for an insertion).
#pragma once

#include "QSMessage.h"

#include <cstdint>

class QSAVDataItemHandle;

inline constexpr const char kAVUndoMessageName[] = "av undo message";

// The change codes of the notice.
inline constexpr std::int32_t kAVItemInserted = 0;
inline constexpr std::int32_t kAVItemModified = 1;
inline constexpr std::int32_t kAVItemDeleted = 2;
inline constexpr std::int32_t kAVItemTypeChanged = 3;

// Posted on the global notification centre with the data list as sender.
// The handle is borrowed for the delivery: an observer reads the item's state
// before the change through it.
class QSAVUndoMessage : public QSMessage {
public:
    QSAVUndoMessage(std::int32_t changeCode, QSAVDataItemHandle& handle) : mChangeCode(changeCode), mHandle(&handle) {}
    ~QSAVUndoMessage() override;

    std::string GetName() const override { return kAVUndoMessageName; }
    std::int32_t GetChangeCode() const { return mChangeCode; }
    QSAVDataItemHandle& GetHandle() const { return *mHandle; }

private:
    std::int32_t mChangeCode;
    QSAVDataItemHandle* mHandle;
};
