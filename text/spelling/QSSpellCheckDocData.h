// The spelling data kept with one text: ranges the checker must not report again, and words to ignore.
#pragma once

#include "QSSmartRanges.h"
#include "QSStreamObject.h"

#include <string>
#include <vector>

class QSSpellCheckDocData : public QSStreamObject {
public:
    QSSpellCheckDocData();
    QSSpellCheckDocData(const QSSpellCheckDocData&) = default;
    QSSpellCheckDocData& operator=(const QSSpellCheckDocData&) = default;
    ~QSSpellCheckDocData() override;

    // Binary only: the ranges as a framed object, then the word list.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    QSSmartRanges& GetRanges() { return mRanges; }
    const QSSmartRanges& GetRanges() const { return mRanges; }
    std::vector<std::string>& GetWords() { return mWords; }
    const std::vector<std::string>& GetWords() const { return mWords; }

private:
    QSSmartRanges mRanges;
    std::vector<std::string> mWords;
};
