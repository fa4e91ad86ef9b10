// The store of whole persistent objects among the preferences, each a binary value named by its tag.
#pragma once

#include "QSPrefsDataStore.h"

class QWPrefsDataStore : public QSPrefsDataStore {
public:
    QWPrefsDataStore() = default;
    ~QWPrefsDataStore() override;

    bool ReadObject(QSStreamObject& object, const std::string& tag) override;
    void WriteObject(const QSStreamObject& object, const std::string& tag) override;
};
