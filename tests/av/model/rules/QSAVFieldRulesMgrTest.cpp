// Tests of the field-rules manager: stored order, replacement by field identifier, look-ups, child elements and relations.
#include "QSAVFieldRulesMgr.h"

#include "ModelTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVHeaderFooterTextFieldRules.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;

// The parameters here run element, field, parent, container, priority, while the constructor takes
// the container before the field and its parent. Prefix and suffix are empty and
// keep-with-children is off.
std::unique_ptr<QSAVFieldRules> Body(const char* element, std::int32_t fieldID, std::int32_t parent,
                                     std::int32_t container, std::int32_t priority)
{
    return std::make_unique<QSAVBodyTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(), "", "", element,
                                                    container, fieldID, parent, false, priority);
}

// Header and footer rules take no container or priority. The parent of -1 means that they stand
// below no other field.
std::unique_ptr<QSAVFieldRules> Header(const char* element, std::int32_t fieldID)
{
    return std::make_unique<QSAVHeaderFooterTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(), element,
                                                            fieldID, -1, false);
}

// Returns the identifiers in list order, which is what the tests on replacement and copying
// compare.
std::vector<std::int32_t> FieldIDs(const QSAVFieldRulesMgr& manager)
{
    std::vector<std::int32_t> ids;
    for (const auto& rules : manager.GetRulesList())
        ids.push_back(rules->GetFieldID());
    return ids;
}

// Fields 0 to 3 form one chain: 3 lies below 2, 2 below 1 and 1 below 0. Field 0 is in container 0
// and the other three in container 1, with priorities that differ from their list order. Fields 4
// and 5 stand alone, and 7 lies below 6. Every identifier equals its position in the list, which
// makes a moved entry easy to see.
void AddEightRules(QSAVFieldRulesMgr& manager)
{
    // The reference gives direct access to the manager's own list, so pushing here appends without
    // the replacement by identifier that reading does.
    auto& list = manager.GetRulesList();
    list.push_back(Body("V", 0, -1, 0, 0));
    list.push_back(Body("C", 1, 0, 1, 2));
    list.push_back(Body("P", 2, 1, 1, 3));
    list.push_back(Body("D", 3, 2, 1, 1));
    list.push_back(Header("QSHDR", 4));
    list.push_back(Header("QSFTR", 5));
    list.push_back(std::make_unique<QSAVDetailedHeaderTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(),
                                                                      "QSHL", 6, -1, false));
    list.push_back(std::make_unique<QSAVDetailedHeaderTextFieldRules>(MakeDefaultAVFontSpec(), QSAVParagraphSpec(),
                                                                      "QSHV", 7, 6, false));
}

} // namespace

TEST(QSAVFieldRulesMgr, WritesCountingDownAndReadsBackInOrder)
{
    StartModel();
    QSAVFieldRulesMgr manager;
    // The identifiers 4, 0, 5 are deliberately unsorted, so a reader that ordered rules by
    // identifier would fail.
    manager.GetRulesList().push_back(Header("QSHDR", 4));
    manager.GetRulesList().push_back(Body("V", 0, -1, 0, 0));
    manager.GetRulesList().push_back(Header("QSFTR", 5));
    const std::string xml = Compact(WriteXml("FieldRules", manager));
    const std::size_t three = xml.find("<DynamicObject_3><Type>QSAVHeaderFooterTextFieldRules</Type>");
    const std::size_t two = xml.find("<DynamicObject_2><Type>QSAVBodyTextFieldRules</Type>");
    const std::size_t one = xml.find("<DynamicObject_1><Type>QSAVHeaderFooterTextFieldRules</Type>");
    EXPECT_NE(xml.find("<FieldRules><Size>3</Size><DynamicObject_3>"), std::string::npos) << xml;
    // find gives npos, the largest value, for a missing element. The chain of comparisons together
    // with the last test therefore proves that all three were found, and in this order.
    EXPECT_TRUE(three < two && two < one && one != std::string::npos) << xml;

    for (bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        QSAVFieldRulesMgr back;
        if (asXml)
            ASSERT_TRUE(ReadXml(WriteXml("FieldRules", manager), "FieldRules", back));
        else
            ReadBinary(WriteBinary(manager), back);
        EXPECT_EQ(FieldIDs(back), (std::vector<std::int32_t>{4, 0, 5}));
        EXPECT_EQ(back.GetRulesList()[1]->GetTypeName(), "QSAVBodyTextFieldRules");
        // Equal bytes after a second write show that fonts, paragraph settings and the other
        // stored values survived as well.
        EXPECT_EQ(WriteBinary(back), WriteBinary(manager));
    }
}

TEST(QSAVFieldRulesMgr, ReadingReplacesByFieldID)
{
    StartModel();
    QSAVFieldRulesMgr one;
    // Same field identifier as an entry in the full set, but with container 2 in place of 1, so
    // the surviving entry can be told apart.
    one.GetRulesList().push_back(Body("D", 3, 2, 2, 9));
    const std::string stored = WriteXml("FieldRules", one);

    QSAVFieldRulesMgr manager;
    AddEightRules(manager);
    ASSERT_TRUE(ReadXml(stored, "FieldRules", manager));
    // The old entry for field 3 is gone and the new one stands at the end, so replacing moves a
    // field to the back. The other seven keep their places.
    EXPECT_EQ(FieldIDs(manager), (std::vector<std::int32_t>{0, 1, 2, 4, 5, 6, 7, 3}));
    EXPECT_EQ(manager.FindRulesByFieldID(3)->GetContainerID(), 2);

    // A copy into a manager holding the same field identifiers ends as the source.
    QSAVFieldRulesMgr source;
    AddEightRules(source);
    // Before this the manager holds 0, 1, 2, 4, 5, 6, 7, 3 and a changed field 3. Assignment must
    // bring back both the order and the contents of the source.
    manager = source;
    EXPECT_EQ(FieldIDs(manager), FieldIDs(source));
    EXPECT_EQ(WriteBinary(manager), WriteBinary(source));
    const QSAVFieldRulesMgr copy(source);
    EXPECT_EQ(FieldIDs(copy), FieldIDs(source));
    // Different addresses show that the copy owns its own rules objects, so changing one manager
    // cannot reach into the other.
    EXPECT_NE(copy.GetRulesList()[0].get(), source.GetRulesList()[0].get());
    // Self-assignment must leave all eight rules in place. An implementation that emptied the list
    // before copying would lose them.
    manager = manager;
    EXPECT_EQ(manager.GetRulesList().size(), 8u);
}

TEST(QSAVFieldRulesMgr, StoredListsThatAddNothing)
{
    StartModel();
    struct Row {
        const char* name;
        std::string body;
        std::vector<std::int32_t> ids;
    };
    // Reading adds to the two rules already there and does not clear them. The skipped
    // QSAVFancyRules names field 4, yet the existing rules for 4 remain, since nothing was created
    // to replace them. In the last row element 2 is missing, but element 1 is still read and takes
    // the place of the old field 5, leaving 4, 5.
    const Row rows[] = {
        {"size 0", "<M><Size>0</Size></M>", {4, 5}},
        {"negative size", "<M><Size>-3</Size></M>", {4, 5}},
        {"no size", "<M></M>", {4, 5}},
        {"class without a creator is skipped",
         "<M><Size>2</Size><DynamicObject_2><Type>QSAVFancyRules</Type><FieldID>4</FieldID></DynamicObject_2>"
         "<DynamicObject_1><Type>QSAVBodyTextFieldRules</Type><FieldID>0</FieldID></DynamicObject_1></M>",
         {4, 5, 0}},
        {"an object that is no rules is skipped",
         "<M><Size>1</Size><DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type></DynamicObject_1></M>",
         {4, 5}},
        {"a missing element is skipped",
         "<M><Size>2</Size><DynamicObject_1><Type>QSAVBodyTextFieldRules</Type><FieldID>5</FieldID>"
         "</DynamicObject_1></M>",
         {4, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVFieldRulesMgr manager;
        manager.GetRulesList().push_back(Header("QSHDR", 4));
        manager.GetRulesList().push_back(Header("QSFTR", 5));
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "M", manager));
        EXPECT_EQ(FieldIDs(manager), r.ids);
    }
}

TEST(QSAVFieldRulesMgr, OldBodyRulesKeepTheirClassName)
{
    StartModel();
    QSAVFieldRulesMgr manager;
    // The stored class name QSAVTextFieldRules has no C++ class of its own in these tests: it must
    // create body rules that go on reporting the name they were read under.
    ASSERT_TRUE(ReadXml(XmlDocument("<M><Size>1</Size><DynamicObject_1><Type>QSAVTextFieldRules</Type>"
                                    "<ContainerID>1</ContainerID><FieldID>3</FieldID>"
                                    "<ElementMapping>D</ElementMapping><Suffix>:</Suffix></DynamicObject_1></M>"),
                        "M", manager));
    ASSERT_EQ(manager.GetRulesList().size(), 1u);
    // The cast checks the real class of the object, since the type name alone would not reveal it.
    // It gives null on a mismatch, hence the assertion before use.
    const auto* body = dynamic_cast<const QSAVBodyTextFieldRules*>(manager.GetRulesList()[0].get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetTypeName(), "QSAVTextFieldRules");
    EXPECT_EQ(body->GetContainerID(), 1);
    EXPECT_EQ(body->GetSuffix(), ":");
    // Writing uses the remembered name, so a document read with the older name keeps it when
    // saved.
    EXPECT_NE(Compact(WriteXml("M", manager)).find("<Type>QSAVTextFieldRules</Type>"), std::string::npos);
}

TEST(QSAVFieldRulesMgr, LookupsAndChildElements)
{
    StartModel();
    QSAVFieldRulesMgr manager;
    AddEightRules(manager);
    EXPECT_EQ(manager.FindRulesByFieldID(6)->GetElementMapping(), "QSHL");
    EXPECT_EQ(manager.FindRulesByFieldID(9), nullptr);
    EXPECT_EQ(manager.FindRulesForElement("D")->GetFieldID(), 3);
    // The argument is a container identifier, not a field. Container 1 holds C, P and D with
    // priorities 2, 3 and 1, and the result is sorted by rising priority: D, C, P.
    EXPECT_EQ(manager.GetChildElements(1), (Strings{"D", "C", "P"}));
    EXPECT_EQ(manager.GetChildElements(0), (Strings{"V"}));
    // -1 stands for having no container. Header and footer rules carry it, yet they are not listed
    // as children of anything.
    EXPECT_EQ(manager.GetChildElements(-1), Strings{});
    // 7 is a valid field identifier but no container, so the result is empty.
    EXPECT_EQ(manager.GetChildElements(7), Strings{});

    // The rules are reached through the hiding interface. The reference cast would throw if this
    // class did not implement it.
    dynamic_cast<QSAVHidableInterface&>(*manager.FindRulesByFieldID(3)).SetHidden(true);
    EXPECT_EQ(manager.FindRulesForElement("D"), nullptr);
    // Hiding takes D out of the list without disturbing the order of the rest.
    EXPECT_EQ(manager.GetChildElements(1), (Strings{"C", "P"}));
}

TEST(QSAVFieldRulesMgr, RelationsOfFieldIdentifiers)
{
    StartModel();
    QSAVFieldRulesMgr manager;
    AddEightRules(manager);
    struct Row {
        const char* name;
        std::int32_t a, b, relation;
    };
    // The answer says what the second field is to the first. From 3 the parents lead over 2 to 1
    // and 0, so both are ancestors of 3, and swapping the arguments gives descendant. Fields 4 and
    // 5 share parent -1 and container -1 and count as the same level. Fields 0 and 4 share the
    // parent but not the container, so they are unrelated.
    const Row rows[] = {
        {"character is an ancestor of dialogue", 3, 1, kAVAncestor},
        {"video is an ancestor of dialogue", 3, 0, kAVAncestor},
        {"dialogue descends from character", 1, 3, kAVDescendant},
        {"dialogue descends from video", 0, 3, kAVDescendant},
        {"a kind with itself", 1, 1, kAVSameLevel},
        {"header and footer: no parent, no container", 4, 5, kAVSameLevel},
        {"label above entry", 7, 6, kAVAncestor},
        {"unknown pair", 8, 9, kAVNoRelation},
        {"video and the header", 0, 4, kAVNoRelation},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(manager.GetRelation(r.a, r.b), r.relation);
    }
}

// A parent chain read from a document may run in a circle. A walk that did not notice this would
// hang here instead of failing.
TEST(QSAVFieldRulesMgr, LoopingParentChainsEnd)
{
    StartModel();
    struct Row {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> fieldAndParent;
        std::int32_t a, b, relation;
    };
    // In a circle each field is both above and below the other, and descendant is the answer that
    // wins. With 1 below 2 and 2 below 1, asking for 1 and 2 gives descendant, and so does asking
    // for 1 and 3 in the longer loop. In the last row the loop between 2 and 3 must not disturb
    // the plain parent link from 1 to 0.
    const Row rows[] = {
        {"own parent", {{1, 1}}, 1, 1, kAVSameLevel},
        {"two kinds below each other", {{1, 2}, {2, 1}}, 1, 2, kAVDescendant},
        {"a three-step loop", {{1, 2}, {2, 3}, {3, 1}}, 1, 3, kAVDescendant},
        {"a loop below a root", {{0, -1}, {1, 0}, {2, 3}, {3, 2}}, 1, 0, kAVAncestor},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVFieldRulesMgr manager;
        // Each field gets its own identifier as its container, so no two of them can count as the
        // same level through a shared container.
        for (const auto& [fieldID, parent] : r.fieldAndParent)
            manager.GetRulesList().push_back(Body("V", fieldID, parent, fieldID, 0));
        EXPECT_EQ(manager.GetRelation(r.a, r.b), r.relation);
    }
}
