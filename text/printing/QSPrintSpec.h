// A named print specification: the device a print context is made on.
#pragma once

#include <string>

class QSPrintContextImp;

class QSPrintSpecImp {
public:
    explicit QSPrintSpecImp(const std::string& name) : mName(name) {}
    QSPrintSpecImp(const QSPrintSpecImp&) = delete;
    QSPrintSpecImp& operator=(const QSPrintSpecImp&) = delete;
    virtual ~QSPrintSpecImp();

    // A new context on this printer's device, owned by the caller; none when
    // no device is named.
    virtual QSPrintContextImp* NewPrintContext() = 0;
    virtual std::string GetName() const { return mName; }

private:
    std::string mName;
};
