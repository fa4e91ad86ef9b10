// One named layout of the script: its page specification, its field rules and its element hierarchy.
#pragma once

#include "QSAVFieldRulesMgr.h"
#include "QSAVPageContainerSpec.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVHeaderFooterContainerSpec;

class QSAVFormat : public QSStreamObject {
public:
    // No name, a default page specification, no rules, no hierarchy.
    QSAVFormat();
    QSAVFormat(const QSAVFormat&) = delete;
    QSAVFormat& operator=(const QSAVFormat&) = delete;
    ~QSAVFormat() override;

    // "Name", "DefaultElement" (always written empty, read and discarded),
    // "PageContainerSpec", "FieldRules", "ElementHierarchy". A format read
    // without a hierarchy gets "V", "C", "P", "D".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    QSAVPageContainerSpec& GetPageContainerSpec() { return mPageContainerSpec; }
    const QSAVPageContainerSpec& GetPageContainerSpec() const { return mPageContainerSpec; }
    QSAVFieldRulesMgr& GetFieldRulesMgr() { return mFieldRules; }
    const QSAVFieldRulesMgr& GetFieldRulesMgr() const { return mFieldRules; }
    std::vector<std::string> GetElementHierarchy() const { return mElementHierarchy; }
    // Appends the element unless the hierarchy holds it already.
    void AddToElementHierarchy(const std::string& elementID);

    // The elements shown in a container, by element priority.
    std::vector<std::string> GetChildElements(std::int32_t containerID) const;
    // The first of them, or "".
    std::string GetFirstChildElement(std::int32_t containerID) const;
    // Character and Dialogue both have (shown) rules, in different containers.
    bool IsCharacterInOwnColumn() const;

    // The n-th area (from 0) of exactly the header/footer class: 0 is the page header, 1 the page footer.
    static QSAVHeaderFooterContainerSpec* FindHeaderFooterContainerSpec(const QSAVPageContainerSpec& pageSpec,
                                                                        std::int32_t n);

private:
    std::string mName;
    QSAVPageContainerSpec mPageContainerSpec;
    QSAVFieldRulesMgr mFieldRules;
    std::vector<std::string> mElementHierarchy;
};
