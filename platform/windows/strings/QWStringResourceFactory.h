// Numbered texts from the program's own string table.
#pragma once

#include "QSStringResource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

using QWStringTable = std::map<std::int32_t, std::string>;

// There is no companion string library on this platform and none is ever
// loaded: the program's own table holds the core's numbered texts, and the
// application adds its own entries to it when it makes the factory.
class QWStringResourceFactory : public QSStringResourceFactory {
public:
    QWStringResourceFactory();
    explicit QWStringResourceFactory(const QWStringTable& applicationTexts);
    ~QWStringResourceFactory() override;

    QSStringResourceImp* NewStringResource(std::int32_t id) override;

    // The core's numbered texts.
    static QWStringTable CoreStringTable();

private:
    std::shared_ptr<const QWStringTable> mTable;
};

class QWStringResource : public QSStringResourceImp {
public:
    QWStringResource(std::int32_t id, std::shared_ptr<const QWStringTable> table);
    ~QWStringResource() override;

    // The entry's text; empty for an id the table lacks.
    std::string GetText() override;

private:
    std::int32_t mId;
    std::shared_ptr<const QWStringTable> mTable;
};
