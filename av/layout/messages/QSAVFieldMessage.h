// A message about one field under a name given by its sender; fields announce with it that they go away.
#pragma once

#include "QSMessage.h"

#include <string>

class QSAVPaginatedField;

// Posted on the global notification centre, without sender, by every field
// as it is destroyed. The field is already out of the chain and its
// container: an observer may only compare the pointer and let go of it.
inline constexpr const char kAVFieldWillGoAwayName[] = "Field will go away.";

class QSAVFieldMessage : public QSMessage {
public:
    QSAVFieldMessage(QSAVPaginatedField* field, const std::string& name) : mField(field), mName(name) {}
    ~QSAVFieldMessage() override = default;

    std::string GetName() const override { return mName; }
    QSAVPaginatedField* GetField() const { return mField; }

private:
    QSAVPaginatedField* mField;
    std::string mName;
};
