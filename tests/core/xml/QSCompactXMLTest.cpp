// Tests of the compact XML tree against the Xerces DOM tree it replaces: the same bytes written, the same answers read.
#include "QSCompactXML.h"
#include "QSXercesXML.h"
#include "StreamTestSupport.h"
#include "XmlReadingAsParsed.h"
#include "XmlShapes.h"
#include "XmlTreeReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace streamtest;

namespace {

using Build = std::function<void(QSXML&)>;

std::string Serialised(QSXML& xml)
{
    QSMemObject memory;
    QSOStream out(memory);
    xml.Serialize(out);
    return Contents(memory);
}

std::string Described(QSXML& xml) { return xmltest::DescribeReading(xml, {"A", "B", "C", "#text", "#comment", "pi"}, "at"); }

std::string AllBytes(unsigned char from, unsigned char to)
{
    std::string bytes;
    for (unsigned b = from; b <= to; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

class QSCompactXMLTest : public ::testing::Test {
protected:
    void SetUp() override { StartXml(); }

    std::unique_ptr<QSXML> Parsed(QSXML* xml, const std::string& text)
    {
        std::unique_ptr<QSXML> owned(xml);
        QSMemObject memory;
        Fill(memory, text);
        owned->Parse(memory);
        return owned;
    }
};

} // namespace

TEST_F(QSCompactXMLTest, WritesWhatTheDomWrote)
{
    struct Row {
        const char* name;
        Build build;
    };
    const Row rows[] = {
        {"root alone", [](QSXML&) {}},
        {"nesting, empty elements and the first level set apart",
         [](QSXML& x) {
             x.AppendElement("A");
             x.AppendText("1");
             x.MoveToParent();
             x.AppendElement("B");
             x.AppendElement("C");
             x.AppendElement("D");
             x.MoveToParent();
             x.MoveToParent();
             x.AppendElement("E");
             x.MoveToParent();
             x.MoveToParent();
             x.AppendElement("F");
         }},
        {"every byte in a text", [](QSXML& x) { x.AppendElement("T"); x.AppendText(AllBytes(1, 255)); }},
        {"every byte in an attribute", [](QSXML& x) { x.SetAttribute("at", AllBytes(1, 255)); }},
        {"attributes by name, the last value kept",
         [](QSXML& x) {
             x.AppendElement("R");
             x.SetAttribute("Start", "1");
             x.SetAttribute("End", "2");
             x.SetAttribute("Width", "3");
             x.SetAttribute("Height", "4");
             x.SetAttribute("End", "5");
             x.SetAttribute("a", "6");
         }},
        {"mixed content",
         [](QSXML& x) {
             x.AppendElement("M");
             x.AppendText("before");
             x.AppendElement("In");
             x.AppendText("x");
             x.MoveToParent();
             x.AppendText("after");
             x.MoveToParent();
             x.AppendElement("N");
             x.AppendElement("In");
             x.MoveToParent();
             x.AppendText("after");
         }},
        {"white space and line breaks as texts",
         [](QSXML& x) {
             x.AppendElement("S");
             x.AppendText(" ");
             x.MoveToParent();
             x.AppendElement("L");
             x.AppendText("\n");
             x.AppendElement("After");
             x.MoveToParent();
             x.AppendText("\r\n  ");
             x.MoveToParent();
             x.AppendElement("E");
             x.AppendText("");
         }},
        {"deep nesting",
         [](QSXML& x) {
             for (int i = 0; i < 20; ++i)
                 x.AppendElement("D" + std::to_string(i));
             x.AppendText("deep");
         }},
        {"names with letters of the code page",
         [](QSXML& x) {
             x.AppendElement("\xC9t\xE9_\x8A");
             x.SetAttribute("\xE0-b.c", "v");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSXercesXML dom;
        QSCompactXML compact;
        for (QSXML* xml : {static_cast<QSXML*>(&dom), static_cast<QSXML*>(&compact)}) {
            xml->CreateDocument("AV");
            r.build(*xml);
        }
        EXPECT_EQ(Serialised(compact), Serialised(dom));
        dom.SetCurrentNode(nullptr);
        compact.SetCurrentNode(nullptr);
        EXPECT_EQ(compact.GetText(), "");
    }
}

TEST_F(QSCompactXMLTest, RefusesWhatTheDomRefused)
{
    struct Row {
        const char* name;
        Build build;
    };
    const Row rows[] = {
        {"an empty element name", [](QSXML& x) { x.AppendElement(""); }},
        {"a name with a space", [](QSXML& x) { x.AppendElement("String 1"); }},
        {"a name starting with a digit", [](QSXML& x) { x.AppendElement("1A"); }},
        {"a name of a text node", [](QSXML& x) { x.AppendElement("#text"); }},
        {"a name starting with a hyphen", [](QSXML& x) { x.AppendElement("-A"); }},
        {"an attribute name with a quote", [](QSXML& x) { x.SetAttribute("a\"", "v"); }},
        {"a second root", [](QSXML& x) {
             x.MoveToParent();
             x.AppendElement("AV");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSXercesXML dom;
        QSCompactXML compact;
        dom.CreateDocument("AV");
        compact.CreateDocument("AV");
        EXPECT_THROW(r.build(dom), QSXMLException);
        try {
            r.build(compact);
            ADD_FAILURE() << "accepted";
        } catch (const QSXMLException& e) {
            EXPECT_EQ(e.GetMessage(), "Fatal error saving file:");
        }
        EXPECT_EQ(Serialised(compact), Serialised(dom));
    }
}

TEST_F(QSCompactXMLTest, ReadsWhatTheDomRead)
{
    const char* const documents[] = {
        "<AV><A at=\"1\">x</A><B><C>2</C><A>3</A></B></AV>",
        "<?xml version=\"1.0\"?>\n<!-- before --><?pi data?>\n<AV>\n  <A>\n    <C/>\n  </A>\n</AV>\n<!-- after -->",
        "<AV><A>one<![CDATA[<two>]]>three<!--c-->four</A><B><![CDATA[]]><![CDATA[x]]></B></AV>",
        "<AV><A at='&lt;&amp;&quot;&#x9;&#xA;&#xD; x'>&#x20AC;&#x1F600;&#xFFFD;\xC3\xA9&amp;&gt;</A></AV>",
        "<AV><B>b</B>text<!--c--><?pi?><C/><A>a</A><B/></AV>",
        "<AV><A>line\r\nbreak\rend</A><B at=\"a\r\nb\tc\"/></AV>",
        "<AV xmlns:q=\"urn:q\"><q:A>x</q:A><A>y</A></AV>",
        // Found by fuzzing: an instruction that looks like the declaration.
        "<?xm lversion=\"1.0\" ?>\n<AV>\n\n  <X>0</X>\n\n  -S/>\n\n</AV>",
        "<AV>\n\n  <X>0</X>\n\n76<S/>\n\n</AV>",
        "<AV>\n<I>-</I><N>\n</N><R></R></AV>",
        "<AV><D>\n<e/></D></AV>",
        "<AV>\n<I><O></O></I></AV>",
        "<AV><T><?x?></T><?y?></AV>",
        // Texts of white space and line breaks beside elements, which the printer lets stand for its own.
        "<AV><X>0</X>a\nb</AV>",
        "<AV><M><X>0</X>a\nb</M></AV>",
        "<AV><M>a\n   <X>0</X></M></AV>",
        "<AV><M><L>\n<X/>\n  </L><E/></M></AV>",
        "<AV><M><L><X/>\n  </L>t<E/></M></AV>",
        "<AV><M><L><X/>\n  </L><!--c--><E/></M></AV>",
        "<AV><M><!--c--></M><!--d--><N><X/><!--e--></N></AV>",
        "<AV><M><X/><?p d?></M><?q?><N><![CDATA[x]]><X/></N></AV>",
        "<AV><X/>\n</AV>",
        "<AV>t<X/>t</AV>",
        "<AV><P><A>&#xD;</A><B>x</B></P></AV>",
        "<AV><P><A> \n </A><B>x</B></P></AV>",
        "<AV><P><B>x</B><A>\n</A></P><Q/></AV>",
        "<AV><A>\n  </A><P><A>\n\n\n</A><B><C/></B></P></AV>",
        "<AV><P><A>x&#xD;</A><B>y</B><C>\n\tx\n\t</C><D>\t</D></P></AV>",
        // Line breaks and indentation, kept apart from the other texts: read in pieces that end as
        // indentation or not, longer than the longest kept apart, in a section, as an element's text.
        "<AV>\n  <A>\n    </A>\n  <B>\n &#32; x</B>\n  <C>\n  &#32;</C><D>\n&#xA;</D></AV>",
        "<AV><A>\n                                                                                                                                         </A>\n<B/></AV>",
        "<AV><A><![CDATA[\n    ]]>\n    <![CDATA[\n]]></A>\n    <B/>\n</AV>",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        auto dom = Parsed(new QSXercesXML, text);
        auto compact = Parsed(new QSCompactXML, text);
        EXPECT_EQ(Described(*compact), Described(*dom));
        EXPECT_EQ(Serialised(*compact), Serialised(*dom));
        // The DOM wrote a parsed tree back in the encoding it was read in; ours always writes UTF-8.
        SCOPED_TRACE("from the document above the root");
        EXPECT_NE(compact->MoveToParent(), nullptr);
        EXPECT_EQ(compact->MoveToParent(), nullptr);
        EXPECT_TRUE(compact->FindChild("AV"));
    }
}

TEST_F(QSCompactXMLTest, RefusesVersionsTheDomRefused)
{
    // Found by fuzzing: the reader takes any version beginning "1.", the DOM only these two.
    for (const char* version : {"1.", "1.5", "2.0"}) {
        SCOPED_TRACE(version);
        QSMemObject memory;
        Fill(memory, std::string("<?xml version=\"") + version + "\"?><Test></Test>");
        QSCompactXML compact;
        EXPECT_THROW(compact.Parse(memory), QSXMLException);
        EXPECT_EQ(compact.CountElements(), 0);
    }
    for (const char* version : {"1.0", "1.1"}) {
        SCOPED_TRACE(version);
        QSMemObject memory;
        Fill(memory, std::string("<?xml version=\"") + version + "\"?><Test></Test>");
        QSCompactXML compact;
        compact.Parse(memory);
        EXPECT_EQ(compact.CountElements(), 1);
    }
}

TEST_F(QSCompactXMLTest, ReadsOtherEncodingsAsTheDomDid)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><AV><A at=\"\xE9\">\xE9\x80</A></AV>";
    auto dom = Parsed(new QSXercesXML, text);
    auto compact = Parsed(new QSCompactXML, text);
    EXPECT_EQ(Described(*compact), Described(*dom));
}

TEST_F(QSCompactXMLTest, TakesTheNamesTheDomTook)
{
    for (unsigned b = 1; b < 256; ++b) {
        for (const std::string& name : {std::string(1, static_cast<char>(b)), "A" + std::string(1, static_cast<char>(b))}) {
            SCOPED_TRACE(name);
            QSXercesXML dom;
            QSCompactXML compact;
            dom.CreateDocument("AV");
            compact.CreateDocument("AV");
            bool domTook = true;
            bool compactTook = true;
            try {
                dom.AppendElement(name);
            } catch (const QSXMLException&) {
                domTook = false;
            }
            try {
                compact.AppendElement(name);
            } catch (const QSXMLException&) {
                compactTook = false;
            }
            EXPECT_EQ(compactTook, domTook);
        }
    }
}

TEST_F(QSCompactXMLTest, ManyChildrenAreFoundInAnyOrder)
{
    // More children than a search one by one takes, so the index answers.
    std::string text = "<AV><L>";
    for (int i = 40; i-- > 0;)
        text += "<I" + std::to_string(i) + ">" + std::to_string(i) + "</I" + std::to_string(i) + "><X/>";
    text += "</L></AV>";
    auto dom = Parsed(new QSXercesXML, text);
    auto compact = Parsed(new QSCompactXML, text);
    for (QSXML* xml : {dom.get(), compact.get()}) {
        ASSERT_TRUE(xml->FindChild("L"));
        ASSERT_TRUE(xml->FindChild("I20"));
    }
    for (const char* name : {"I0", "I39", "I21", "I19", "X", "Nothing", "I5"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(compact->FindSibling(name), dom->FindSibling(name));
        EXPECT_EQ(compact->GetText(), dom->GetText());
    }
}

// A long document's parse tells how far it is as it goes, for both trees: the
// bytes taken in rise, piece by piece, to the whole document, and the tree is
// the one parsed without being told.
TEST_F(QSCompactXMLTest, TheParseTellsTheBytesItHasTakenInAsItGoes)
{
    std::string text = "<AV>";
    for (int i = 0; i < 20000; ++i)
        text += "<A at=\"" + std::to_string(i) + "\">Shot " + std::to_string(i) + "</A>";
    text += "</AV>";
    for (QSXML* made : {static_cast<QSXML*>(new QSCompactXML), static_cast<QSXML*>(new QSXercesXML)}) {
        std::unique_ptr<QSXML> xml(made);
        QSMemObject memory;
        Fill(memory, text);
        std::vector<std::int64_t> told;
        xml->Parse(memory, [&told](std::int64_t bytes) { told.push_back(bytes); });
        ASSERT_GE(told.size(), 3u) << "a document of " << text.size() << " bytes is taken in in pieces";
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end()) << "each time, more";
        EXPECT_EQ(told.back(), static_cast<std::int64_t>(text.size()));
        EXPECT_EQ(xml->CountElements(), 20001);
    }
}

// What the progress throws (the writer's Cancel) ends the parse and comes out
// of it as it was thrown, not as a damaged file, for both trees, at the first
// piece (while the library is still setting up its reader) and later; nothing
// is left behind (the sanitizer build checks) and no tree is kept.
TEST_F(QSCompactXMLTest, WhatTheProgressThrowsEndsTheParseAsItWasThrown)
{
    struct Stopped {};
    std::string text = "<AV>";
    for (int i = 0; i < 20000; ++i)
        text += "<A at=\"" + std::to_string(i) + "\">Shot " + std::to_string(i) + "</A>";
    text += "</AV>";
    for (const int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        for (QSXML* made : {static_cast<QSXML*>(new QSCompactXML), static_cast<QSXML*>(new QSXercesXML)}) {
            std::unique_ptr<QSXML> xml(made);
            QSMemObject memory;
            Fill(memory, text);
            int told = 0;
            EXPECT_THROW(xml->Parse(memory,
                                    [&told, stopAt](std::int64_t) {
                                        if (++told == stopAt)
                                            throw Stopped();
                                    }),
                         Stopped);
            EXPECT_EQ(told, stopAt) << "the parse asks no further";
            EXPECT_EQ(xml->CountElements(), 0);
        }
    }
}

// The watch is told of every element in document order, with its depth, as the DOM's walk
// afterwards tells them; the compact tree tells them as it meets them.
TEST_F(QSCompactXMLTest, TheWatchIsToldOfEachElementInOrder)
{
    const char* const documents[] = {
        "<AV/>",
        "<AV><A at=\"1\">x</A><B><C>2</C><A>3</A></B></AV>",
        "<?xml version=\"1.0\"?>\n<!-- before --><?pi data?>\n<AV>\n  <A>\n    <C/>\n  </A>\n</AV>\n<!-- after -->",
        "<AV><A>one<![CDATA[<two>]]>three<!--c-->four</A><B><![CDATA[]]><![CDATA[x]]></B></AV>",
        "<AV><D1><D2><D3><D4/></D3><D3b/></D2></D1><Caf\xC3\xA9/></AV>",
    };
    using Told = std::vector<std::pair<std::int32_t, std::string>>;
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        Told byDom, byCompact;
        QSMemObject memory;
        Fill(memory, text);
        QSXercesXML dom;
        dom.Parse(memory, {}, [&](std::int32_t depth, const std::string& name, std::int64_t) { byDom.emplace_back(depth, name); });
        QSCompactXML compact;
        compact.Parse(memory, {}, [&](std::int32_t depth, const std::string& name, std::int64_t) { byCompact.emplace_back(depth, name); });
        EXPECT_EQ(byCompact, byDom);
        EXPECT_EQ(static_cast<std::int32_t>(byCompact.size()), compact.CountElements());
    }
    QSMemObject memory;
    Fill(memory, "<AV><D1><D2><D3><D4/></D3><D3b/></D2></D1><Caf\xC3\xA9/></AV>");
    Told told;
    QSCompactXML compact;
    compact.Parse(memory, {}, [&](std::int32_t depth, const std::string& name, std::int64_t) { told.emplace_back(depth, name); });
    EXPECT_EQ(told, (Told{{0, "AV"}, {1, "D1"}, {2, "D2"}, {3, "D3"}, {4, "D4"}, {3, "D3b"}, {1, "Caf\xE9"}}));
}

// What the watch throws (a document holding more than it may) ends the parse and comes out of it
// as it was thrown, with no tree. The compact tree stops where it threw: it asks the watch no
// further and takes in no more of the document than the piece it was reading.
TEST_F(QSCompactXMLTest, WhatTheWatchThrowsEndsTheParseWhereItThrew)
{
    struct Refused {};
    std::string text = "<AV>";
    for (int i = 0; i < 200000; ++i)
        text += "<A>" + std::to_string(i) + "</A>";
    text += "</AV>";
    QSMemObject memory;
    Fill(memory, text);
    const auto refuseAt = [](int& told) {
        return [&told](std::int32_t, const std::string&, std::int64_t) {
            if (++told == 1000)
                throw Refused();
        };
    };
    int told = 0;
    std::int64_t takenIn = 0;
    QSCompactXML compact;
    EXPECT_THROW(compact.Parse(memory, [&takenIn](std::int64_t bytes) { takenIn = bytes; }, refuseAt(told)), Refused);
    EXPECT_EQ(told, 1000) << "the parse asks no further";
    EXPECT_LT(takenIn, static_cast<std::int64_t>(text.size()) / 4) << "the rest of the document is never read";
    EXPECT_EQ(compact.CountElements(), 0);
    // The DOM tells the watch once its tree is whole, and keeps none either.
    told = 0;
    QSXercesXML dom;
    EXPECT_THROW(dom.Parse(memory, {}, refuseAt(told)), Refused);
    EXPECT_EQ(dom.CountElements(), 0);
}

// Parsed as it is read with a growth watch, one start tag of megabytes of attributes, which the
// library holds whole and at many times its bytes, ends the parse with what the watch throws,
// long before the document's end. What the library holds at a few bytes a byte (texts of
// megabytes, as the writers escape them or not, a comment of megabytes) and many small elements
// never do, however the pieces come.
TEST_F(QSCompactXMLTest, TheGrowthWatchStopsAStartTagOfMegabytesOfAttributes)
{
    struct Refused {};
    const auto repeated = [](const std::string& piece, std::size_t bytes) {
        std::string text;
        while (text.size() < bytes)
            text += piece;
        return text;
    };
    std::string elements;
    for (int i = 0; elements.size() < 4 * 1024 * 1024; ++i)
        elements += "<A at=\"" + std::to_string(i) + "\"/>";
    constexpr std::size_t kLong = 8 * 1024 * 1024;
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } rows[] = {
        {"a start tag of many attributes", "<AV><A" + ManyAttributes(16 * 1024 * 1024) + "/></AV>", true},
        {"a comment of megabytes", "<AV><!--" + repeated("x", kLong) + "--></AV>", false},
        {"a text of megabytes", "<AV><A>" + repeated("Shot of the harbour. ", kLong) + "</A></AV>", false},
        {"a text of escaped line breaks", "<AV><A>" + repeated("&#xD;&amp;", kLong) + "</A></AV>", false},
        {"a text of two-byte letters", "<AV><A>" + repeated("\xC3\xA9", kLong) + "</A></AV>", false},
        {"a text of three-byte letters", "<AV><A>" + repeated("\xE2\x82\xAC", kLong) + "</A></AV>", false},
        {"a text of four-byte letters", "<AV><A>" + repeated("\xF0\x9F\x8E\xAC", kLong) + "</A></AV>", false},
        {"many elements", "<AV>" + elements + "</AV>", false},
    };
    for (const auto& r : rows) {
        for (const std::size_t piece : {std::size_t{7}, std::size_t{1024 * 1024}}) {
            SCOPED_TRACE(std::string(r.name) + ", in pieces of " + std::to_string(piece));
            std::int64_t takenIn = 0;
            QSCompactXML compact;
            const auto parse = [&] {
                compact.ParseAsRead(xmltest::PiecesOf(r.text, piece), [&takenIn](std::int64_t bytes) { takenIn = bytes; },
                                    {}, [] { throw Refused(); });
                compact.ParseRest();
            };
            if (r.refused) {
                EXPECT_THROW(parse(), Refused);
                EXPECT_LT(takenIn, static_cast<std::int64_t>(r.text.size()) / 4) << "the rest of the document is never read";
            } else {
                EXPECT_NO_THROW(parse());
                EXPECT_EQ(takenIn, static_cast<std::int64_t>(r.text.size()));
            }
        }
    }
}
