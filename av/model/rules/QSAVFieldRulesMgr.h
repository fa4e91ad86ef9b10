// All field rules of a format, their look-ups, and the relation of their field identifiers.
#pragma once

#include "QSAVFieldRules.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// GetRelation (a, b).
inline constexpr std::int32_t kAVNoRelation = 0;
// b lies below a (a is b's parent, grandparent and so on).
inline constexpr std::int32_t kAVDescendant = 1;
// b lies above a.
inline constexpr std::int32_t kAVAncestor = 2;
// a equals b, or both have the same parent and the same container.
inline constexpr std::int32_t kAVSameLevel = 3;

class QSAVFieldRulesMgr : public QSStreamObject {
public:
    using RulesList = std::vector<std::unique_ptr<QSAVFieldRules>>;

    QSAVFieldRulesMgr();
    // A deep copy through the binary stream form (every rules class must have its creator registered).
    QSAVFieldRulesMgr(const QSAVFieldRulesMgr& other);
    QSAVFieldRulesMgr& operator=(const QSAVFieldRulesMgr& other);
    ~QSAVFieldRulesMgr() override;

    // Reads the source's stored form into this manager: rules of a FieldID
    // the source holds replace this manager's rules of that FieldID.
    void CopyFrom(const QSAVFieldRulesMgr& source);

    // "Size", then each rules object as a dynamic object named by a counter
    // that runs from Size down to 1. Reading replaces rules by FieldID and
    // appends the new ones in stored order; an element that yields no rules
    // object (absent, or of a class without creator) is skipped.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Changed in place by the format builders and the dialogs' models;
    // changes made so do not rebuild the relation table.
    RulesList& GetRulesList() { return mRules; }
    const RulesList& GetRulesList() const { return mRules; }

    QSAVFieldRules* FindRulesByFieldID(std::int32_t fieldID) const;
    // Hidden body rules map no element.
    QSAVFieldRules* FindRulesForElement(const std::string& elementID) const;
    // The elements of the shown rules of a container, by element priority; none for container -1.
    std::vector<std::string> GetChildElements(std::int32_t containerID) const;
    // kAVNoRelation to kAVSameLevel; a pair no rules mention is unrelated.
    std::int32_t GetRelation(std::int32_t a, std::int32_t b) const;

private:
    void RebuildRelations() const;
    // From a field identifier to the identifiers linked to it.
    using Links = std::multimap<std::int32_t, std::int32_t>;
    void RecordChain(std::int32_t from, std::int32_t start, const Links& links, std::int32_t relation) const;
    void Record(std::int32_t a, std::int32_t b, std::int32_t relation) const;

    RulesList mRules;
    mutable bool mDirty = true;
    mutable std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> mRelations;
};
