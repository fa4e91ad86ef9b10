// Tests of the XML output stream: the stored document text and what survives a round trip.
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"
#include "StreamSamples.h"
#include "StreamTestSupport.h"
#include "XmlTreeOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace streamtest;

namespace {

// Checks what the XML output stream stores and what of it can be read back. Objects write
// themselves through Store, which returns the document text; Load reads such a text into a new
// object for comparison. One test pins the exact layout, others send extreme values and every byte
// value through a round trip. The last prints the same objects through a whole tree as well and
// requires equal text, or an equal failure when an object ends more items than it began.
struct Sample : QSStreamObject {
    std::int32_t number = 42;
    std::string title = "\x93Hi\x94";
    std::string empty;
    QSRect frame{1, 2, 3, 4};
    Inner inner;
    bool flag = true;

    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "Number", number);
        ReadNamedString(stream, "Title", title);
        ReadNamedString(stream, "Empty", empty);
        ReadNamedRect(stream, "Frame", frame);
        ReadNamedObject(stream, "Inner", inner);
        ReadNamedBool(stream, "Flag", flag);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "Number", number);
        WriteNamedString(stream, "Title", title);
        WriteNamedString(stream, "Empty", empty);
        WriteNamedRect(stream, "Frame", frame);
        WriteNamedObject(stream, "Inner", inner);
        WriteNamedBool(stream, "Flag", flag);
    }
};

struct Texts : QSStreamObject {
    std::string text;
    std::string bytes;
    // Holds raw bytes, so its entries may contain NUL and other values that text cannot carry.
    std::vector<std::string> byteVector;
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedString(stream, "Text", text);
        ReadNamedByteString(stream, "Bytes", bytes);
        stream.BeginNamedItem("ByteVector");
        stream.ReadByteStringVector(byteVector);
        stream.EndNamedItem();
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedString(stream, "Text", text);
        WriteNamedByteString(stream, "Bytes", bytes);
        stream.BeginNamedItem("ByteVector");
        stream.WriteByteStringVector(byteVector);
        stream.EndNamedItem();
    }
};

std::string Store(const QSStreamObject& object) { return WriteXmlDocument("AV", object); }

// Texts and attributes in one element, the attributes last, values set twice, white space that
// stands for line breaks, deep nesting and raw bytes: what writers may hand the stream.
struct Unusual : QSStreamObject {
    int depth = 0;
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream& stream) const override
    {
        stream.BeginNamedItem("Ranges");
        stream.WriteBool(true);
        stream.WriteInt32(2);
        stream.WriteRange({1, 2});
        stream.WriteRange({3, 4});
        stream.EndNamedItem();
        stream.BeginNamedItem("Spaces");
        stream.WriteString("\n    ");
        stream.BeginNamedItem("Inside");
        stream.WriteString("\r\n  ");
        stream.EndNamedItem();
        stream.WriteString("  \n");
        stream.EndNamedItem();
        stream.WriteRaw4("abcd");
        stream.WriteString("\n  text of the root  \n");
        // Opens as many levels as the loop below closes, so "bottom" lies in the innermost one and
        // the stream is back at the root afterwards.
        for (int i = 0; i < depth; ++i)
            stream.BeginNamedItem("Deep");
        stream.WriteString("bottom");
        for (int i = 0; i < depth; ++i)
            stream.EndNamedItem();
        if (!endsTooOften)
            return;
        // Every item begun above is already ended, so this one ends the root itself and the two
        // writes after it have no element to go to.
        stream.EndNamedItem();
        stream.WriteRect(QSRect(1, 1, 1, 1));
        stream.WriteString("after the root ended");
    }
    bool endsTooOften = false;
};

// What writing the object into a document ends in: the text printed, or the writer's failure.
std::string Outcome(const std::function<std::string()>& print)
{
    // Only the streams' own exception becomes text; any other leaves the function and fails the
    // test.
    try {
        return print();
    } catch (const QSException& e) {
        return "failed: " + e.GetMessage();
    }
}

template <class T>
T Load(const std::string& text)
{
    QSMemObject memory;
    Fill(memory, text);
    QSXMLIStream in(memory);
    T object;
    in.ReadObject(object);
    return object;
}

class QSXMLOStreamTest : public ::testing::Test {
protected:
    void SetUp() override { StartXml(); }
};

} // namespace

TEST_F(QSXMLOStreamTest, WritesTheDocumentLayout)
{
    Sample sample;
    sample.inner.x = 7;
    sample.inner.s = "a";
    // The frame {1, 2, 3, 4} is left, top, width and height, yet its attributes are expected in
    // alphabetical order. Blank lines separate the root's children but not those of Inner. The
    // bytes 0x93 and 0x94 of the title must come out as the UTF-8 curly quotes.
    EXPECT_EQ(Store(sample),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<AV>\n"
              "\n"
              "  <Number>42</Number>\n"
              "\n"
              "  <Title>\xE2\x80\x9CHi\xE2\x80\x9D</Title>\n"
              "\n"
              "  <Empty/>\n"
              "\n"
              "  <Frame Height=\"4\" Left=\"1\" Top=\"2\" Width=\"3\"/>\n"
              "\n"
              "  <Inner>\n"
              "    <X>7</X>\n"
              "    <S>a</S>\n"
              "  </Inner>\n"
              "\n"
              "  <Flag>true</Flag>\n"
              "\n"
              "</AV>\n");
}

TEST_F(QSXMLOStreamTest, DestructorStoresTheDocumentWhenNotClosed)
{
    QSMemObject memory;
    {
        // Nothing closes the stream explicitly, so the document can only be stored when the block
        // ends.
        QSXMLOStream out("AV", memory);
        WriteNamedInt(out, "N", 5);
    }
    EXPECT_NE(Contents(memory).find("<N>5</N>"), std::string::npos);
}

TEST_F(QSXMLOStreamTest, EveryByteSurvivesARoundTripOrIsKeptOut)
{
    Texts texts;
    std::string forbiddenRemoved;
    for (int b = 1; b < 256; ++b) {
        texts.text.push_back(static_cast<char>(b));
        // XML 1.0 allows only tab, line feed and carriage return below 0x20. The other 28 control
        // characters are expected to vanish from the text, leaving 227 of the 255.
        if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r')
            forbiddenRemoved.push_back(static_cast<char>(b));
    }
    // White space at both ends, a CR LF pair included, must come back unchanged rather than be
    // trimmed or normalised.
    texts.text = "  \r\n" + texts.text + " \t ";
    forbiddenRemoved = "  \r\n" + forbiddenRemoved + " \t ";
    for (int b = 0; b < 256; ++b)
        texts.bytes.push_back(static_cast<char>(b));
    // The length is given because the literal starts with a NUL, at which a plain conversion would
    // stop and yield an empty string.
    texts.byteVector = {std::string("\0\x01", 2), "", "\x93"};

    const std::string stored = Store(texts);
    for (const char c : stored) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the comparison with
        // 0x20.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 || b == '\t' || b == '\n' || b == '\r') << "byte " << int(b);
    }
    const Texts loaded = Load<Texts>(stored);
    EXPECT_EQ(loaded.text, forbiddenRemoved);
    EXPECT_EQ(loaded.bytes, texts.bytes);
    EXPECT_EQ(loaded.byteVector, texts.byteVector);
}

TEST_F(QSXMLOStreamTest, ValuesRoundTrip)
{
    Sample sample;
    // Written as a difference because 2147483648 is no int literal; the result is the lowest
    // 32-bit number.
    sample.number = -2147483647 - 1;
    sample.title = "  \x91quoted\x92  ";
    sample.frame = QSRect(-5, 0, 70, 80);
    sample.inner.x = 3;
    // The five characters with a meaning in markup, which must be escaped on the way out and
    // restored on the way in.
    sample.inner.s = "<&>\"'";
    sample.flag = false;
    const Sample loaded = Load<Sample>(Store(sample));
    EXPECT_EQ(loaded.number, sample.number);
    EXPECT_EQ(loaded.title, sample.title);
    EXPECT_EQ(loaded.empty, "");
    EXPECT_EQ(loaded.frame, sample.frame);
    EXPECT_EQ(loaded.inner.x, 3);
    EXPECT_EQ(loaded.inner.s, sample.inner.s);
    EXPECT_FALSE(loaded.flag);
}

// Printed as the objects write, the text is the one the writer printed from a whole tree of it,
// byte for byte, for every kind of value and for what only a careless writer hands over.
TEST_F(QSXMLOStreamTest, PrintsWhatTheWholeTreePrinted)
{
    // The sample holds a dynamic Shape, and this fixture's SetUp does not register the class.
    RegisterShape();
    Sample sample;
    Texts texts;
    // Starts at 0, unlike the round trip above, so the text handed to the writer holds a NUL as
    // well.
    for (int b = 0; b < 256; ++b)
        texts.text.push_back(static_cast<char>(b)), texts.bytes.push_back(static_cast<char>(b));
    texts.text = "\r\n  " + texts.text + "\n";
    texts.byteVector = {"", std::string("\0", 1), "\x93"};
    Unusual unusual;
    unusual.depth = 2000;
    const Everything everything = MakeSample(false);
    const struct {
        const char* name;
        // A reference, so the rows print the objects declared above, which have to outlive the
        // table.
        const QSStreamObject& object;
    } rows[] = {{"sample", sample}, {"every byte", texts}, {"an unusual writer", unusual}, {"every kind of value", everything}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Store(r.object), xmltest::PrintedAsTree("AV", r.object));
    }
    // Switched on only after the loop, as this object can no longer be printed.
    unusual.endsTooOften = true;
    const std::string failed = Outcome([&] { return Store(unusual); });
    // The exact failure is checked first; the comparison below would also hold if both ways
    // printed the same document.
    EXPECT_EQ(failed, "failed: Fatal error saving file:");
    EXPECT_EQ(failed, Outcome([&] { return xmltest::PrintedAsTree("AV", unusual); }));
}
