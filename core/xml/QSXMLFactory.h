// The maker of XML trees, one for the run.
#pragma once

#include "QSAbstractSingleton.h"

#include <memory>

class QSXML;

class QSXMLFactory : public QSAbstractSingleton<QSXMLFactory> {
public:
    ~QSXMLFactory() override;

    // The instance; throws QSException when none was made at start-up.
    static QSXMLFactory& Get();

    virtual std::unique_ptr<QSXML> NewXML() = 0;
    // A wrapper over the same tree and cursor; the tree lives until its last
    // wrapper goes. None for a wrapper of another kind.
    virtual std::unique_ptr<QSXML> NewXMLCopy(QSXML& xml) = 0;

protected:
    QSXMLFactory() = default;
};
