// All field rules of a format, their look-ups, and the relation of their field identifiers.
#include "QSAVFieldRulesMgr.h"

#include "QSAVDynamicObjectList.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"

#include <algorithm>
#include <set>

QSAVFieldRulesMgr::QSAVFieldRulesMgr() = default;

QSAVFieldRulesMgr::QSAVFieldRulesMgr(const QSAVFieldRulesMgr& other) : QSStreamObject(other) { CopyFrom(other); }

QSAVFieldRulesMgr& QSAVFieldRulesMgr::operator=(const QSAVFieldRulesMgr& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

QSAVFieldRulesMgr::~QSAVFieldRulesMgr() = default;

void QSAVFieldRulesMgr::CopyFrom(const QSAVFieldRulesMgr& source)
{
    if (this == &source)
        return;
    QSMemObject memory(0, 256);
    {
        QSOStream out(memory);
        out.WriteObject(source);
    }
    QSIStream in(memory);
    in.ReadObject(*this);
}

void QSAVFieldRulesMgr::ReadFromStream(QSIStream& stream)
{
    // Everything is read before anything is replaced, so a damaged file changes nothing.
    RulesList read = ReadDynamicObjectList<QSAVFieldRules>(stream);
    for (auto& rules : read) {
        const std::int32_t fieldID = rules->GetFieldID();
        std::erase_if(mRules, [fieldID](const auto& old) { return old->GetFieldID() == fieldID; });
        mRules.push_back(std::move(rules));
    }
    mDirty = true;
}

void QSAVFieldRulesMgr::WriteToStream(QSOStream& stream) const
{
    WriteDynamicObjectList(stream, mRules);
}

QSAVFieldRules* QSAVFieldRulesMgr::FindRulesByFieldID(std::int32_t fieldID) const
{
    const auto found =
        std::find_if(mRules.begin(), mRules.end(), [&](const auto& rules) { return rules->GetFieldID() == fieldID; });
    return found == mRules.end() ? nullptr : found->get();
}

QSAVFieldRules* QSAVFieldRulesMgr::FindRulesForElement(const std::string& elementID) const
{
    const auto found = std::find_if(mRules.begin(), mRules.end(),
                                    [&](const auto& rules) { return rules->MapsElement(elementID); });
    return found == mRules.end() ? nullptr : found->get();
}

std::vector<std::string> QSAVFieldRulesMgr::GetChildElements(std::int32_t containerID) const
{
    if (containerID == kAVNoContainerID)
        return {};
    std::vector<const QSAVFieldRules*> shown;
    for (const auto& rules : mRules) {
        if (rules->GetContainerID() == containerID && rules->IsShown())
            shown.push_back(rules.get());
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QSAVFieldRules* a, const QSAVFieldRules* b) {
        return a->GetElementPriority() < b->GetElementPriority();
    });
    std::vector<std::string> elements;
    for (const QSAVFieldRules* rules : shown)
        elements.push_back(rules->GetElementMapping());
    return elements;
}

std::int32_t QSAVFieldRulesMgr::GetRelation(std::int32_t a, std::int32_t b) const
{
    if (mDirty)
        RebuildRelations();
    const auto found = mRelations.find({a, b});
    return found == mRelations.end() ? kAVNoRelation : found->second;
}

void QSAVFieldRulesMgr::Record(std::int32_t a, std::int32_t b, std::int32_t relation) const
{
    mRelations[{a, b}] = relation;
}

// A later record overwrites an earlier one for the same pair, so the order of
// the steps matters: descendants, ancestors, then the same-level pairs.
void QSAVFieldRulesMgr::RebuildRelations() const
{
    mRelations.clear();
    Links children;
    Links parents;
    for (const auto& rules : mRules) {
        children.emplace(rules->GetParentFieldID(), rules->GetFieldID());
        parents.emplace(rules->GetFieldID(), rules->GetParentFieldID());
    }
    for (const auto& p : mRules) {
        if (p->GetParentFieldID() != kAVNoFieldID)
            RecordChain(p->GetParentFieldID(), p->GetFieldID(), children, kAVDescendant);
        RecordChain(p->GetFieldID(), p->GetParentFieldID(), parents, kAVAncestor);
        Record(p->GetFieldID(), p->GetFieldID(), kAVSameLevel);
        for (const auto& q : mRules) {
            if (q->GetParentFieldID() == p->GetParentFieldID() && q->GetContainerID() == p->GetContainerID())
                Record(p->GetFieldID(), q->GetFieldID(), kAVSameLevel);
        }
    }
    mDirty = false;
}

// Records (from, x) for x = start and every field identifier linked to it,
// transitively, through links (children to walk down, parents to walk up).
// The parent chains come from files and may loop, so each identifier is
// visited once; -1 ends a chain.
void QSAVFieldRulesMgr::RecordChain(std::int32_t from, std::int32_t start, const Links& links,
                                    std::int32_t relation) const
{
    std::set<std::int32_t> visited;
    std::vector<std::int32_t> pending{start};
    while (!pending.empty()) {
        const std::int32_t b = pending.back();
        pending.pop_back();
        if (b == kAVNoFieldID || !visited.insert(b).second)
            continue;
        Record(from, b, relation);
        const auto [first, last] = links.equal_range(b);
        for (auto link = first; link != last; ++link)
            pending.push_back(link->second);
    }
}
