// Tests of the styled text's stored form: a round trip through a binary stream, copies, and damaged stored texts.
#include "StyledTextTestSupport.h"

#include "FileBytes.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "StoredBytes.h"


using namespace styledtest;

namespace {

std::string DataFile(const std::string& name)
{
    return testsupport::ReadAll(std::string(TAVRIN_SOURCE_DIR) + "/tests/text/data/" + name);
}

class StyledTextStream : public StyledTextTest {
protected:
    // The text written as a framed object, followed by a marker.
    static std::string Stored(const QSStyledText& text)
    {
        QSMemObject memory;
        {
            QSOStream out(memory);
            out.WriteObject(text);
            out.WriteInt32(0x5EED);
        }
        return testsupport::Contents(memory);
    }

    // Reads the text back and answers the marker that followed it.
    static std::int32_t ReadInto(QSStyledText& text, const std::string& bytes)
    {
        QSMemObject memory;
        testsupport::Fill(memory, bytes);
        QSIStream in(memory);
        in.ReadObject(text);
        std::int32_t marker = 0;
        in.ReadInt32(marker);
        return marker;
    }

    std::unique_ptr<QSStyledText> Sample()
    {
        auto text = MakeText("Plain bold\rSecond paragraph");
        text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(6, 10), false);
        text->SetFontDesc(QSFontDesc::MakeWithSize(18), QSRangeSpec(11, 17), false);
        text->SetLineHeightAdjustment(2);
        text->SetTextColor(QSColor(100, 200, 300));
        text->GetSpellingData().GetRanges().AddRange(Range(11, 17));
        text->GetSpellingData().GetWords().push_back("Tavrin");
        return text;
    }
};

TEST_F(StyledTextStream, RoundTripRestoresTextFormatsAndExtraDataAndStopsAfterThem)
{
    auto original = Sample();
    const std::string bytes = Stored(*original);
    auto copy = MakeText("to be replaced");
    EXPECT_EQ(ReadInto(*copy, bytes), 0x5EED) << "the stream stands exactly after the text";
    EXPECT_EQ(copy->GetText(QSDocumentRangeSpec(), false, false), "Plain bold\rSecond paragraph");
    EXPECT_TRUE(copy->GetFontDesc(QSRangeSpec(6, 10)).HasStyle(kStyleBold));
    EXPECT_FALSE(copy->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
    EXPECT_EQ(copy->GetFontDesc(QSRangeSpec(11, 17)).GetSize(), 18);
    EXPECT_EQ(copy->GetLineHeightAdjustment(), 2);
    EXPECT_EQ(copy->GetTextColor(), QSColor(100, 200, 300));
    ASSERT_EQ(copy->GetSpellingData().GetRanges().GetRanges().size(), 1u);
    EXPECT_EQ(copy->GetSpellingData().GetWords(), std::vector<std::string>{"Tavrin"});
    // A text read back stores what it read, but for the layout state the engine keeps with each
    // chunk; from then on the stored form is stable.
    auto again = MakeText();
    ReadInto(*again, Stored(*copy));
    EXPECT_EQ(Stored(*again), Stored(*copy));
    EXPECT_FALSE(copy->IsActive());
}

TEST_F(StyledTextStream, CopyFromCopiesAndOntoItselfChangesNothing)
{
    auto original = Sample();
    auto copy = MakeText();
    copy->CopyFrom(*original);
    EXPECT_EQ(copy->GetText(QSDocumentRangeSpec(), false, false), original->GetText(QSDocumentRangeSpec(), false, false));
    EXPECT_TRUE(copy->GetFontDesc(QSRangeSpec(6, 10)).HasStyle(kStyleBold));
    EXPECT_EQ(copy->GetLineHeightAdjustment(), 2) << "the extra data goes with the copy";
    const std::string before = Stored(*original);
    original->CopyFrom(*original);
    EXPECT_EQ(Stored(*original), before);
}

// A damaged stored text is "Corrupted file" and the text it was read into keeps what it held.
TEST_F(StyledTextStream, DamagedStoredTextFailsCleanly)
{
    const std::string good = Stored(*Sample());
    struct Row {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[4 + 2] ^= 0x55;  // inside the first item header
    std::string hugeLength = good;
    const Row rows[] = {
        {"truncated in the engine's items", good.substr(0, 60)},
        {"an item header damaged", flipped},
        {"no terminator", good.substr(0, 4) + std::string(good.size() / 2, 'x')},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText("kept");
        EXPECT_THROW(ReadInto(*text, r.bytes), QSException);
        EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "kept");
        text->InsertText("!", QSRangeSpec(4));
        EXPECT_EQ(text->GetLength(), 5) << "the text still works";
    }
}

// Stored texts the fuzzer found trouble with: read or failing as a damaged file, they leave a text
// that can still be edited.
TEST_F(StyledTextStream, FuzzFindingsReadOrFailCleanly)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"a missing object frame and stray bytes", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xCD\x00", 8)},
        {"an unused embed of the engine's own kind with a data word", DataFile("stored-text-engine-embed-data-word.bin")},
        // Laying it out again after the deletion below went on for ever: a line break fell inside a
        // unit of characters, just at the overflow point.
        {"a line break inside a unit of characters", DataFile("stored-text-break-inside-a-unit.bin")},
        // A character format's unit value of -1 made units of no characters: breaking lines divided by zero.
        {"a unit value of -1", DataFile("stored-text-unit-value-minus-one.bin")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.bytes.empty());
        auto text = MakeText("kept");
        try {
            QSMemObject memory;
            memory.Write(r.bytes.data(), static_cast<std::int32_t>(r.bytes.size()));
            memory.SetPosition(0);
            QSIStream in(memory);
            in.ReadObject(*text);
        } catch (const QSException&) {
        }
        // The text as read and as stored again (a text read keeps the layout state of its chunks).
        auto copy = MakeText();
        copy->CopyFrom(*text);
        for (QSStyledText* edited : {text.get(), copy.get()}) {
            const std::int32_t length = edited->GetLength() + 1;
            edited->InsertText("x", QSRangeSpec(length - 1));
            edited->DeleteText(QSRangeSpec(0, std::min<std::int32_t>(length, 3)));
            EXPECT_EQ(edited->GetLength(), std::max<std::int32_t>(length - 3, 0));
        }
    }
}

} // namespace
