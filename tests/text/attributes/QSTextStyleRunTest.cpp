// Tests of the style run: defaults, equality, shared embedded objects and the stored forms with each embed type.
#include "QSTextStyleRun.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

using Range = QSGenericRange<int>;

// Sets the bold style and marks it valid. The other attributes keep default values with their
// valid flags off, as the stored forms below spell out.
QSFontDesc Bold() { return QSFontDesc::MakeWithStylesOn(kStyleBold); }

// The expected image of Bold(), in stored order: empty name, size 12, style 1, black text colour,
// white background, custom and adornment styles. Then come the valid flags for font and size, the
// valid styles as a number (1), and the flags for the two colours and the two remaining styles. It
// has to change together with the XML text in PlainRunStoredFormsAreGoldenAndRoundTrip, which
// lists the same fields.
std::string BoldDescBytes()
{
    return Framed(Str("") + Int32(12) + Int32(1) + Int32(0) + Int32(0) + Int32(0) + Int32(65535) + Int32(65535) +
                  Int32(65535) + Int32(0) + Int32(0) + Bool(false) + Bool(false) + Int32(1) + Bool(false) +
                  Bool(false) + Bool(false) + Bool(false));
}

// Despite its name this carries the plain string type, so runs made with it report "Core String
// Embed" and not the page type.
std::shared_ptr<QSCoreStringEmbeddedRef> PageNumber()
{
    return std::make_shared<QSCoreStringEmbeddedRef>("#", kCoreStringEmbed);
}

} // namespace

TEST(QSTextStyleRun, DefaultRunIsNotValidAndHasNoValue)
{
    const QSTextStyleRun run;
    EXPECT_FALSE(run.IsValid());
    // The default start lies beyond the default end, so the range covers no offset.
    EXPECT_EQ(run.GetRange(), Range(2147483647, 0));
    EXPECT_EQ(run.GetEmbedType(), "Core No Embed");
    EXPECT_FALSE(run.GetEmbeddedRef());
    EXPECT_TRUE(run.GetFontDesc().IsEqual(QSFontDesc()));

    const QSTextStyleRun made(Bold(), Range(2, 5));
    EXPECT_TRUE(made.IsValid());
    EXPECT_EQ(made.GetEnd(), 5);
}

TEST(QSTextStyleRun, EqualityIgnoresEmbeddedObjects)
{
    struct Row {
        const char* name;
        QSTextStyleRun a, b;
        bool equal;
    };
    // In the last row the first run is given exactly the range and description of a default run.
    // The constructor that takes a range makes the run valid, so validity alone makes the two
    // unequal.
    const Row rows[] = {
        {"different embedded objects", QSTextStyleRun(Bold(), Range(0, 2), PageNumber()),
         QSTextStyleRun(Bold(), Range(0, 2), std::make_shared<QSCoreEmbeddedRef>(kCorePictureEmbed)), true},
        {"with and without an embedded object", QSTextStyleRun(Bold(), Range(0, 2), PageNumber()),
         QSTextStyleRun(Bold(), Range(0, 2)), true},
        {"ranges differ", QSTextStyleRun(Bold(), Range(0, 2)), QSTextStyleRun(Bold(), Range(0, 3)), false},
        {"descriptions differ", QSTextStyleRun(Bold(), Range(0, 2)), QSTextStyleRun(QSFontDesc(), Range(0, 2)), false},
        {"validity differs", QSTextStyleRun(QSFontDesc(), Range(2147483647, 0)), QSTextStyleRun(), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.a.IsEqual(r.b), r.equal);
    }
}

TEST(QSTextStyleRun, CopiesShareTheEmbeddedObject)
{
    // The weak pointer watches the object without owning it. Once ref is reset, the run and its
    // copy are the only owners, so the object must survive the inner block and be gone after it.
    auto ref = PageNumber();
    std::weak_ptr<QSCoreStringEmbeddedRef> watch = ref;
    {
        QSTextStyleRun run(Bold(), Range(0, 2), ref);
        ref.reset();
        const QSTextStyleRun copy = run;
        EXPECT_EQ(copy.GetEmbeddedRef(), run.GetEmbeddedRef());
        EXPECT_EQ(copy.GetEmbedType(), "Core String Embed");
    }
    EXPECT_TRUE(watch.expired());
}

TEST(QSTextStyleRun, PlainRunStoredFormsAreGoldenAndRoundTrip)
{
    const QSTextStyleRun run(Bold(), Range(3, 9));
    const std::string bytes = WriteBinary(run);
    // A run without an embedded object ends with the type name "Core No Embed", and no frame for a
    // reference follows it.
    EXPECT_EQ(bytes, Framed(Int32(3) + Int32(9) + BoldDescBytes() + Str("Core No Embed")));

    QSTextStyleRun back;
    ReadBinary(bytes, back);
    EXPECT_EQ(back.GetRange(), Range(3, 9));
    EXPECT_TRUE(back.GetFontDesc().IsEqual(Bold()));
    EXPECT_FALSE(back.GetEmbeddedRef());

    const std::string xml = WriteXml("Run", run);
    // The range is stored as attributes, while the description and the embed type are elements.
    // The valid styles are a number here as well, between the true/false flags.
    EXPECT_EQ(Compact(xml),
              Compact(XmlDocument(
                  "<Run><Range End=\"9\" Start=\"3\"/><FontDesc><Name/><Size>12</Size><Style>1</Style>"
                  "<TextColor><Red>0</Red><Green>0</Green><Blue>0</Blue></TextColor>"
                  "<BackgroundColor><Red>65535</Red><Green>65535</Green><Blue>65535</Blue></BackgroundColor>"
                  "<CustomStyle>0</CustomStyle><AdornmentStyle>0</AdornmentStyle>"
                  "<FontValid>false</FontValid><SizeValid>false</SizeValid><ValidStyles>1</ValidStyles>"
                  "<TextColorValid>false</TextColorValid><BackgroundColorValid>false</BackgroundColorValid>"
                  "<CustomStyleValid>false</CustomStyleValid><AdornmentStyleValid>false</AdornmentStyleValid>"
                  "</FontDesc><EmbedType>Core No Embed</EmbedType></Run>")));
    QSTextStyleRun fromXml;
    ASSERT_TRUE(ReadXml(xml, "Run", fromXml));
    EXPECT_EQ(fromXml.GetRange(), Range(3, 9));
    EXPECT_TRUE(fromXml.GetFontDesc().IsEqual(Bold()));
    EXPECT_FALSE(fromXml.GetEmbeddedRef());
}

TEST(QSTextStyleRun, EmbeddedRunRoundTripsInBothForms)
{
    const QSTextStyleRun run(Bold(), Range(0, 2), PageNumber());
    const std::string bytes = WriteBinary(run);
    // The type name appears twice: once as the run's own embed type and once inside the framed
    // reference, where the data "#" follows it. StoredReferenceMustNameTheKindOfItsEmbedType
    // covers images in which the two differ.
    EXPECT_EQ(bytes, Framed(Int32(0) + Int32(2) + BoldDescBytes() + Str("Core String Embed") +
                            Framed(Str("Core String Embed") + Str("#"))));

    // Both forms go through the same checks, so a difference between the binary and the XML reader
    // shows up here.
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "xml" : "binary");
        QSTextStyleRun back;
        if (xml)
            ASSERT_TRUE(ReadXml(WriteXml("Run", run), "Run", back));
        else
            ReadBinary(bytes, back);
        // The type name alone would not prove enough. The object must be of the string class,
        // because only that class gives access to the data.
        auto ref = std::dynamic_pointer_cast<QSCoreStringEmbeddedRef>(back.GetEmbeddedRef());
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->GetType(), "Core String Embed");
        EXPECT_EQ(ref->GetData(), "#");
    }
}

TEST(QSTextStyleRun, StoredEmbedTypesMakeTheirReferences)
{
    struct Row {
        const char* name;
        const char* type;
        std::string storedRef;  // the "EmbeddedRef" element, may be absent
        bool isString;
        std::string wantType;
        std::string wantData;
    };
    // A stored reference supplies type and data. Without one, the page type gives a string
    // reference whose type is "Core String Embed" and whose data is the stored type name itself,
    // "Core Page Embed". An unknown name gives a reference that is not a string and reports "Core
    // No Embed".
    const Row rows[] = {
        {"date with its stored reference", "Core Date Embed",
         "<EmbeddedRef><Type>Core Date Embed</Type><Data>5/1/2024</Data></EmbeddedRef>", true, "Core Date Embed",
         "5/1/2024"},
        {"page without a stored reference", "Core Page Embed", "", true, "Core String Embed", "Core Page Embed"},
        {"picture", "Core Picture Embed", "<EmbeddedRef><Type>Core Picture Embed</Type></EmbeddedRef>", false,
         "Core Picture Embed", ""},
        {"unknown name", "Something Else", "", false, "Core No Embed", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSTextStyleRun back;
        const std::string body = std::string("<Run><Range Start=\"0\" End=\"2\"/><EmbedType>") + r.type +
                                 "</EmbedType>" + r.storedRef + "</Run>";
        ASSERT_TRUE(ReadXml(XmlDocument(body), "Run", back));
        // Even an unknown name makes a reference object. This differs from a stored "Core No
        // Embed", which leaves a fresh run with no object at all.
        ASSERT_TRUE(back.GetEmbeddedRef());
        EXPECT_EQ(back.GetEmbedType(), r.wantType);
        auto asString = std::dynamic_pointer_cast<QSCoreStringEmbeddedRef>(back.GetEmbeddedRef());
        EXPECT_EQ(static_cast<bool>(asString), r.isString);
        if (asString) {
            EXPECT_EQ(asString->GetData(), r.wantData);
        }
    }
}

// The run's kind of reference follows its stored embed type, its type name the
// stored reference: where the two disagree the run would not read back as it was
// written (a page number whose reference names no type, or "Core No Embed", would
// lose its embed), so such a run is refused. Every run that is read writes an image
// that reads back to the same image.
TEST(QSTextStyleRun, StoredReferenceMustNameTheKindOfItsEmbedType)
{
    struct Row {
        const char* name;
        std::string embedType;
        std::string storedRef;  // the framed reference's contents
        bool refused;
        std::string wantType;
    };
    // What has to agree is the kind of reference, not the exact name. A date run whose reference
    // says "Core String Embed" is accepted, since both are string references, and the name in the
    // reference wins. A date run whose reference says picture mixes the two kinds and is refused.
    const Row rows[] = {
        {"page number whose reference names no type", "Core Page Embed", Str(""), true, ""},
        {"page number whose reference names no embed", "Core Page Embed", Str("Core No Embed") + Str("3"), true, ""},
        {"date whose reference names a picture", "Core Date Embed", Str("Core Picture Embed") + Str("x"), true, ""},
        {"picture whose reference names a page number", "Core Picture Embed", Str("Core Page Embed"), true, ""},
        {"page number", "Core Page Embed", Str("Core Page Embed") + Str("3"), false, "Core Page Embed"},
        {"date stored as a string embed", "Core Date Embed", Str("Core String Embed") + Str("1/5"), false,
         "Core String Embed"},
        {"page number with an empty reference", "Core Page Embed", "", false, "Core String Embed"},
        {"picture", "Core Picture Embed", Str("Core Picture Embed"), false, "Core Picture Embed"},
        {"unknown name with an empty reference", "Something Else", "", false, "Core No Embed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The reference's frame is written even when its contents are empty, so those rows test an
        // empty reference and not an absent one.
        const std::string bytes =
            Framed(Int32(0) + Int32(2) + BoldDescBytes() + Str(r.embedType) + Framed(r.storedRef));
        QSTextStyleRun back;
        if (r.refused) {
            ExpectCorrupted([&] { ReadBinary(bytes, back); });
            continue;
        }
        ReadBinary(bytes, back);
        EXPECT_EQ(back.GetEmbedType(), r.wantType);
        // The second image is compared with the first and not with the input, because the input
        // may change once. A page number with an empty reference is read as "Core String Embed"
        // and is written under that name; from then on the image must stay the same.
        const std::string once = WriteBinary(back);
        QSTextStyleRun again;
        ReadBinary(once, again);
        EXPECT_EQ(WriteBinary(again), once);
    }
}

TEST(QSTextStyleRun, PlainStoredRunKeepsAnExistingReference)
{
    // The run is filled before the read. The stored range replaces 0 to 2 with 4 to 6, but a
    // stored "Core No Embed" does not clear the reference, and GetEmbedType follows the reference.
    // To get only what the file holds, read into a new run.
    QSTextStyleRun run(QSFontDesc(), Range(0, 2), PageNumber());
    ASSERT_TRUE(ReadXml(XmlDocument("<Run><Range Start=\"4\" End=\"6\"/><EmbedType>Core No Embed</EmbedType></Run>"),
                        "Run", run));
    EXPECT_EQ(run.GetRange(), Range(4, 6));
    EXPECT_EQ(run.GetEmbedType(), "Core String Embed");
}

TEST(QSTextStyleRun, CorruptedLengthsAreRefused)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The outer frame is right in both rows and the inner length is wrong: 5000 bytes are
    // announced where two follow, and 400 where four follow. The reader has to check inner lengths
    // against what the run holds.
    const Row rows[] = {
        {"font description longer than the run", Framed(Int32(0) + Int32(2) + Int32(5000) + "xx")},
        {"embed type longer than the run", Framed(Int32(0) + Int32(2) + BoldDescBytes() + Int32(400) + "Core")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSTextStyleRun back;
        ExpectCorrupted([&] { ReadBinary(r.bytes, back); });
    }
}
