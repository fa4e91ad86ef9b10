// What a format says about one kind of field: the element it shows, its field identifier and the kind it belongs below.
#include "QSAVFieldRules.h"

#include "QSNamedValue.h"

// Keeps the values that all field rules share and their stored form; derived rules call these read
// and write methods as one step of their own. The rules manager builds its relations from the two
// field identifiers and finds rules through MapsElement.
QSAVFieldRules::QSAVFieldRules() = default;

QSAVFieldRules::QSAVFieldRules(const std::string& elementMapping, std::int32_t fieldID, std::int32_t parentFieldID,
                               bool keepWithChildren)
    : mFieldID(fieldID), mParentFieldID(parentFieldID), mKeepWithChildren(keepWithChildren),
      mElementMapping(elementMapping)
{
}

QSAVFieldRules::~QSAVFieldRules() = default;

void QSAVFieldRules::ReadFromStream(QSIStream& stream)
{
    // An absent identifier is reset, so an object that already held one does not keep it. The
    // manager treats -1 as the end of a parent chain.
    if (!ReadNamedInt(stream, "FieldID", mFieldID))
        mFieldID = kAVNoFieldID;
    if (!ReadNamedInt(stream, "ParentFieldID", mParentFieldID))
        mParentFieldID = kAVNoFieldID;
    ReadNamedBool(stream, "KeepWithChildren", mKeepWithChildren);
    ReadNamedString(stream, "ElementMapping", mElementMapping);
}

void QSAVFieldRules::WriteToStream(QSOStream& stream) const
{
    WriteNamedInt(stream, "FieldID", mFieldID);
    WriteNamedInt(stream, "ParentFieldID", mParentFieldID);
    WriteNamedBool(stream, "KeepWithChildren", mKeepWithChildren);
    WriteNamedString(stream, "ElementMapping", mElementMapping);
}

bool QSAVFieldRules::MapsElement(const std::string& elementID) const { return mElementMapping == elementID; }

bool QSAVFieldRules::IsShown() const { return true; }
