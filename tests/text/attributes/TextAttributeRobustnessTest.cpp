// Damaged stored text attributes (font and paragraph descriptions, style runs with embedded references):
// every read either succeeds or fails with "Corrupted file", and what was read can be used.
#include "MutationSweep.h"
#include "QSCoreEmbeddedRef.h"
#include "QSFontDesc.h"
#include "QSParagraphDesc.h"
#include "QSTextStyleRun.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace texttest;

namespace {

QSFontDesc SampleFont()
{
    QSFontDesc desc;
    desc.SetName("Courier New");
    desc.SetSize(12);
    desc.SetStyle(5);
    desc.SetTextColor(QSColor(65535, 0, 32768));
    desc.SetBackgroundColor(QSColor::White());
    desc.SetCustomStyle(2);
    desc.SetAdornmentStyle(1);
    return desc;
}

QSParagraphDesc SampleParagraph()
{
    QSParagraphDesc desc;
    desc.SetStyleSheetID(QSStyleSheetID(3, -4, false));
    desc.SetFirstIndent(10);
    desc.SetLeftIndent(20);
    desc.SetRightIndent(30);
    desc.SetSpaceBefore(6);
    desc.SetSpacing(2);
    desc.SetNewPage(true);
    desc.SetAlignment(1);
    return desc;
}

// This sample nests the other kinds of data: a range, a full font description, a type name and a
// string reference with its own data. Damage can therefore hit lengths at several depths.
QSTextStyleRun SampleRun()
{
    return QSTextStyleRun(SampleFont(), {4, 19},
                          std::make_shared<QSCoreStringEmbeddedRef>("page 3", kCorePageEmbed));
}

// The uses of a read value that compute from its numbers.
void Use(const QSFontDesc& desc)
{
    // A scratch target. The description is applied to it only to run the code that works on the
    // values read.
    QSFontSpec spec("Arial", 10, 0, QSColor(), QSColor::White(), 0, 0);
    desc.ApplyTo(spec);
    // The result is dropped on purpose. The point is that a conversion must cope with whatever
    // channel values a damaged image left behind.
    desc.GetTextColor().ToColorRef();
    desc.GetBackgroundColor().ToColorRef();
    EXPECT_TRUE(desc.IsEqual(desc));
}

void Use(const QSParagraphDesc& desc)
{
    // A sample with a negative paragraph style number is the other side, so the comparison that
    // ignores the sign is run against the number just read.
    const QSParagraphDesc other = SampleParagraph();
    desc.HasSameStyleSheetID(other);
    desc.GetStyleSheetID().HasSameParagraphStyle(other.GetStyleSheetID());
}

void Use(const QSTextStyleRun& run)
{
    Use(run.GetFontDesc());
    run.GetEmbedType();
    // Equality with itself must hold whatever numbers were read.
    EXPECT_TRUE(run.IsEqual(run));
}

// Hides the attribute type so that one loop can serve them all. encode gives an undamaged image in
// either form; read takes the base stream, so the same function reads binary and XML.
struct Reader {
    const char* name;
    std::function<std::string(bool xml)> encode;
    std::function<void(QSIStream&)> read;
};

template <class T>
Reader MakeReader(const char* name, std::function<T()> sample)
{
    // The sample function is captured by copy because the reader outlives this call.
    return Reader{name,
                  [sample](bool xml) { return xml ? WriteXmlDocument("Attributes", sample()) : WriteBinary(sample()); },
                  [](QSIStream& in) {
                      // A new value for each read keeps what one damaged image left behind from
                      // reaching the next. The type of T picks the overload of Use.
                      T value;
                      in.ReadObject(value);
                      Use(value);
                  }};
}

// The table is built on the first call and kept from then on, so the returned reference stays
// valid. The index is not checked and must be below kReaders.
const Reader& ReaderAt(std::size_t i)
{
    static const Reader readers[] = {
        MakeReader<QSFontDesc>("font description", SampleFont),
        MakeReader<QSParagraphDesc>("paragraph description", SampleParagraph),
        MakeReader<QSTextStyleRun>("style run with a page reference", SampleRun),
    };
    return readers[i];
}

// Has to match the number of entries in ReaderAt by hand. With a fourth reader and the 3 left
// here, the new one would never be run.
constexpr std::size_t kReaders = 3;

using testsupport::ExpectReadsOrCorrupted;

} // namespace

TEST(TextAttributeRobustness, DamagedBinaryImages)
{
    for (std::size_t i = 0; i < kReaders; ++i) {
        const Reader& reader = ReaderAt(i);
        SCOPED_TRACE(reader.name);
        testsupport::ForEachMutation(reader.encode(false), [&](const std::string& name, const std::string& bytes) {
            // Memory and stream are made anew inside the check, so each damaged image is read from
            // its own start.
            ExpectReadsOrCorrupted(name, [&] {
                QSMemObject memory;
                Fill(memory, bytes);
                QSIStream in(memory);
                reader.read(in);
            });
        });
    }
}

TEST(TextAttributeRobustness, DamagedXmlImages)
{
    // Comes before the loop because encode(true) already writes XML, ahead of the first read.
    StartXml();
    for (std::size_t i = 0; i < kReaders; ++i) {
        const Reader& reader = ReaderAt(i);
        SCOPED_TRACE(reader.name);
        // The XML sweep passes a third argument, 500, which the binary sweep leaves out.
        testsupport::ForEachMutation(
            reader.encode(true),
            [&](const std::string& name, const std::string& bytes) {
                ExpectReadsOrCorrupted(name, [&] {
                    QSMemObject memory;
                    Fill(memory, bytes);
                    QSXMLIStream in(memory);
                    reader.read(in);
                });
            },
            500);
    }
}

TEST(TextAttributeRobustness, HandMadeStyleRuns)
{
    StartXml();
    struct Row {
        const char* name;
        std::string xml;
        bool corrupted;
        const char* embedType;
    };
    // A known type without its reference falls back to a string embed, while an unknown type keeps
    // its name when a reference carries it. The end 99999999999 is above 2147483647 and must be
    // refused, not cut down to 32 bits. The extreme colour channels are legal values and have to
    // survive the conversions in Use.
    const Row rows[] = {
        {"embedded type named, reference missing",
         "<R><Range Start=\"0\" End=\"1\"/><EmbedType>Core Page Embed</EmbedType></R>", false, kCoreStringEmbed},
        {"reference of a type the program does not know",
         "<R><EmbedType>Core Movie Embed</EmbedType><EmbeddedRef><Type>Core Movie Embed</Type></EmbeddedRef></R>",
         false, "Core Movie Embed"},
        {"range ends beyond 32 bits", "<R><Range Start=\"0\" End=\"99999999999\"/></R>", true, kCoreNoEmbed},
        {"colour channels at the ends of the range",
         "<R><FontDesc><TextColor><Red>-2147483648</Red><Green>2147483647</Green></TextColor></FontDesc></R>",
         false, kCoreNoEmbed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.xml);
        // Declared outside the lambda so that its embed type can be looked at after the read. In
        // the refused row that type is not checked.
        QSTextStyleRun run;
        auto read = [&] {
            QSXMLIStream in(memory);
            in.ReadObject(run);
            Use(run);
        };
        if (r.corrupted) {
            ExpectCorrupted(read);
        } else {
            EXPECT_NO_THROW(read());
            EXPECT_EQ(run.GetEmbedType(), r.embedType);
        }
    }
}
