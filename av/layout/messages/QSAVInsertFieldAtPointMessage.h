// Asks the document container to insert the first element of the column under a point.
#pragma once

#include "QSGenericRect.h"
#include "QSMessage.h"

#include <string>

inline constexpr const char kAVInsertFieldAtPointName[] = "Insert field at point";

class QSAVInsertFieldAtPointMessage : public QSMessage {
public:
    explicit QSAVInsertFieldAtPointMessage(const QSPoint& point) : mPoint(point) {}
    ~QSAVInsertFieldAtPointMessage() override = default;

    std::string GetName() const override { return kAVInsertFieldAtPointName; }
    QSPoint GetPoint() const { return mPoint; }

private:
    QSPoint mPoint;
};
