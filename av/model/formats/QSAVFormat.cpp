// One named layout of the script: its page specification, its field rules and its element hierarchy.
#include "QSAVFormat.h"

#include "QSAVConstants.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSNamedValue.h"
#include "QSStreamObjectVector.h"

#include <algorithm>

QSAVFormat::QSAVFormat() = default;

QSAVFormat::~QSAVFormat() = default;

void QSAVFormat::ReadFromStream(QSIStream& stream)
{
    std::string defaultElement;
    ReadNamedString(stream, "Name", mName);
    ReadNamedString(stream, "DefaultElement", defaultElement);
    ReadNamedObject(stream, "PageContainerSpec", mPageContainerSpec);
    ReadNamedObject(stream, "FieldRules", mFieldRules);
    QSStreamObjectVector<std::string> hierarchy(mElementHierarchy);
    ReadNamedObject(stream, "ElementHierarchy", hierarchy);
    if (mElementHierarchy.empty()) {
        for (const char* element : {kAVElementVideo, kAVElementCharacter, kAVElementParenthetical, kAVElementDialogue})
            AddToElementHierarchy(element);
    }
}

void QSAVFormat::WriteToStream(QSOStream& stream) const
{
    WriteNamedString(stream, "Name", mName);
    WriteNamedString(stream, "DefaultElement", std::string());
    WriteNamedObject(stream, "PageContainerSpec", mPageContainerSpec);
    WriteNamedObject(stream, "FieldRules", mFieldRules);
    WriteNamedObject(stream, "ElementHierarchy", QSStreamObjectVector<std::string>(mElementHierarchy));
}

void QSAVFormat::AddToElementHierarchy(const std::string& elementID)
{
    if (std::find(mElementHierarchy.begin(), mElementHierarchy.end(), elementID) == mElementHierarchy.end())
        mElementHierarchy.push_back(elementID);
}

std::vector<std::string> QSAVFormat::GetChildElements(std::int32_t containerID) const
{
    return mFieldRules.GetChildElements(containerID);
}

std::string QSAVFormat::GetFirstChildElement(std::int32_t containerID) const
{
    const std::vector<std::string> elements = GetChildElements(containerID);
    return elements.empty() ? std::string() : elements.front();
}

bool QSAVFormat::IsCharacterInOwnColumn() const
{
    const QSAVFieldRules* character = mFieldRules.FindRulesForElement(kAVElementCharacter);
    const QSAVFieldRules* dialogue = mFieldRules.FindRulesForElement(kAVElementDialogue);
    return character && dialogue && character->GetContainerID() != dialogue->GetContainerID();
}

QSAVHeaderFooterContainerSpec* QSAVFormat::FindHeaderFooterContainerSpec(const QSAVPageContainerSpec& pageSpec,
                                                                         std::int32_t n)
{
    return pageSpec.FindSpec<QSAVHeaderFooterContainerSpec>(n);
}
