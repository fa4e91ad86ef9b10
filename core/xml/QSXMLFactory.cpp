// The maker of XML trees; its Xerces form owns the XML library's start and end for the run.
#include "QSXMLFactory.h"

#include "QSException.h"
#include "QSCompactXML.h"

#include <xercesc/util/PlatformUtils.hpp>

QSXMLFactory::~QSXMLFactory() = default;

QSXMLFactory& QSXMLFactory::Get()
{
    QSXMLFactory* factory = GetInstance();
    if (!factory)
        throw QSException("No XML factory", 0);
    return *factory;
}

QSXercesXMLFactory::QSXercesXMLFactory() { xercesc::XMLPlatformUtils::Initialize("en_US"); }

QSXercesXMLFactory::~QSXercesXMLFactory() { xercesc::XMLPlatformUtils::Terminate(); }

std::unique_ptr<QSXML> QSXercesXMLFactory::NewXML() { return std::make_unique<QSCompactXML>(); }

std::unique_ptr<QSXML> QSXercesXMLFactory::NewXMLCopy(QSXML& xml)
{
    auto* compact = dynamic_cast<QSCompactXML*>(&xml);
    if (!compact)
        return nullptr;
    return std::make_unique<QSCompactXML>(*compact);
}
