// Tests of the XML output stream: the stored document text and what survives a round trip.
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace streamtest;

namespace {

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
        if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r')
            forbiddenRemoved.push_back(static_cast<char>(b));
    }
    texts.text = "  \r\n" + texts.text + " \t ";
    forbiddenRemoved = "  \r\n" + forbiddenRemoved + " \t ";
    for (int b = 0; b < 256; ++b)
        texts.bytes.push_back(static_cast<char>(b));
    texts.byteVector = {std::string("\0\x01", 2), "", "\x93"};

    const std::string stored = Store(texts);
    for (const char c : stored) {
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
    sample.number = -2147483647 - 1;
    sample.title = "  \x91quoted\x92  ";
    sample.frame = QSRect(-5, 0, 70, 80);
    sample.inner.x = 3;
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
