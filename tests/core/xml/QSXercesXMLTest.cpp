// Tests of the XML tree with a cursor: building, searching, parsing, refusing unsafe input, sharing.
#include "QSXercesXML.h"
#include "QSXMLFactory.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

class QSXercesXMLTest : public ::testing::Test {
protected:
    void SetUp() override { StartXml(); }

    // <AV><A>1</A><B><C>2</C><A>3</A></B><D/></AV>, cursor on the root.
    std::unique_ptr<QSXML> SmallTree()
    {
        auto xml = QSXMLFactory::Get().NewXML();
        // The cursor starts on the root. Each AppendElement then moves it to the new element, so a
        // MoveToParent must follow before a sibling can be added.
        xml->CreateDocument("AV");
        xml->AppendElement("A");
        xml->AppendText("1");
        xml->MoveToParent();
        xml->AppendElement("B");
        xml->AppendElement("C");
        xml->AppendText("2");
        xml->MoveToParent();
        xml->AppendElement("A");
        xml->AppendText("3");
        xml->MoveToParent();
        // The first step up leaves the inner A for B, this one leaves B for the root; without it D
        // would become a child of B.
        xml->MoveToParent();
        xml->AppendElement("D");
        xml->MoveToParent();
        return xml;
    }

    // The bytes are gone when this returns, so callers work on a tree that has outlived its input.
    // A refused text throws out of here and fails the test.
    std::unique_ptr<QSXML> Parsed(const std::string& text)
    {
        QSMemObject memory;
        Fill(memory, text);
        auto xml = QSXMLFactory::Get().NewXML();
        xml->Parse(memory);
        return xml;
    }
};

} // namespace

TEST_F(QSXercesXMLTest, SearchesByName)
{
    auto xml = SmallTree();
    // Kept because a successful search moves the cursor, and later searches have to start from the
    // root again.
    QSXMLNode* root = xml->GetCurrentNode();
    EXPECT_TRUE(xml->FindDescendant("C"));
    EXPECT_EQ(xml->GetText(), "2");

    SCOPED_TRACE("the first in document order");
    xml->SetCurrentNode(root);
    // There are two elements A; the one holding 1 comes before the one inside B holding 3.
    EXPECT_TRUE(xml->FindDescendant("A"));
    EXPECT_EQ(xml->GetText(), "1");

    SCOPED_TRACE("a sibling: itself, then following, then preceding");
    EXPECT_TRUE(xml->FindSibling("A"));
    EXPECT_EQ(xml->GetText(), "1");
    EXPECT_TRUE(xml->FindSibling("D"));
    // Nothing follows D, so the search has to turn back to reach A.
    EXPECT_TRUE(xml->FindSibling("A"));
    EXPECT_EQ(xml->GetText(), "1");
    // C lies inside B, so it is no sibling of A, B and D.
    EXPECT_FALSE(xml->FindSibling("C"));

    SCOPED_TRACE("a child never comes from a grandchild");
    xml->SetCurrentNode(root);
    EXPECT_FALSE(xml->FindChild("C"));
    // A failed search leaves the cursor where it was.
    EXPECT_EQ(xml->GetCurrentNode(), root);
    EXPECT_TRUE(xml->FindChild("B"));
    EXPECT_EQ(xml->CountChildElements(), 2);
    EXPECT_TRUE(xml->FindChild("A"));
    EXPECT_EQ(xml->GetText(), "3");
    // The cursor is on the inner A by now, yet the count covers the whole tree: AV, A, B, C, A and
    // D.
    EXPECT_EQ(xml->CountElements(), 6);
}

TEST_F(QSXercesXMLTest, SerialisedTreeParsesBack)
{
    auto xml = SmallTree();
    QSMemObject memory;
    {
        // The block ends the stream before the memory is read.
        QSOStream out(memory);
        xml->Serialize(out);
    }
    auto parsed = Parsed(Contents(memory));
    EXPECT_EQ(parsed->CountElements(), 6);
    EXPECT_TRUE(parsed->FindChild("A"));
    EXPECT_EQ(parsed->GetText(), "1");
    // Back from A to the root, since B is searched among the root's children.
    parsed->MoveToParent();
    SCOPED_TRACE("an element holding elements gives its indentation as text");
    EXPECT_TRUE(parsed->FindChild("B"));
    // This is the line break and four spaces printed before C, the first text inside B; the white
    // space after C is not added to it.
    EXPECT_EQ(parsed->GetText(), "\n    ");
}

TEST_F(QSXercesXMLTest, CountsHugeTreesWithoutRecursion)
{
    auto xml = QSXMLFactory::Get().NewXML();
    xml->CreateDocument("AV");
    for (int i = 0; i < 50000; ++i) {
        xml->AppendElement("Item");
        xml->MoveToParent();
    }
    // Without a MoveToParent each element goes inside the one before, giving a chain 20000 deep,
    // where a recursive count would need a stack frame for each level. With the 50000 siblings and
    // the root that makes 70001.
    for (int i = 0; i < 20000; ++i)
        xml->AppendElement("Deep");
    EXPECT_EQ(xml->CountElements(), 70001);
}

TEST_F(QSXercesXMLTest, CopiesShareOneTree)
{
    auto original = SmallTree();
    original->FindChild("B");
    auto copy = QSXMLFactory::Get().NewXMLCopy(*original);
    ASSERT_NE(copy, nullptr);
    // The copy must keep the tree alive once the original is gone. It also starts at the
    // original's cursor: B has 2 child elements, while the root has 3.
    original.reset();
    EXPECT_EQ(copy->CountChildElements(), 2);
    EXPECT_EQ(copy->CountElements(), 6);
}

TEST_F(QSXercesXMLTest, MalformedOrUnsafeInputIsRefused)
{
    struct Row {
        const char* name;
        std::string text;
    };
    // In the row of internal entities the text would grow tenfold at each step, from 10 characters
    // in a to 100, 1000 and finally 10000 in the element.
    const Row rows[] = {
        {"empty", ""},
        {"truncated", "<AV><A>1</A>"},
        {"mismatched tags", "<AV><A>1</B></AV>"},
        {"two roots", "<AV/><AV/>"},
        {"text only", "hello"},
        {"invalid character reference", "<AV>&#1;</AV>"},
        {"bad UTF-8", std::string("<AV>\xC3\x28</AV>")},
        {"internal entities",
         "<?xml version=\"1.0\"?><!DOCTYPE AV [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
         "<AV>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</AV>"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE AV [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><AV>&x;</AV>"},
        {"external document type", "<?xml version=\"1.0\"?><!DOCTYPE AV SYSTEM \"http://example.invalid/av.dtd\"><AV/>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.text);
        auto xml = QSXMLFactory::Get().NewXML();
        try {
            xml->Parse(memory);
            // Reached only when Parse returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "parsed";
        } catch (const QSXMLException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
            EXPECT_FALSE(e.GetDetail().empty());
        }
        // A refused input leaves no partial tree: the truncated row has a complete A before its
        // end, yet nothing is counted. Searching and reading text without a tree must still work
        // and find nothing.
        EXPECT_EQ(xml->CountElements(), 0);
        EXPECT_FALSE(xml->FindDescendant("AV"));
        EXPECT_EQ(xml->GetText(), "");
    }
}
