// Tests of the element vocabulary, element definitions and the document's element list.
#include "QSAVElementList.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace modeltest;

TEST(QSAVElement, VocabularyLookups)
{
    struct Row {
        const char* id;
        const char* displayName;
        std::int32_t code;
    };
    const Row rows[] = {
        {"V", "Video Description", 1},       {"C", "Character", 3},
        {"P", "Parenthetical", 4},           {"D", "Dialogue", 5},
        {"QSHL", "Detailed Header Label", 0}, {"QSHV", "Detailed Header Field", 0},
        {"QSHDR", "Header", 0},              {"QSFTR", "Footer", 0},
        {"v", "", 0},                        {"", "", 0},
    };
    // Rows with an empty display name skip the reverse lookup, because the empty name cannot stand
    // for one id: both "v" and "" have it.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(GetElementDisplayName(r.id), r.displayName);
        EXPECT_EQ(GetElementCode(r.id), r.code);
        if (*r.displayName) {
            EXPECT_EQ(GetElementIDForDisplayName(r.displayName), r.id);
        }
    }
    // Name lookup is exact in case: "Header" leads to QSHDR, but "header" finds nothing and gives
    // an empty id.
    EXPECT_EQ(GetElementIDForDisplayName("header"), "");
    // An element whose id is unknown shows the id itself, while the free function above answers
    // with an empty name.
    EXPECT_EQ(QSAVElement("v", false).GetDisplayName(), "v");
    EXPECT_EQ(QSAVElement("D", false).GetDisplayName(), "Dialogue");

    // The codes 1, 3, 4 and 5 return the element they came from; the others fall back to V. Codes
    // therefore do not round-trip for elements that share 0: QSHL gives 0, and 0 gives V.
    const std::pair<std::int32_t, const char*> codes[] = {{0, "V"}, {1, "V"}, {2, "V"}, {3, "C"},
                                                          {4, "P"}, {5, "D"}, {6, "V"}, {-1, "V"}};
    for (const auto& [code, id] : codes)
        EXPECT_EQ(GetElementForCode(code), id) << code;
}

TEST(QSAVElement, ReadingMarksTheDefinitionDefined)
{
    StartModel();
    QSAVElement named;
    named.SetElementID("D");
    const QSAVElement made("D", true);
    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        const QSAVElement* const sources[] = {&named, &made};
        for (const QSAVElement* source : sources) {
            QSAVElement back;
            if (xml)
                ASSERT_TRUE(ReadXml(WriteXml("E", *source), "E", back));
            else
                ReadBinary(WriteBinary(*source), back);
            EXPECT_TRUE(back.IsDefined());
            // Reading sets the defined flag whatever the source had, and Equals takes that flag
            // into account. A copy thus equals its source exactly when the source was defined, in
            // XML and in binary alike.
            EXPECT_EQ(back.Equals(*source), source->IsDefined());
        }
    }
}

TEST(QSAVElementList, StoredFormAndLookups)
{
    StartModel();
    QSAVElementList list;
    list.AddElement(QSAVElement("V", true));
    list.AddElement(QSAVElement("D", false));
    EXPECT_EQ(Compact(WriteXml("ElementVector", list)),
              Compact(XmlDocument("<ElementVector><VectorSize>2</VectorSize>"
                                  "<Object_1><Element>V</Element><SeparatesScene>true</SeparatesScene></Object_1>"
                                  "<Object_2><Element>D</Element><SeparatesScene>false</SeparatesScene></Object_2>"
                                  "</ElementVector>")));
    QSAVElementList binary;
    ReadBinary(WriteBinary(list), binary);
    ASSERT_EQ(binary.GetElements().size(), 2u);
    EXPECT_TRUE(binary.GetElements()[0].Equals(QSAVElement("V", true)));

    // VectorSize decides the length, not the number of Object entries. With a size of 3 and two
    // objects, the third element stays undefined with an empty id. An object without
    // SeparatesScene still counts as read, so the second element is defined.
    QSAVElementList partial;
    ASSERT_TRUE(ReadXml(XmlDocument("<L><VectorSize>3</VectorSize><Object_1><Element>V</Element></Object_1>"
                                    "<Object_2><Element>C</Element></Object_2></L>"),
                        "L", partial));
    ASSERT_EQ(partial.GetElements().size(), 3u);
    EXPECT_TRUE(partial.GetElements()[1].IsDefined());
    EXPECT_FALSE(partial.GetElements()[2].IsDefined());
    EXPECT_EQ(partial.GetElements()[2].GetElementID(), "");

    // SetElement replaces the entry with the same id, so D changes its flag and the list stays at
    // two.
    list.SetElement(QSAVElement("D", true));
    ASSERT_EQ(list.GetElements().size(), 2u);
    EXPECT_TRUE(list.FindElement("D").SeparatesScene());
    // P is new, so SetElement appends it and the count becomes 3. AddElement does not look for
    // duplicates and makes it 4. FindElement then returns the first P, whose flag is false.
    list.SetElement(QSAVElement("P", false));
    list.AddElement(QSAVElement("P", true));
    EXPECT_EQ(list.GetElements().size(), 4u);
    EXPECT_FALSE(list.FindElement("P").SeparatesScene());
    EXPECT_FALSE(list.FindElement("QSHL").IsDefined());
    EXPECT_EQ(list.FindElement("QSHL").GetElementID(), "");
}
