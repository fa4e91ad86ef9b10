// Asks the focus manager to select a range in a field and give that field the focus.
#pragma once

#include "QSGenericRange.h"
#include "QSMessage.h"

#include <string>

class QSAVField;

inline constexpr const char kAVSetSelectionThenFocusName[] = "Set Selection Then Focus";

// A range without value leaves the selection as it is.
class QSAVSetSelectionThenFocusMessage : public QSMessage {
public:
    QSAVSetSelectionThenFocusMessage(QSAVField* field, const QSGenericRange<int>& range)
        : mField(field), mRange(range)
    {
    }
    ~QSAVSetSelectionThenFocusMessage() override = default;

    std::string GetName() const override { return kAVSetSelectionThenFocusName; }
    QSAVField* GetField() const { return mField; }
    QSGenericRange<int> GetRange() const { return mRange; }

private:
    QSAVField* mField;
    QSGenericRange<int> mRange;
};
