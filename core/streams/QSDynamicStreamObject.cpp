// Persistent objects made by class name when read, through a registry of creators.
#include "QSDynamicStreamObject.h"

#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"

#include <map>

namespace {

// Made on first use, so registrations from static initialisers of other files are safe.
std::map<std::string, QSDynamicStreamObjectCreator*>& Registry()
{
    static std::map<std::string, QSDynamicStreamObjectCreator*> registry;
    return registry;
}

QSDynamicStreamObjectCreator* FindCreator(const std::string& typeName)
{
    const auto& registry = Registry();
    const auto found = registry.find(typeName);
    return found == registry.end() ? nullptr : found->second;
}

const char* const kTypeElement = "Type";

std::string ElementName(const std::string& name) { return "DynamicObject_" + name; }

} // namespace

void RegisterDynamicStreamObjectCreator(const std::string& typeName, QSDynamicStreamObjectCreator* creator)
{
    Registry()[typeName] = creator;
}

void WriteDynamicObject(QSOStream& stream, const QSDynamicStreamObject& object, const std::string& name)
{
    WriteNamedObject(stream, ElementName(name), QSDynamicHelperStreamOutputObject(object));
}

std::unique_ptr<QSDynamicStreamObject> ReadDynamicObject(QSIStream& stream, const std::string& name)
{
    QSDynamicHelperStreamInputObject helper;
    ReadNamedObject(stream, ElementName(name), helper);
    return helper.TakeResult();
}

QSDynamicHelperStreamOutputObject::QSDynamicHelperStreamOutputObject(const QSDynamicStreamObject& object)
    : mObject(&object)
{
}

void QSDynamicHelperStreamOutputObject::ReadFromStream(QSIStream&) {}

void QSDynamicHelperStreamOutputObject::WriteToStream(QSOStream& stream) const
{
    WriteNamedString(stream, kTypeElement, mObject->GetTypeName());
    mObject->WriteToStream(stream);
}

QSDynamicHelperStreamInputObject::QSDynamicHelperStreamInputObject() = default;

void QSDynamicHelperStreamInputObject::ReadFromStream(QSIStream& stream)
{
    std::string typeName;
    ReadNamedString(stream, kTypeElement, typeName);
    // An unknown type is left unread: the binary framing or the XML element
    // around it moves the reader past it.
    QSDynamicStreamObjectCreator* creator = FindCreator(typeName);
    if (!creator)
        return;
    mResult = creator->Create();
    mResult->ReadFromStream(stream);
}

void QSDynamicHelperStreamInputObject::WriteToStream(QSOStream&) const {}
