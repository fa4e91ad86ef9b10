// Numbered texts of the platform's string table.
#pragma once

#include "QSAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class QSStringResourceImp {
public:
    QSStringResourceImp() = default;
    QSStringResourceImp(const QSStringResourceImp&) = delete;
    QSStringResourceImp& operator=(const QSStringResourceImp&) = delete;
    virtual ~QSStringResourceImp();

    virtual std::string GetText() = 0;
};

// Made by the platform layer before the main work starts.
class QSStringResourceFactory : public QSAbstractSingleton<QSStringResourceFactory> {
public:
    ~QSStringResourceFactory() override;

    // A new implementation for the numeric id, owned by the caller.
    virtual QSStringResourceImp* NewStringResource(std::int32_t id) = 0;
};

// A handle to one numbered text; copies share the implementation.
class QSStringResource {
public:
    explicit QSStringResource(std::int32_t id);

    std::string GetText() const;

private:
    std::shared_ptr<QSStringResourceImp> mImp;
};

// The numbered text, or the fallback in a run without the platform's string
// table (tools and tests without a platform layer) and for a number the table
// has no text for: a menu entry or a message is never left blank.
std::string GetNumberedText(std::int32_t id, const char* fallback);
