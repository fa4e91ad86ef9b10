// Tests of persistent objects made by class name, of stored sequences and of the core embedded references.
#include "QSCoreEmbeddedRef.h"
#include "QSDynamicStreamObject.h"
#include "QSStreamObjectVector.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <list>

using namespace streamtest;

namespace {

// Its binary body is one four-byte integer, which keeps the byte count in the stored form test
// easy to follow.
struct Circle : QSDynamicStreamObject {
    std::int32_t radius = 0;
    void ReadFromStream(QSIStream& s) override { ReadNamedInt(s, "Radius", radius); }
    void WriteToStream(QSOStream& s) const override { WriteNamedInt(s, "Radius", radius); }
};

struct Label : QSDynamicStreamObject {
    std::string text;
    void ReadFromStream(QSIStream& s) override { ReadNamedString(s, "Text", text); }
    void WriteToStream(QSOStream& s) const override { WriteNamedString(s, "Text", text); }
};

// Static storage keeps the addresses handed over in RegisterTestCreators valid for the whole run.
QSTypedStreamObjectCreator<Circle> CreatorTestCircle("TestCircle");
QSTypedStreamObjectCreator<Label> CreatorTestLabel("TestOldLabel");

// Runs before each parameterized test and again in the stored form test, so the same names are
// registered repeatedly, each time with the same creator.
void RegisterTestCreators()
{
    RegisterDynamicStreamObjectCreator("TestCircle", &CreatorTestCircle);
    // An older class name read through the creator of today's class.
    RegisterDynamicStreamObjectCreator("TestOldLabel", &CreatorTestLabel);
}

// Two dynamic objects with a plain value between and after them.
struct Drawing : QSStreamObject {
    // The objects to write are borrowed from the test, and both must be set before WriteToStream
    // dereferences them. The objects read back are owned here and stay null when no creator is
    // known for the stored name.
    const QSDynamicStreamObject* first = nullptr;
    const QSDynamicStreamObject* second = nullptr;
    std::unique_ptr<QSDynamicStreamObject> readFirst;
    std::unique_ptr<QSDynamicStreamObject> readSecond;
    std::int32_t between = 0;
    std::int32_t after = 0;
    void WriteToStream(QSOStream& s) const override
    {
        // The suffix becomes part of the element name in XML, as in DynamicObject_1, so
        // ReadFromStream has to ask for the same suffixes in the same order. Here "2" comes before
        // "1": the suffix is a label, not a position.
        WriteDynamicObject(s, *first, "2");
        WriteNamedInt(s, "Between", between);
        WriteDynamicObject(s, *second, "1");
        WriteNamedInt(s, "After", after);
    }
    void ReadFromStream(QSIStream& s) override
    {
        readFirst = ReadDynamicObject(s, "2");
        ReadNamedInt(s, "Between", between);
        readSecond = ReadDynamicObject(s, "1");
        // Reads correctly only if the stream has moved past the whole second object, even when
        // that object could not be made.
        ReadNamedInt(s, "After", after);
    }
};

// Every TEST_P of this fixture runs twice, since the instantiation below supplies both values of
// the bool.
class QSDynamicStreamObjectTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        StartXml();
        RegisterTestCreators();
    }

    // Writes and reads back in the binary form or, with the parameter, in XML.
    void RoundTrip(const QSStreamObject& written, QSStreamObject& read)
    {
        QSMemObject memory;
        if (GetParam()) {
            {
                // The inner block destroys the XML writer before the reader opens the same memory,
                // so the writer has nothing left to add once reading starts.
                QSXMLOStream out("AV", memory);
                out.WriteObject(written);
            }
            QSXMLIStream in(memory);
            in.ReadObject(read);
        } else {
            // The temporary stream is gone at the end of this statement, which gives the binary
            // form the same order: the writer ends, then the reader begins.
            QSOStream(memory).WriteObject(written);
            QSIStream in(memory);
            in.ReadObject(read);
        }
    }
};

} // namespace

// A stored object whose class name has no creator reads as null and not as an error. The values on
// both sides of it show that the reader stayed in step: 5 before it and 6 behind it.
TEST_P(QSDynamicStreamObjectTest, MakesObjectsByClassNameAndSkipsUnknownOnes)
{
    Circle circle;
    circle.SetTypeName("TestCircle");
    circle.radius = 12;
    Label unknown;
    unknown.SetTypeName("TestNoSuchClass");
    unknown.text = "lost";
    Drawing written;
    written.first = &circle;
    written.second = &unknown;
    written.between = 5;
    written.after = 6;

    Drawing read;
    RoundTrip(written, read);
    auto* madeCircle = dynamic_cast<Circle*>(read.readFirst.get());
    ASSERT_NE(madeCircle, nullptr);
    EXPECT_EQ(madeCircle->radius, 12);
    EXPECT_EQ(madeCircle->GetTypeName(), "TestCircle");
    EXPECT_EQ(read.readSecond, nullptr);
    EXPECT_EQ(read.between, 5);
    EXPECT_EQ(read.after, 6);
}

// The object made for "TestOldLabel" is a Label, yet it reports the name found in the stream, not
// one derived from its C++ class.
TEST_P(QSDynamicStreamObjectTest, OldClassNamesKeepTheirName)
{
    Label label;
    label.SetTypeName("TestOldLabel");
    label.text = "hello";
    // Needed only because Drawing dereferences both of its pointers when it writes.
    Circle circle;
    circle.SetTypeName("TestCircle");
    Drawing written;
    written.first = &label;
    written.second = &circle;
    Drawing read;
    RoundTrip(written, read);
    auto* made = dynamic_cast<Label*>(read.readFirst.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text, "hello");
    EXPECT_EQ(made->GetTypeName(), "TestOldLabel");
}

TEST_P(QSDynamicStreamObjectTest, SequencesRoundTrip)
{
    struct Holder : QSStreamObject {
        std::vector<QSRect> rects;
        std::vector<std::string> names;
        std::list<Inner> items;
        void WriteToStream(QSOStream& s) const override
        {
            WriteNamedObject(s, "Rects", QSStreamObjectVector<QSRect>(rects));
            WriteNamedObject(s, "Names", QSStreamObjectVector<std::string>(names));
            WriteNamedObject(s, "Items", QSStreamObjectList<Inner>(items));
        }
        void ReadFromStream(QSIStream& s) override
        {
            // The wrapper works on the member vector itself: reading into it must fill rects,
            // since the test looks at nothing else. Reading changes the wrapper, so it is a named
            // variable here, where writing can do with a temporary.
            QSStreamObjectVector<QSRect> rectVector(rects);
            ReadNamedObject(s, "Rects", rectVector);
            QSStreamObjectVector<std::string> nameVector(names);
            ReadNamedObject(s, "Names", nameVector);
            QSStreamObjectList<Inner> itemList(items);
            ReadNamedObject(s, "Items", itemList);
        }
    };
    Holder written;
    written.rects = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Only the second item gets x = 9, so finding 9 at the back after reading shows that the order
    // is kept as well as the count.
    written.items.resize(2);
    written.items.back().x = 9;
    Holder read;
    // The stored names are empty, so an empty result shows that the wrapper replaces old contents.
    // QSIStream::ReadStringVector behaves differently and appends to what is there.
    read.names = {"stale"};
    RoundTrip(written, read);
    EXPECT_EQ(read.rects, written.rects);
    EXPECT_TRUE(read.names.empty());
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items.back().x, 9);
}

TEST_P(QSDynamicStreamObjectTest, EmbeddedReferencesKeepTypeAndData)
{
    struct Refs : QSStreamObject {
        QSCoreEmbeddedRef picture{kCorePictureEmbed};
        QSCoreStringEmbeddedRef date{"12/5", kCoreDateEmbed};
        void WriteToStream(QSOStream& s) const override
        {
            WriteNamedObject(s, "Picture", picture);
            WriteNamedObject(s, "Date", date);
        }
        void ReadFromStream(QSIStream& s) override
        {
            ReadNamedObject(s, "Picture", picture);
            ReadNamedObject(s, "Date", date);
        }
    };
    Refs written;
    Refs read;
    // A new Refs already holds the values expected below, so the target is first given other types
    // and other data. Without this a reader that did nothing would pass.
    read.picture = QSCoreEmbeddedRef(kCoreNoEmbed);
    read.date = QSCoreStringEmbeddedRef("", kCoreStringEmbed);
    RoundTrip(written, read);
    EXPECT_EQ(read.picture.GetType(), "Core Picture Embed");
    EXPECT_EQ(read.date.GetType(), "Core Date Embed");
    EXPECT_EQ(read.date.GetData(), "12/5");
}

// The last argument makes the test names end in Xml or Binary, where gtest would otherwise number
// them.
INSTANTIATE_TEST_SUITE_P(BinaryAndXml, QSDynamicStreamObjectTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xml" : "Binary"; });

// A round trip cannot notice a change made to the writer and the reader alike, so this test
// compares the stored bytes and the XML text with fixed values.
TEST(QSDynamicStreamObject, StoredFormsAreFixed)
{
    StartXml();
    RegisterTestCreators();
    Circle circle;
    circle.SetTypeName("TestCircle");
    circle.radius = 3;
    struct One : QSStreamObject {
        const Circle* circle;
        void WriteToStream(QSOStream& s) const override { WriteDynamicObject(s, *circle, "1"); }
        void ReadFromStream(QSIStream&) override {}
    } one;
    one.circle = &circle;

    QSMemObject binary;
    {
        QSOStream out(binary);
        // Calling WriteToStream directly leaves out the length that WriteObject would put in
        // front, so the bytes are those of the dynamic object alone.
        one.WriteToStream(out);
    }
    // The length 18 covers all that follows it: 4 bytes for the length of the name, 10 for
    // "TestCircle" and 4 for the radius. The suffix "1" leaves no trace in the binary form.
    EXPECT_EQ(Contents(binary), Bytes({0, 0, 0, 18, 0, 0, 0, 10}) + "TestCircle" + Bytes({0, 0, 0, 3}));

    QSMemObject xml;
    {
        QSXMLOStream out("AV", xml);
        out.WriteObject(one);
    }
    // In XML the suffix is part of the element name and the class name is a Type element ahead of
    // the object's own fields. The indentation belongs to the expected text.
    EXPECT_NE(Contents(xml).find("  <DynamicObject_1>\n    <Type>TestCircle</Type>\n    <Radius>3</Radius>\n"
                                 "  </DynamicObject_1>\n"),
              std::string::npos)
        << Contents(xml);
}

TEST(QSStreamObjectVector, StoredCountsMustFitTheBytes)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The first word is the object length and the second the count. The first row claims
    // 0x10000000 rects with four bytes left. The last has 20 bytes: 4 for the count 2 and 16 for a
    // single rect, where two need 32. A check that allowed one byte per item would let that row
    // through.
    const Row rows[] = {
        {"count beyond the stream", Bytes({0, 0, 0, 8, 0x10, 0, 0, 0, 0, 0, 0, 0})},
        {"negative count", Bytes({0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"rects need sixteen bytes each", Bytes({0, 0, 0, 20, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.bytes);
        QSIStream in(memory);
        std::vector<QSRect> rects;
        QSStreamObjectVector<QSRect> vector(rects);
        ExpectCorrupted([&] { in.ReadObject(vector); });
    }
}
