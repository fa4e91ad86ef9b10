// The maker of XML trees, one for the run.
#include "QSXMLFactory.h"

#include "QSException.h"

QSXMLFactory::~QSXMLFactory() = default;

QSXMLFactory& QSXMLFactory::Get()
{
    QSXMLFactory* factory = GetInstance();
    if (!factory)
        throw QSException("No XML factory", 0);
    return *factory;
}
