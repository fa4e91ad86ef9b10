// Damaged and hostile XML images of persistent objects: every read either succeeds or fails with "Corrupted file".
#include "MutationSweep.h"
#include "QSStreamObjectVector.h"
#include "QSXMLIStream.h"
#include "StreamSamples.h"
#include "XmlReadingAsParsed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <string>
#include <vector>

using namespace streamtest;

namespace {

// Feeds well-formed, damaged and hostile XML texts to the XML input stream and checks that each
// reading gives the expected object or is refused as corrupted. SetUp starts XML and registers the
// shape class, so a stored dynamic object can be made again. The tests put a text into a memory
// object, open a stream on it and read an object from it. ExpectReadAsParsedAsWhole repeats the
// reading with the text arriving in pieces and compares the outcome with that of the whole tree.
// One test instead uses a global maximum to watch how many elements the tree holds during reading.
class QSXMLIStreamRobustness : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartXml();
        RegisterShape();
    }
};

// Parses and reads the sample class from the text; any exception other than
// the streams' "Corrupted file" is a failure.
void ParseAndReadSample(const std::string& name, const std::string& text)
{
    // Takes a name and a text, as ForEachMutation hands them over, so it can serve as the callback
    // directly. Opening the stream is inside the lambda too, because a damaged text may be refused
    // there as well as during the read.
    testsupport::ExpectReadsOrCorrupted(name, [&] {
        QSMemObject memory;
        Fill(memory, text);
        QSXMLIStream in(memory);
        // The count itself is not checked here; the call only has to get through a damaged
        // document like the read does.
        in.CountElements();
        Everything read(MakeSample(false));
        in.ReadObject(read);
    });
}

// The sample read from the document, written again: what a reading learnt of it.
std::string ReadSample(QSIStream& in)
{
    // Both readings that get compared start from the same filled sample, so a difference in the
    // printed text can only come from the reading.
    Everything read(MakeSample(false));
    in.ReadObject(read);
    // A dynamic object the document leaves out, or whose class nobody made, is read as none.
    std::string missing;
    // The two pointers are noted in this fixed order behind the printed document. A reading that
    // found neither ends in " none none".
    for (auto* object : {&read.shape, &read.unknown}) {
        if (!*object) {
            // A Shape is put in so the printing below has an object in both places. The note is
            // what keeps it apart from a Shape that was really read.
            missing += " none";
            *object = std::make_unique<Shape>();
        } else {
            missing += " " + (*object)->GetTypeName();
        }
    }
    return WriteXmlDocument("Script", read) + missing;
}

// A document read as it is parsed, in pieces of one byte, of a few and of many, reads as it does
// parsed whole, or is refused alike.
void ExpectReadAsParsedAsWhole(const std::string& name, const std::string& text)
{
    SCOPED_TRACE(name);
    // Piece size 0 stands for parsing the whole text first; its outcome is what the other sizes
    // are measured against.
    const std::string whole = xmltest::ReadingOutcome(text, 0, ReadSample);
    // One byte at a time splits every tag, reference and multi-byte character, 7 splits them at
    // shifting places, and 4096 leaves a short document in one piece.
    for (const std::size_t piece : {1, 7, 4096})
        EXPECT_EQ(xmltest::ReadingOutcome(text, piece, ReadSample), whole) << "in pieces of " << piece;
}

// Nested("a", 2, "x") gives <a><a>x</a></a>. It is built with loops, so a depth of 20000 costs the
// test itself no stack.
std::string Nested(const std::string& name, int depth, const std::string& inside = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<" + name + ">";
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += "</" + name + ">";
    return text;
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// Items are found by the number in their name, whatever their stored order, and the count may
// stand before or after them. Sequences of 3000 also make a slow search by name noticeable.
TEST_F(QSXMLIStreamRobustness, LongSequencesReadInAnyOrder)
{
    constexpr int kItems = 3000;
    std::vector<std::string> items, strings;
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        // Object names count from 1 and string names from 0. For i = 1 this gives
        // <Object_1>3</Object_1> and <String0>s0</String0>. The factor 3 keeps a value from being
        // mistaken for its index.
        items.push_back("<Object_" + n + ">" + std::to_string(i * 3) + "</Object_" + n + ">");
        const std::string s = std::to_string(i - 1);
        strings.push_back("<String" + s + ">s" + s + "</String" + s + ">");
    }
    auto join = [](auto first, auto last) {
        std::string out;
        for (; first != last; ++first)
            out += *first;
        return out;
    };
    const std::string forward = join(items.begin(), items.end());
    const std::string backward = join(items.rbegin(), items.rend());
    // The stray element stands after item 1500, where it must neither end the sequence nor take up
    // an index.
    const std::string withStray =
        join(items.begin(), items.begin() + kItems / 2) + "<Stray/>" + join(items.begin() + kItems / 2, items.end());
    const std::string backwardStrings = join(strings.rbegin(), strings.rend());
    struct Row {
        const char* name;
        std::string items;
    };
    const Row rows[] = {
        {"in order", forward},
        {"in reverse order", backward},
        {"in reverse order after the count", backward},
        {"with a stray element between", withStray},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string count = "<VectorSize>" + std::to_string(kItems) + "</VectorSize>";
        // The exact row name selects the layout: only "in reverse order" puts the count behind the
        // items. Renaming that row would make it a copy of the one after it.
        const bool countFirst = std::string(r.name) != "in reverse order";
        QSMemObject memory;
        Fill(memory, "<Script><Numbers>" + (countFirst ? count + r.items : r.items + count) + "</Numbers><Strings><Size>" +
                         std::to_string(kItems) + "</Size>" + backwardStrings + "</Strings></Script>");
        // This compares the ways of reading with each other only. A mistake common to both would
        // pass here, so the values are checked separately below.
        ExpectReadAsParsedAsWhole(r.name, Contents(memory));
        QSXMLIStream in(memory);
        Everything read(MakeSample(false));
        in.ReadObject(read);
        // These sizes are asserted, not just expected, because the loop below indexes both vectors
        // up to kItems.
        ASSERT_EQ(read.numbers.size(), static_cast<std::size_t>(kItems));
        ASSERT_EQ(read.strings.size(), static_cast<std::size_t>(kItems));
        for (int i = 0; i < kItems; ++i) {
            ASSERT_EQ(read.numbers[i], (i + 1) * 3) << i;
            ASSERT_EQ(read.strings[i], "s" + std::to_string(i)) << i;
        }
    }
}

// The most elements the tree held while an item was read.
std::int32_t gMostHeld = 0;

// An item that notes how many elements the tree holds while it is read.
struct Watched : QSStreamObject {
    std::int32_t x = 0;
    void ReadFromStream(QSIStream& stream) override
    {
        // X has to be read before the test below, which decides by its value whether to count.
        ReadNamedInt(stream, "X", x);
        // Counted now and then: a whole tree takes long to count.
        if (x % 500 == 0)
            gMostHeld = std::max(gMostHeld, dynamic_cast<QSXMLIStream&>(stream).CountElements());
    }
    void WriteToStream(QSOStream&) const override {}
};

// Two long sequences, one after the other.
struct TwoSequences : QSStreamObject {
    std::vector<Watched> first, second;
    void ReadFromStream(QSIStream& stream) override
    {
        // The wrapper reads into the vector it was given, so the items are in the member once
        // ReadNamedObject returns.
        QSStreamObjectVector<Watched> firstImage(first);
        ReadNamedObject(stream, "First", firstImage);
        QSStreamObjectVector<Watched> secondImage(second);
        ReadNamedObject(stream, "Second", secondImage);
    }
    void WriteToStream(QSOStream&) const override {}
};

// Read as it is parsed, a long sequence holds no more than the item being read in the tree,
// with elements beside it of names it does not read, before and after its count, among its
// items and inside them; nor does a long sequence read before it. Read whole, it holds them all.
TEST_F(QSXMLIStreamRobustness, ReadAsParsedTheTreeHoldsLittleMoreThanWhatIsRead)
{
    constexpr int kItems = 20000;
    std::string items;
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        // Each item carries a stray inside it, and every hundredth has another behind it: item 100
        // is <Object_100><X>100</X><Stray/></Object_100><Stray/>.
        items += "<Object_" + n + "><X>" + n + "</X><Stray/></Object_" + n + ">" + (i % 100 ? "" : "<Stray/>");
    }
    const std::string count = "<VectorSize>" + std::to_string(kItems) + "</VectorSize>";
    const std::string text =
        "<Script><First>" + count + items + "</First><Stray/><Second><Stray/>" + count + items + "</Second></Script>";
    for (const bool asParsed : {true, false}) {
        SCOPED_TRACE(asParsed ? "read as parsed" : "read whole");
        // The maximum is global and only grows, so each pass must start it afresh or it would
        // inherit the figure of the pass before.
        gMostHeld = 0;
        QSMemObject memory;
        Fill(memory, text);
        std::unique_ptr<QSXMLIStream> in =
            asParsed ? std::make_unique<QSXMLIStream>(xmltest::PiecesOf(text, 64 * 1024), QSXML::ParseProgress(),
                                                      QSXML::ElementWatch())
                     : std::make_unique<QSXMLIStream>(memory);
        TwoSequences read;
        in->ReadObject(read);
        in->EndReading();
        ASSERT_EQ(read.first.size(), static_cast<std::size_t>(kItems));
        ASSERT_EQ(read.second.size(), static_cast<std::size_t>(kItems));
        // The last X shows that the second sequence was read to its end with its own items, not
        // merely sized by its count.
        EXPECT_EQ(read.second.back().x, kItems);
        // Each item is three elements, so two sequences of 20000 make at least 120000, well above
        // the 80000 asked for in the whole tree. Read as parsed, 20 leaves room for the item, its
        // parents and a few neighbours.
        if (asParsed)
            EXPECT_LT(gMostHeld, 20);
        else
            EXPECT_GT(gMostHeld, 4 * kItems);
    }
}

TEST_F(QSXMLIStreamRobustness, SampleReadsBackWhole)
{
    const Everything sample = MakeSample(false);
    QSMemObject memory;
    Fill(memory, WriteXmlDocument("Script", sample));
    QSXMLIStream in(memory);
    // Reads into a default object rather than a sample, so the equalities below cannot come from
    // sample values left in place.
    Everything read;
    read.withBlock = false;
    in.ReadObject(read);
    EXPECT_EQ(read.bytes, sample.bytes);
    EXPECT_EQ(read.strings, sample.strings);
    EXPECT_EQ(read.byteStrings, sample.byteStrings);
    EXPECT_EQ(read.names, sample.names);
    EXPECT_EQ(read.numbers, sample.numbers);
    // Stops the test before the next line would follow a null pointer. The static_cast there is
    // unchecked and relies on the stored type having been registered as Shape.
    ASSERT_TRUE(read.shape);
    EXPECT_EQ(static_cast<Shape&>(*read.shape).sides, 3);
}

TEST_F(QSXMLIStreamRobustness, TruncationsAndByteChangesReadOrAreCorrupted)
{
    const std::string sample = WriteXmlDocument("Script", MakeSample(false));
    // A mutated text may still be good XML, for instance with one letter changed inside a value,
    // which is why the callback accepts a successful read too.
    testsupport::ForEachMutation(sample, ParseAndReadSample, 1500);
}

// Several rows pin down which counts are accepted. A count may equal the number of elements in the
// sequence, its own element included: VectorSize 2 beside one object is read, while Size 3 beside
// one string is refused. A count below the items stored beside it is refused as well, as with 1
// over two objects. Unknown elements do not count as left-out items, and a negative count is
// refused.
TEST_F(QSXMLIStreamRobustness, HostileDocuments)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Row {
        const char* name;
        std::string text;
        // True expects "Corrupted file"; false demands that the read throws nothing at all.
        bool corrupted;
    };
    // In the expansion bomb a is 10 characters and each further entity repeats the one before ten
    // times, so f stands for a million and the text for ten million. Declaring or using entities
    // is refused even when tiny, as the "internal entity" row shows. Among the numbers, 4294967296
    // is 2^32 and refused, while -2147483648 is the lowest 32-bit value and read.
    const Row rows[] = {
        {"empty input", "", true},
        {"only a declaration", head, true},
        {"not XML", "Fade in.", true},
        {"unclosed root", "<Script><I>1</I>", true},
        {"mismatched end tag", "<Script></Tpircs>", true},
        {"two roots", "<Script/><Script/>", true},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-nonesuch\"?><Script/>", true},
        {"bytes that are not UTF-8", "<Script><Text>\xFF\xFE\x80</Text></Script>", true},
        {"NUL inside text", std::string("<Script><Text>a") + '\0' + "b</Text></Script>", true},
        {"undefined entity", "<Script><Text>&nope;</Text></Script>", true},
        {"character reference out of range", "<Script><Text>&#x110000;</Text></Script>", true},
        {"character reference to a control", "<Script><Text>&#1;</Text></Script>", true},
        {"internal entity", head + "<!DOCTYPE Script [<!ENTITY a \"aaaa\">]><Script><Text>&a;</Text></Script>", true},
        {"entity expansion bomb",
         head + "<!DOCTYPE Script [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                "<Script><Text>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</Text></Script>",
         true},
        {"external entity", head + "<!DOCTYPE Script [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Script><Text>&x;</Text></Script>",
         true},
        {"external document type", head + "<!DOCTYPE Script SYSTEM \"http://127.0.0.1:9/none.dtd\"><Script/>", true},
        {"elements 20000 deep at the root", "<Script>" + Nested("a", 20000) + "</Script>", false},
        {"elements 20000 deep inside a read member", "<Script><Outer>" + Nested("Inner", 20000) + "</Outer></Script>",
         false},
        {"elements 20000 deep named like the members", "<Script>" + Nested("Text", 20000, "deep") + "</Script>",
         false},
        {"attribute of a million digits", "<Script><Range Start=\"" + std::string(1000000, '9') + "\" End=\"1\"/></Script>",
         true},
        {"attribute of a million letters", "<Script><Range Start=\"" + std::string(1000000, 'x') + "\"/></Script>",
         false},
        {"text of a million characters", "<Script><Text>" + std::string(1000000, 'x') + "</Text></Script>", false},
        {"number beyond 32 bits", "<Script><I>4294967296</I></Script>", true},
        {"smallest 32-bit number", "<Script><I>-2147483648</I></Script>", false},
        {"string count of 2^31-1", "<Script><Strings><Size>2147483647</Size></Strings></Script>", true},
        {"string count of -1", "<Script><Strings><Size>-1</Size></Strings></Script>", true},
        {"string count beyond its siblings",
         "<Script><Strings><Size>3</Size><String0>a</String0></Strings></Script>", true},
        {"string count with its strings elsewhere",
         "<Script><Strings><Size>2</Size><x/><y/></Strings></Script>", false},
        // Each absent name was looked for among every sibling: minutes of work for a file of a few hundred KB.
        {"20000 strings counted, none of them named",
         "<Script><Strings><Size>20000</Size>" + Repeated("<x/>", 19999) + "</Strings></Script>", false},
        {"20000 objects counted, none of them named",
         "<Script><Numbers><VectorSize>20000</VectorSize>" + Repeated("<x/>", 19999) + "</Numbers></Script>", false},
        {"object count of a billion", "<Script><Inners><VectorSize>1000000000</VectorSize></Inners></Script>", true},
        // A count that leaves out items stored beside it disagrees with what the file holds.
        {"object count below its objects",
         "<Script><Numbers><VectorSize>1</VectorSize><Object_1>1</Object_1><Object_2>2</Object_2></Numbers></Script>", true},
        {"objects and no count", "<Script><Numbers><Object_1>1</Object_1></Numbers></Script>", true},
        {"list count of 19 over 2000 items",
         "<Script><Names><Size>19</Size>" + Repeated("<ListItem_1>n</ListItem_1>", 2000) + "</Names></Script>", true},
        {"object count one above its objects",
         "<Script><Numbers><VectorSize>2</VectorSize><Object_1>1</Object_1></Numbers></Script>", false},
        {"object count with strays beside its objects",
         "<Script><Numbers><VectorSize>1</VectorSize><x/><Object_1>1</Object_1><y/></Numbers></Script>", false},
        {"object count of -3", "<Script><Names><Size>-3</Size></Names></Script>", true},
        {"unknown elements after an empty sequence's count",
         "<Script><Numbers><VectorSize>0</VectorSize>" + Repeated("<x/><y a=\"1\"/>", 3000) + "</Numbers><I>5</I></Script>", false},
        {"unknown elements among a sequence's items",
         "<Script><Numbers><VectorSize>2</VectorSize><Object_1>1</Object_1>" + Repeated("<x><z/></x>", 3000) +
             "<Object_2>2</Object_2>" + Repeated("<x/>", 3000) + "</Numbers><I>5</I></Script>",
         false},
        {"hex of odd length", "<Script><Bytes Encoding=\"hex\">ABC</Bytes></Script>", true},
        {"hex with a letter beyond F", "<Script><Bytes Encoding=\"hex\">0G</Bytes></Script>", true},
        {"dynamic type without a creator",
         "<Script><DynamicObject_Shape><Type>Nobody</Type><Sides>9</Sides></DynamicObject_Shape></Script>", false},
        {"dynamic type name of a million characters",
         "<Script><DynamicObject_Shape><Type>" + std::string(1000000, 'T') + "</Type></DynamicObject_Shape></Script>",
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.text);
        // Opening, counting and reading share one lambda, since a refusal may come from any of
        // these steps.
        auto read = [&] {
            QSXMLIStream in(memory);
            // Reached only when the stream opened, and a document that opened has at least its
            // root.
            EXPECT_GT(in.CountElements(), 0);
            Everything object(MakeSample(false));
            in.ReadObject(object);
        };
        if (r.corrupted)
            ExpectCorrupted(read);
        else
            EXPECT_NO_THROW(read());
        // Refused rows are compared as well: reading in pieces must end in the same refusal, not
        // just in some failure.
        ExpectReadAsParsedAsWhole(r.name, r.text);
    }
}

// Read as it is parsed, a document gives every value it gives parsed whole, in any order, and a
// damaged one the same refusal, wherever the damage lies.
TEST_F(QSXMLIStreamRobustness, ReadAsParsedItReadsWhatTheWholeTreeRead)
{
    const std::string sample = WriteXmlDocument("Script", MakeSample(false));
    // The undamaged text goes first, so a difference in plain reading shows under its own name
    // before the mutations start.
    ExpectReadAsParsedAsWhole("the sample", sample);
    testsupport::ForEachMutation(sample, ExpectReadAsParsedAsWhole, 1500);
}
