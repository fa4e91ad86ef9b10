// Widens a range about to be cut or deleted so that the blank next to a removed word goes with it.
#pragma once

#include "QSNestedRangeSpec.h"

#include <cstdint>
#include <memory>

class QSSmartExtendRangeSpec : public QSNestedRangeSpec {
public:
    // Empty: the selection, without the whole-paragraph rule.
    QSSmartExtendRangeSpec();
    // wholeParagraphs: a range of whole paragraphs also takes the last one's carriage return.
    QSSmartExtendRangeSpec(bool wholeParagraphs, const QSRangeSpec& inner);
    ~QSSmartExtendRangeSpec() override;

    QSGenericRange<int> GetRange(QSRangeSpecAccessor& accessor) const override;
    std::unique_ptr<QSRangeSpec> CreateEmpty() const override;
    void CopyTo(QSRangeSpec& other) const override;

private:
    bool mWholeParagraphs = false;
};
