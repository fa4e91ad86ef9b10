// Tells the editing window where idle pagination goes on: the next field to place, or none to stop.
#pragma once

#include "QSMessage.h"

#include <string>

class QSAVPaginatedField;

inline constexpr const char kAVIdlePaginationNextFieldName[] = "Idle Next Field Pagination";

class QSAVIdlePaginationNextFieldMessage : public QSMessage {
public:
    explicit QSAVIdlePaginationNextFieldMessage(QSAVPaginatedField* nextField) : mNextField(nextField) {}
    ~QSAVIdlePaginationNextFieldMessage() override = default;

    std::string GetName() const override { return kAVIdlePaginationNextFieldName; }
    QSAVPaginatedField* GetField() const { return mNextField; }

private:
    QSAVPaginatedField* mNextField;
};
