// The one factory of text objects: the first request sets the styled-text engine up for the process.
#include "QSTextObjectFactory.h"

#include "QSStyledEngine.h"
#include "QSStyledTextObject.h"

QSTextObjectFactory::~QSTextObjectFactory() = default;

QSTextObjectFactory& QSTextObjectFactory::Get()
{
    if (QSTextObjectFactory* factory = GetInstance())
        return *factory;
    // Registered as the instance by its base; deleted at exit like every singleton.
    return *new QSStyledTextObjectFactory;
}

std::unique_ptr<QSTextObject> QSStyledTextObjectFactory::CreateTextObject(void* owner)
{
    QSStyledEngine::SetUp();
    return std::make_unique<QSStyledTextObject>(owner);
}
