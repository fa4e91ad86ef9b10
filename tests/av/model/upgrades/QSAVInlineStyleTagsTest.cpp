// Tests of the inline style tags of older documents: tag kinds and partners, colours, the decoder and the conversion of a whole list.
#include "QSAVDataMgr.h"
#include "QSAVInlineStyleDecoder.h"
#include "QSAVInlineStyleTagTable.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace modeltest;

namespace {

// The tag byte, written as "~" in the rows below for legibility.
std::string Tagged(std::string text)
{
    // The parameter is a copy, so it can be changed in place. Every "~" is replaced, which means a
    // row cannot use a real tilde as text.
    for (char& c : text)
        if (c == '~')
            c = kAVInlineTagMark;
    return text;
}

std::string Describe(const QSColor& c)
{
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue());
}

// "[6,11) style 1/1" for a run: its range and each valid attribute.
std::string Describe(const QSAVStyleRunVector& runs)
{
    std::ostringstream out;
    // Only valid attributes are written, so an expected string also proves that a run sets nothing
    // else.
    for (const QSTextStyleRun& run : runs) {
        const QSFontDesc d = run.GetFontDesc();
        out << "[" << run.GetRange().start << "," << run.GetRange().end << ")";
        if (d.IsFontValid())
            out << " name " << d.GetName();
        if (d.IsSizeValid())
            out << " size " << d.GetSize();
        // Styles are printed in hexadecimal as the bits switched on, then the bits the run decides
        // about; a run that turns bit 1 off would read "0/1". Without std::dec at the end, the
        // ranges and sizes that follow would be printed in hexadecimal too.
        if (d.GetValidStyles() != 0)
            out << " style " << std::hex << (d.GetStyle() & d.GetValidStyles()) << "/" << d.GetValidStyles()
                << std::dec;
        if (d.IsTextColorValid())
            out << " text " << Describe(d.GetTextColor());
        if (d.IsBackgroundColorValid())
            out << " back " << Describe(d.GetBackgroundColor());
        out << ";";
    }
    return out.str();
}

struct Decoded {
    std::string text;
    std::string runs;
};

Decoded Decode(const std::string& tagged)
{
    // The buffer, the decoder and the extraction all use the same base font. Runs describe
    // differences from it, so text without formatting gives an empty string; another base in one
    // place would add attributes that no tag asked for.
    const QSFontSpec base = MakeInlineStyleBaseFont();
    QSAVStyledTextBuffer buffer(base);
    QSAVInlineStyleDecoder(buffer, base).ApplyTaggedText(Tagged(tagged));
    // The braces fill Decoded in the order of its fields: text first, then runs.
    return {buffer.GetText(), Describe(buffer.ExtractStyleRuns(base))};
}

} // namespace

TEST(QSAVInlineStyleTags, KindsAndPartners)
{
    // Style tags are partners both ways, but value tags are not: "~FG=R1G2B3/" leads to "~fg/",
    // while "~fg/" leads only to the beginning "~FG=", as the closing tag does not know the value.
    // A closing value tag is also classified as other, not as a colour. An empty partner means
    // that the tag has none.
    const struct {
        const char* name;
        const char* tag;
        QSAVInlineTagKind kind;
        const char* partner;
    } rows[] = {
        {"bold opens", "~B/", kAVInlineTagStyle, "~b/"},
        {"bold closes", "~b/", kAVInlineTagStyle, "~B/"},
        {"subscript keeps its mixed case", "~Sub/", kAVInlineTagStyle, "~sub/"},
        {"all capitals", "~UC/", kAVInlineTagStyle, "~uc/"},
        {"font name", "~F=Courier/", kAVInlineTagFontName, "~f/"},
        {"font size", "~FS=18/", kAVInlineTagFontSize, "~fs/"},
        {"text colour", "~FG=R1G2B3/", kAVInlineTagTextColor, "~fg/"},
        {"background colour", "~BG=R1G2B3/", kAVInlineTagBackground, "~bg/"},
        {"closing value tag", "~fg/", kAVInlineTagOther, "~FG="},
        {"end of paragraph marker", "~EP/", kAVInlineTagMarker, ""},
        {"end of document marker", "~ED/", kAVInlineTagMarker, ""},
        {"unknown code", "~XYZ/", kAVInlineTagOther, ""},
        {"a style code is exact", "~b /", kAVInlineTagOther, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ClassifyInlineTag(Tagged(r.tag)), r.kind);
        EXPECT_EQ(InlineTagPartner(Tagged(r.tag)), Tagged(r.partner));
    }
}

TEST(QSAVInlineStyleTags, ColoursAreReadOnlyWithAllThreeLetters)
{
    // The letters must come in the order R, G, B: "~FG=B1R2G3/" has all three and still fails,
    // because no B follows the G. A number too large for a channel is held at 65535, so the colour
    // is still read.
    const struct {
        const char* name;
        const char* tag;
        bool read;
        QSColor want;
    } rows[] = {
        {"full red", "~FG=R65535G0B0/", true, QSColor(65535, 0, 0)},
        {"channels as they stand", "~BG=R255G128B1/", true, QSColor(255, 128, 1)},
        {"a channel beyond 16 bits is pinned", "~FG=R99999999999G1B2/", true, QSColor(65535, 1, 2)},
        {"a channel without digits is 0", "~FG=RG5B6/", true, QSColor(0, 5, 6)},
        {"no G", "~FG=R1B2/", false, QSColor(7, 7, 7)},
        {"no B after G", "~FG=B1R2G3/", false, QSColor(7, 7, 7)},
        {"no letters", "~FG=/", false, QSColor(7, 7, 7)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The start colour differs from every colour the tags name, so a failed parse that had
        // already stored one channel, such as the red of "~FG=R1B2/", would be noticed.
        QSColor color(7, 7, 7);
        EXPECT_EQ(ParseInlineColor(Tagged(r.tag), color), r.read);
        EXPECT_EQ(Describe(color), Describe(r.want));
    }
}

TEST(QSAVInlineStyleTags, DecodesTaggedText)
{
    StartModel();
    // Ranges count characters of the text with its tags removed: in "Hello ~B/world~b/" the word
    // starts at 6 and ends at 11. Where styles overlap, the runs are cut at each change: bold
    // covers "ab" and underline "bc", which gives 1 for "a", 1 + 4 = 5 for "b" and 4 for "c". An
    // opening or closing tag without its partner is removed and formats nothing.
    const struct {
        const char* name;
        const char* tagged;
        Decoded want;
    } rows[] = {
        {"bold word", "Hello ~B/world~b/", {"Hello world", "[6,11) style 1/1;"}},
        {"opening tag without its closing one", "~B/abc", {"abc", ""}},
        {"closing tag before its opening one", "~b/abc~B/", {"abc", ""}},
        {"red word", "~FG=R65535G0B0/red~fg/", {"red", "[0,3) text 65535,0,0;"}},
        {"blue background", "x~BG=R0G0B65535/y~bg/", {"xy", "[1,2) back 0,0,65535;"}},
        {"font size", "~FS=18/big~fs/", {"big", "[0,3) size 18;"}},
        {"font name", "~F=Courier/mono~f/", {"mono", "[0,4) name Courier;"}},
        {"only tags", "~B/~b/~EP/", {"", ""}},
        {"slash without a tag mark", "a/b", {"a/b", ""}},
        {"overlapping styles", "~B/a~UL/b~b/c~ul/", {"abc", "[0,1) style 1/1;[1,2) style 5/5;[2,3) style 4/4;"}},
        {"a second opening pairs with the second closing", "~B/a~B/b~b/c~b/", {"abc", "[0,2) style 1/1;"}},
        {"subscript bit", "~Sub/2~sub/", {"2", "[0,1) style 2000/2000;"}},
        {"unknown tags vanish", "~XYZ/a~Q=1/b", {"ab", ""}},
        // Faults of the older decoder, mended.
        {"a tag mark with no slash after it keeps the text after it", "~B/one~b/ two~ three", {"one two three", "[0,3) style 1/1;"}},
        {"markers take no room: formatting after them stays on its text", "a~EP/b~ED/~B/c~b/", {"abc", "[2,3) style 1/1;"}},
        {"a colour missing a letter changes nothing", "~FG=R1B2/x~fg/", {"x", ""}},
        {"an empty font name changes nothing", "~F=/x~f/", {"x", ""}},
        {"a huge font size is pinned", "~FS=99999999999/x~fs/", {"x", "[0,1) size 1638;"}},
        {"a zero font size is pinned", "~FS=0/x~fs/", {"x", "[0,1) size 1;"}},
        {"a font size without digits changes nothing", "~FS=big/x~fs/", {"x", ""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Decoded got = Decode(r.tagged);
        // Text and runs are compared apart, so a tag left in the text can be told from a range
        // that is off.
        EXPECT_EQ(got.text, r.want.text);
        EXPECT_EQ(got.runs, r.want.runs);
    }
}

TEST(QSAVInlineStyleTags, ConvertsEveryItemAndVideoStartsAScene)
{
    StartModel();
    // The items cover the separate cases: a video not yet marked as a scene, formatted dialogue,
    // text without tags, a video already marked, and an item made of tags alone, which ends up
    // empty.
    QSAVDataMgr data;
    data.AppendItem(QSAVDataItem("V", Tagged("INT. ~B/HALL~b/")));
    data.AppendItem(QSAVDataItem("D", Tagged("~I/Hi~i/ there")));
    data.AppendItem(QSAVDataItem("C", "ANNA"));
    data.AppendItem(QSAVDataItem("V", "EXT.", true));
    data.AppendItem(QSAVDataItem("QSHL", Tagged("~B/~b/")));

    // Appending sends notices as well, so the recorder is made only once the list is complete.
    NoticeRecorder recorder;
    ConvertInlineStyleTags(data);

    const struct {
        const char* text;
        bool scene;
        const char* runs;
    } want[] = {
        {"INT. HALL", true, "[5,9) style 1/1;"},
        {"Hi there", false, "[0,2) style 2/2;"},
        {"ANNA", false, ""},
        {"EXT.", true, ""},
        {"", false, ""},
    };
    // The conversion keeps the number and order of the items, so one walk with Next() matches them
    // to the expected rows.
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (const auto& w : want) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(item.GetText(), w.text);
        EXPECT_EQ(item.IsSceneSeparator(), w.scene);
        EXPECT_EQ(Describe(item.GetAllStyleRuns()), w.runs);
        item = item.Next();
    }
    // Only what changed is announced: the untagged Character and the second
    // Video item, already a scene start, send nothing.
    std::vector<std::string> announced;
    for (const Notice& n : recorder.notices)
        announced.push_back(n.type + " " + n.text);
    // The number of notices follows what changes. The first video gains the scene mark, new text
    // and a run, and sends three; the dialogue gains text and a run, and sends two; the QSHL item
    // only loses its tags, and sends one. The earlier notices of an item still carry the tagged
    // text, so changing the order of the steps in the conversion would change this list.
    EXPECT_EQ(announced, (std::vector<std::string>{"V " + Tagged("INT. ~B/HALL~b/"), "V " + Tagged("INT. ~B/HALL~b/"),
                                                   "V INT. HALL", "D " + Tagged("~I/Hi~i/ there"),
                                                   "D Hi there", "QSHL " + Tagged("~B/~b/")}));
}
