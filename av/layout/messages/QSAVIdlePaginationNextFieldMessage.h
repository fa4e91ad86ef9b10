// Tells the editing window where idle pagination goes on: the next field to place, or none to stop.
#pragma once

#include "QSMessage.h"

#include <string>

class QSAVField;

inline constexpr const char kAVIdlePaginationNextFieldName[] = "Idle Next Field Pagination";

class QSAVIdlePaginationNextFieldMessage : public QSMessage {
public:
    explicit QSAVIdlePaginationNextFieldMessage(QSAVField* nextField) : mNextField(nextField) {}
    ~QSAVIdlePaginationNextFieldMessage() override = default;

    std::string GetName() const override { return kAVIdlePaginationNextFieldName; }
    QSAVField* GetField() const { return mNextField; }

private:
    QSAVField* mNextField;
};
