// What a format says about one kind of field: the element it shows, its field identifier and the kind it belongs below.
#pragma once

#include "QSDynamicStreamObject.h"

#include <cstdint>
#include <string>

class QSAVDataItemHandle;
class QSAVField;
class QSAVFieldMakerInterface;

// The field identifiers of the built-in formats.
inline constexpr std::int32_t kAVFieldVideo = 0;
inline constexpr std::int32_t kAVFieldCharacter = 1;
inline constexpr std::int32_t kAVFieldParenthetical = 2;
inline constexpr std::int32_t kAVFieldDialogue = 3;
inline constexpr std::int32_t kAVFieldHeader = 4;
inline constexpr std::int32_t kAVFieldFooter = 5;
inline constexpr std::int32_t kAVFieldHeaderLabel = 6;
inline constexpr std::int32_t kAVFieldHeaderEntry = 7;

inline constexpr std::int32_t kAVNoFieldID = -1;
inline constexpr std::int32_t kAVNoContainerID = -1;
// The priority of rules that never sort among the elements of a column.
inline constexpr std::int32_t kAVLowestElementPriority = 2147483647;

// Persistent by class name, so that one manager holds rules of several classes.
class QSAVFieldRules : public QSDynamicStreamObject {
public:
    // No element, field identifiers -1, KeepWithChildren false.
    QSAVFieldRules();
    QSAVFieldRules(const std::string& elementMapping, std::int32_t fieldID, std::int32_t parentFieldID,
                   bool keepWithChildren);
    QSAVFieldRules(const QSAVFieldRules&) = default;
    QSAVFieldRules& operator=(const QSAVFieldRules&) = default;
    ~QSAVFieldRules() override;

    // "FieldID", "ParentFieldID" (both -1 when absent), "KeepWithChildren",
    // "ElementMapping" (both kept when absent).
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // The container (body column) the fields of these rules go to.
    virtual std::int32_t GetContainerID() const = 0;
    // A new field for the item after the previous one; the caller owns it.
    virtual QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                                   QSAVFieldMakerInterface& maker) = 0;
    virtual void SetElementPriority(std::int32_t priority) = 0;
    // Smaller first among the rules shown in one container.
    virtual std::int32_t GetElementPriority() const = 0;
    virtual bool MapsElement(const std::string& elementID) const;
    virtual bool IsShown() const;

    std::string GetElementMapping() const { return mElementMapping; }
    std::int32_t GetFieldID() const { return mFieldID; }
    std::int32_t GetParentFieldID() const { return mParentFieldID; }
    // Stored and copied; pagination keeps fields together by the relation of their kinds instead.
    bool GetKeepWithChildren() const { return mKeepWithChildren; }

protected:
    // -1 for every class but the body rules, which keep their own column.
    std::int32_t GetRulesContainerID() const { return mContainerID; }

private:
    std::int32_t mFieldID = kAVNoFieldID;
    std::int32_t mParentFieldID = kAVNoFieldID;
    bool mKeepWithChildren = false;
    std::string mElementMapping;
    std::int32_t mContainerID = kAVNoContainerID;
};
