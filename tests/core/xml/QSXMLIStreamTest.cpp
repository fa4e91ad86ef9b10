// Tests of the XML input stream: finding members by name, converting texts, and refusing bad documents.
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QSStreamObjectVector.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace streamtest;

namespace {

// Checks the rules by which the XML input stream finds members, converts their texts and refuses
// bad documents. Small stream objects declare what to read, mostly with defaults chosen so that an
// untouched member can be told from one that was read as zero or empty. Load puts a text into a
// memory object, reads one of them from it and returns it for checking. The last test drives the
// stream directly and counts its progress messages through an observer.
class QSXMLIStreamTest : public ::testing::Test {
protected:
    void SetUp() override { StartXml(); }

    // The object passed in supplies the starting values, and members the text leaves out come back
    // with them unchanged. Without an argument a default-made T is used.
    template <class T>
    T Load(const std::string& text, T object = T())
    {
        QSMemObject memory;
        Fill(memory, text);
        QSXMLIStream in(memory);
        in.ReadObject(object);
        return object;
    }
    // Gives every T the same signature, without a result, so that pointers to these loaders fit
    // into one table. Load itself returns a different type for each T.
    template <class T>
    void LoadAs(const std::string& text)
    {
        Load<T>(text);
    }
};

// Reads its members in the opposite order from Outer.
struct Reversed : Outer {
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "B", b);
        ReadNamedObject(stream, "Inner", inner);
        ReadNamedInt(stream, "A", a);
    }
};

// The defaults keep three outcomes apart: 5 or 9 means the member was absent, 0 or -1 that it was
// present without a usable value, anything else that it was converted.
struct Numbers : QSStreamObject {
    std::int32_t i = 5;
    std::int16_t h = 5;
    bool flag = true;
    char c = 'k';
    QSRect rect{9, 9, 9, 9};
    QSGenericRange<int> range{9, 9};
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "I", i);
        ReadNamedInt16(stream, "H", h);
        ReadNamedBool(stream, "Flag", flag);
        ReadNamedChar(stream, "C", c);
        ReadNamedRect(stream, "Rect", rect);
        ReadNamedRange(stream, "Range", range);
    }
    void WriteToStream(QSOStream&) const override {}
};

struct Strings : QSStreamObject {
    // Starts with an entry so that a read which appends instead of replacing is noticed.
    std::vector<std::string> strings = {"old"};
    std::int32_t after = 0;
    void ReadFromStream(QSIStream& stream) override
    {
        stream.BeginNamedItem("Strings");
        stream.ReadStringVector(strings);
        // Leaves the Strings element again; without this After would be looked for inside it
        // rather than beside it.
        stream.EndNamedItem();
        ReadNamedInt(stream, "After", after);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        stream.BeginNamedItem("Strings");
        stream.WriteStringVector(strings);
        stream.EndNamedItem();
        WriteNamedInt(stream, "After", after);
    }
};

struct Items : QSStreamObject {
    std::vector<Inner> items;
    // Starts non-empty, so a stored count of 0 has to clear it.
    std::vector<int> numbers = {1};
    void ReadFromStream(QSIStream& stream) override
    {
        QSStreamObjectVector<Inner> vector(items);
        ReadNamedObject(stream, "Items", vector);
        QSStreamObjectVector<int> numberVector(numbers);
        ReadNamedObject(stream, "Numbers", numberVector);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedObject(stream, "Items", QSStreamObjectVector<Inner>(items));
        WriteNamedObject(stream, "Numbers", QSStreamObjectVector<int>(numbers));
    }
};

struct ByteHolder : QSStreamObject {
    // Tells bytes that were not read, which leave this text, from bytes read as empty.
    std::string bytes = "default";
    void ReadFromStream(QSIStream& stream) override { ReadNamedByteString(stream, "Bytes", bytes); }
    void WriteToStream(QSOStream&) const override {}
};

// Observes from construction to destruction and counts the progress messages posted in that time.
// The center is given a pointer to this object, so the destructor has to take it out again.
class ProgressCounter : public QSObserver {
public:
    ProgressCounter() { QSNotificationCenter::GetCenter().AddObserver(this, "Increment Progress", nullptr); }
    ~ProgressCounter() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& n) override
    {
        auto* message = dynamic_cast<QSProgressMessages::QSIncrementProgressMessage*>(n.message);
        // On a message of another class the assertion returns from Notify, so the null pointer is
        // not followed and the post is not counted.
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetAmount(), 25);
        EXPECT_EQ(n.sender, nullptr);
        ++posts;
    }
    int posts = 0;
};

} // namespace

TEST_F(QSXMLIStreamTest, FindsMembersInAnyOrderAndOnlyAtTheirOwnLevel)
{
    // The members are stored in the opposite order from the one Outer reads them in, at both
    // levels.
    const std::string stored = "<AV><B>3</B><Inner><S>s</S><X>2</X></Inner><A>1</A></AV>";
    {
        SCOPED_TRACE("stored in another order");
        const Outer o = Load<Outer>(stored);
        EXPECT_EQ(o.a, 1);
        EXPECT_EQ(o.inner.x, 2);
        EXPECT_EQ(o.inner.s, "s");
        EXPECT_EQ(o.b, 3);
    }
    {
        SCOPED_TRACE("read in another order");
        const Reversed o = Load<Reversed>("<AV><A>1</A><Inner><X>2</X></Inner><B>3</B></AV>");
        EXPECT_EQ(o.a, 1);
        EXPECT_EQ(o.inner.x, 2);
        EXPECT_EQ(o.b, 3);
    }
    {
        SCOPED_TRACE("a missing member is not taken from a nested object");
        Outer defaults;
        defaults.a = -1;
        defaults.b = -2;
        // The nested object holds an A of 8 and a B of 9. Getting -1 and -2 back shows that the
        // search did not go down into it.
        const Outer o = Load<Outer>("<AV><Inner><A>8</A><X>2</X><B>9</B></Inner></AV>", defaults);
        EXPECT_EQ(o.a, -1);
        EXPECT_EQ(o.inner.x, 2);
        EXPECT_EQ(o.b, -2);
    }
    {
        SCOPED_TRACE("a missing member does not hide the next one");
        // Inner is looked for between A and B and not found; the failed search must leave the
        // stream where B can still be found.
        const Outer o = Load<Outer>("<AV><A>1</A><B>3</B></AV>");
        EXPECT_EQ(o.inner.x, 0);
        EXPECT_EQ(o.b, 3);
    }
}

TEST_F(QSXMLIStreamTest, ConvertsTextsAndAttributes)
{
    struct Row {
        const char* name;
        std::string body;
        std::function<void(const Numbers&)> check;
    };
    // Numbers take leading white space, a sign and digits and stop at the first other character: "
    // -12abc" gives -12 and "abc" gives 0. For the int16, 65537 is 0x10001, whose low 16 bits are
    // 1. Only the lower-case word counts as true, so "True" turns the default true into false. A
    // missing or unreadable attribute becomes -1, but only if the element itself is there.
    const Row rows[] = {
        {"number", "<I>42</I>", [](const Numbers& n) { EXPECT_EQ(n.i, 42); }},
        {"digits then letters", "<I> -12abc</I>", [](const Numbers& n) { EXPECT_EQ(n.i, -12); }},
        {"no digits", "<I>abc</I>", [](const Numbers& n) { EXPECT_EQ(n.i, 0); }},
        {"empty number", "<I/>", [](const Numbers& n) { EXPECT_EQ(n.i, 0); }},
        {"int16 cut to 16 bits", "<H>65537</H>", [](const Numbers& n) { EXPECT_EQ(n.h, 1); }},
        {"bool in other case", "<Flag>True</Flag>", [](const Numbers& n) { EXPECT_FALSE(n.flag); }},
        {"char from the first character", "<C>xyz</C>", [](const Numbers& n) { EXPECT_EQ(n.c, 'x'); }},
        {"empty char keeps its value", "<C/>", [](const Numbers& n) { EXPECT_EQ(n.c, 'k'); }},
        {"rect without attributes", "<Rect/>", [](const Numbers& n) { EXPECT_EQ(n.rect, QSRect(-1, -1, -1, -1)); }},
        {"range with one bad attribute", "<Range Start=\"4\" End=\"x\"/>",
         [](const Numbers& n) { EXPECT_EQ(n.range, QSGenericRange<int>(4, -1)); }},
        {"absent members keep their defaults", "",
         [](const Numbers& n) { EXPECT_EQ(n.i, 5); EXPECT_EQ(n.rect, QSRect(9, 9, 9, 9)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // An empty body leaves a root without children, which is how the row of absent members
        // gets its document.
        r.check(Load<Numbers>("<AV>" + r.body + "</AV>"));
    }
}

TEST_F(QSXMLIStreamTest, SequencesRoundTripAndToleratesMissingItems)
{
    {
        SCOPED_TRACE("string vector");
        Strings strings;
        // The empty string in the middle must keep its place; dropping it would move "three" up by
        // one.
        strings.strings = {"one", "", "three"};
        strings.after = 4;
        QSMemObject memory;
        {
            // The block ends the stream's life, which stores the document, before Contents looks
            // at it.
            QSXMLOStream out("AV", memory);
            out.WriteObject(strings);
        }
        EXPECT_NE(Contents(memory).find("<Size>3</Size>"), std::string::npos);
        EXPECT_NE(Contents(memory).find("<String0>one</String0>"), std::string::npos);
        const Strings loaded = Load<Strings>(Contents(memory));
        EXPECT_EQ(loaded.strings, strings.strings);
        EXPECT_EQ(loaded.after, 4);
    }
    {
        SCOPED_TRACE("object and int vectors, the second item missing");
        // The count is 3 but Object_2 is missing. The third object still lands at index 2, because
        // its name gives the place, and index 1 keeps a default Inner with x at 0.
        const Items loaded = Load<Items>(
            "<AV><Items><VectorSize>3</VectorSize><Object_1><X>1</X></Object_1>"
            "<Object_3><X>3</X></Object_3></Items><Numbers><VectorSize>0</VectorSize></Numbers></AV>");
        ASSERT_EQ(loaded.items.size(), 3u);
        EXPECT_EQ(loaded.items[0].x, 1);
        EXPECT_EQ(loaded.items[1].x, 0);
        EXPECT_EQ(loaded.items[2].x, 3);
        EXPECT_TRUE(loaded.numbers.empty());
    }
}

TEST_F(QSXMLIStreamTest, BadDocumentsFailAsCorruptedFile)
{
    struct Row {
        const char* name;
        std::string text;
        void (QSXMLIStreamTest::*load)(const std::string&);
    };
    // The pointers are taken once here so that each row can name its loader in a word.
    const auto items = &QSXMLIStreamTest::LoadAs<Items>;
    const auto strings = &QSXMLIStreamTest::LoadAs<Strings>;
    const auto bytes = &QSXMLIStreamTest::LoadAs<ByteHolder>;
    // The huge counts must be refused against the few elements actually stored. 99999999999 does
    // not fit into 32 bits and has to be refused, not cut to some smaller count that might pass.
    const Row rows[] = {
        {"not XML", "not xml at all", items},
        {"truncated", "<AV><Items><VectorSize>1</VectorSize>", items},
        {"document type with entities",
         "<!DOCTYPE AV [<!ENTITY a \"x\">]><AV><Items><VectorSize>&a;</VectorSize></Items></AV>", items},
        {"huge vector count", "<AV><Items><VectorSize>2000000000</VectorSize></Items></AV>", items},
        {"negative vector count", "<AV><Items><VectorSize>-3</VectorSize></Items></AV>", items},
        {"count overflowing 32 bits", "<AV><Items><VectorSize>99999999999</VectorSize></Items></AV>", items},
        {"huge string vector count", "<AV><Strings><Size>100000000</Size><String0>a</String0></Strings></AV>",
         strings},
        {"bytes not hexadecimal", "<AV><Bytes Encoding=\"hex\">zz</Bytes></AV>", bytes},
        {"bytes of odd length", "<AV><Bytes Encoding=\"hex\">ABC</Bytes></AV>", bytes},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The load runs inside ExpectCorrupted, which needs to see the exception; the row's
        // pointer is called on this fixture.
        ExpectCorrupted([&] { (this->*r.load)(r.text); });
    }
}

TEST_F(QSXMLIStreamTest, BytesWithoutTheirMarkerKeepTheDefault)
{
    // Without the Encoding attribute the digits are not taken, not even as plain text. With it, 41
    // 42 43 are the codes of "ABC", and an empty element replaces the default with no bytes.
    EXPECT_EQ(Load<ByteHolder>("<AV><Bytes>414243</Bytes></AV>").bytes, "default");
    EXPECT_EQ(Load<ByteHolder>("<AV><Bytes Encoding=\"hex\">414243</Bytes></AV>").bytes, "ABC");
    EXPECT_EQ(Load<ByteHolder>("<AV><Bytes Encoding=\"hex\"/></AV>").bytes, "");
}

TEST_F(QSXMLIStreamTest, EveryTwentyFifthNamedItemAdvancesTheProgress)
{
    std::string body;
    for (int i = 0; i < 50; ++i)
        body += "<N" + std::to_string(i) + "/>";
    QSMemObject memory;
    Fill(memory, "<AV>" + body + "</AV>");
    QSXMLIStream in(memory);
    // The 50 items and their root.
    EXPECT_EQ(in.CountElements(), 51);
    // Made after the stream, so that messages posted while the document was parsed would not be
    // counted.
    ProgressCounter counter;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "N" + std::to_string(i);
        // Each item must be closed before the next is looked for, since they are siblings and a
        // search stays at its own level.
        ASSERT_TRUE(in.BeginNamedItem(name));
        in.EndNamedItem();
    }
    // 50 named items make two steps of 25, each announced by one message with that amount.
    EXPECT_EQ(counter.posts, 2);
}
