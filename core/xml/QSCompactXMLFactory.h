// The maker of compact XML trees; it owns the XML library's start and end for the run.
#pragma once

#include "QSXMLFactory.h"

// Starts the XML library (message locale "en_US") when made and ends it when
// deleted; every tree must be gone by then.
class QSCompactXMLFactory : public QSXMLFactory {
public:
    QSCompactXMLFactory();
    ~QSCompactXMLFactory() override;

    std::unique_ptr<QSXML> NewXML() override;
    std::unique_ptr<QSXML> NewXMLCopy(QSXML& xml) override;
};
