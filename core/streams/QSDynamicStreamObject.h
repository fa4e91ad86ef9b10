// Persistent objects made by class name when read, through a registry of creators.
#pragma once

#include "QSStreamObject.h"

#include <memory>
#include <string>

// The base of objects whose class is only known when reading. Stored as the
// element "Type" holding the class name, followed by the object's own values.
class QSDynamicStreamObject {
public:
    QSDynamicStreamObject() = default;
    QSDynamicStreamObject(const QSDynamicStreamObject&) = default;
    QSDynamicStreamObject& operator=(const QSDynamicStreamObject&) = default;
    virtual ~QSDynamicStreamObject() = default;

    virtual void ReadFromStream(QSIStream& stream) = 0;
    virtual void WriteToStream(QSOStream& stream) const = 0;

    const std::string& GetTypeName() const { return mTypeName; }
    void SetTypeName(const std::string& name) { mTypeName = name; }

private:
    std::string mTypeName;
};

// One static creator per class, registered at start-up before any document is read.
class QSDynamicStreamObjectCreator {
public:
    QSDynamicStreamObjectCreator() = default;
    QSDynamicStreamObjectCreator(const QSDynamicStreamObjectCreator&) = delete;
    QSDynamicStreamObjectCreator& operator=(const QSDynamicStreamObjectCreator&) = delete;
    virtual ~QSDynamicStreamObjectCreator() = default;

    // A new default object whose type name is the name it is made under.
    virtual std::unique_ptr<QSDynamicStreamObject> Create() = 0;
};

// A creator of class T under one type name; an older name may be given to read old files.
template <class T>
class QSTypedStreamObjectCreator : public QSDynamicStreamObjectCreator {
public:
    explicit QSTypedStreamObjectCreator(std::string typeName) : mTypeName(std::move(typeName)) {}

    std::unique_ptr<QSDynamicStreamObject> Create() override
    {
        auto object = std::make_unique<T>();
        object->SetTypeName(mTypeName);
        return object;
    }

private:
    std::string mTypeName;
};

// Enters or replaces the creator of a type name (compared byte by byte). The
// creator is borrowed and must live for the rest of the run.
void RegisterDynamicStreamObjectCreator(const std::string& typeName, QSDynamicStreamObjectCreator* creator);

// Writes the object as the named object "DynamicObject_" + name.
void WriteDynamicObject(QSOStream& stream, const QSDynamicStreamObject& object, const std::string& name);
// The object stored under "DynamicObject_" + name, made by the creator of its
// type; none when the element is absent or its type has no creator, in which
// case the stored object is skipped.
std::unique_ptr<QSDynamicStreamObject> ReadDynamicObject(QSIStream& stream, const std::string& name);

// The stored form of a dynamic object: its type name, then its own values.
class QSDynamicHelperStreamOutputObject : public QSStreamObject {
public:
    explicit QSDynamicHelperStreamOutputObject(const QSDynamicStreamObject& object);

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

private:
    const QSDynamicStreamObject* mObject;
};

// Reads the type name, makes the object through the registry and lets it read itself.
class QSDynamicHelperStreamInputObject : public QSStreamObject {
public:
    QSDynamicHelperStreamInputObject();

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    std::unique_ptr<QSDynamicStreamObject> TakeResult() { return std::move(mResult); }

private:
    std::unique_ptr<QSDynamicStreamObject> mResult;
};
