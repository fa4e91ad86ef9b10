// The maker of compact XML trees; it owns the XML library's start and end for the run.
#include "QSCompactXMLFactory.h"

#include "QSCompactXML.h"

#include <xercesc/util/PlatformUtils.hpp>

QSCompactXMLFactory::QSCompactXMLFactory() { xercesc::XMLPlatformUtils::Initialize("en_US"); }

QSCompactXMLFactory::~QSCompactXMLFactory() { xercesc::XMLPlatformUtils::Terminate(); }

std::unique_ptr<QSXML> QSCompactXMLFactory::NewXML() { return std::make_unique<QSCompactXML>(); }

std::unique_ptr<QSXML> QSCompactXMLFactory::NewXMLCopy(QSXML& xml)
{
    auto* compact = dynamic_cast<QSCompactXML*>(&xml);
    if (!compact)
        return nullptr;
    return std::make_unique<QSCompactXML>(*compact);
}
