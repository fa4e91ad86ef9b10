// Tests of the paragraph settings and the three kinds of text-field rules: values, stored forms, fonts and field making.
#include "QSAVBodyTextFieldRules.h"
#include "QSAVDataMgr.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVFieldMakerInterface.h"
#include "QSAVHeaderFooterTextFieldRules.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modeltest;

// The fields of the editing window, as far as these tests need them.
class QSAVField {
public:
    // The class stands outside the unnamed namespace because the maker interface uses QSAVField in
    // its signatures. A class of that name inside the namespace would be a different type and the
    // overrides below would not match.
    explicit QSAVField(std::string kind) : kind(std::move(kind)) {}
    std::string kind;
    std::string text;
    // Points to the field before this one and does not own it.
    QSAVField* previous = nullptr;
};

namespace {

// Each override ignores the rules it is given and records only which method was called, so the
// kind of a field tells which class of rules asked for it.
class RecordingFieldMaker : public QSAVFieldMakerInterface {
public:
    QSAVField* MakeBodyField(QSAVBodyTextFieldRules&, const QSAVDataItemHandle& h, QSAVField* previous) override
    {
        return Make("single text field", h, previous);
    }
    QSAVField* MakeHeaderFooterField(QSAVHeaderFooterTextFieldRules&, const QSAVDataItemHandle& h,
                                     QSAVField* previous) override
    {
        return Make("header/footer field", h, previous);
    }
    QSAVField* MakeHeaderEntryField(QSAVDetailedHeaderTextFieldRules&, const QSAVDataItemHandle& h,
                                    QSAVField* previous) override
    {
        return Make("header entry field", h, previous);
    }

private:
    // The field is created with new and belongs to the caller. The tests put it into a unique
    // pointer at once.
    static QSAVField* Make(const char* kind, const QSAVDataItemHandle& h, QSAVField* previous)
    {
        auto* field = new QSAVField(kind);
        field->text = h.GetText();
        field->previous = previous;
        return field;
    }
};

// This font name is replaced when rules are read from storage, which lets the tests see the
// substitution. The size of 10 differs from the default font's 12, so a lost size would show too.
QSFontSpec Courier() { return QSFontSpec("Courier", 10, kStyleBold, QSColor::Black(), QSColor::White(), 0, 0); }

// Container 1, field 3, parent 2 and priority 1, with keep-with-children on. Field, parent and
// container all differ, so a mix-up between them in the stored form cannot go unnoticed.
QSAVBodyTextFieldRules DialogueRules()
{
    return QSAVBodyTextFieldRules(Courier(), QSAVParagraphSpec(0, 0, 2, 0, 0, 9, kAVLineSpacingOneAndHalf), "(", ")",
                                  "D", 1, 3, 2, true, 1);
}

} // namespace

TEST(QSAVParagraphSpec, ToParagraphDescKeepsAlignmentAndSpacingOnly)
{
    // 0 to 3 pass through unchanged. Values outside that range, tried here as 7 and -1, fall back
    // to 0.
    const std::pair<std::int32_t, std::int32_t> alignments[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& [stored, want] : alignments) {
        SCOPED_TRACE(stored);
        // The indents and the space before are given as 10, 20 and 40 so that the zeros expected
        // below prove they were dropped and not merely absent.
        const QSParagraphDesc desc = QSAVParagraphSpec(stored, 10, 20, 30, 40, 50, 0x20000).ToParagraphDesc();
        EXPECT_EQ(desc.GetAlignment(), want);
        EXPECT_EQ(desc.GetSpacing(), 0x20000);
        EXPECT_EQ(desc.GetFirstIndent(), 0);
        EXPECT_EQ(desc.GetLeftIndent(), 0);
        EXPECT_EQ(desc.GetSpaceBefore(), 0);
        // First indent, left indent and space before are reported as valid zeros, so the
        // description sets them explicitly. The right indent is left unset, which is not the same
        // as zero.
        EXPECT_TRUE(desc.IsAlignmentValid() && desc.IsSpacingValid() && desc.IsFirstIndentValid() &&
                    desc.IsLeftIndentValid() && desc.IsSpaceBeforeValid());
        EXPECT_FALSE(desc.IsRightIndentValid());
    }
}

TEST(QSAVParagraphSpec, StoredFormNamesSevenValuesInOrder)
{
    StartModel();
    // Seven different numbers make any swap of two values visible in both forms.
    const QSAVParagraphSpec spec(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(Compact(WriteXml("S", spec)),
              Compact(XmlDocument("<S><Alignment>1</Alignment><FirstIndent>2</FirstIndent><LeftIndent>3</LeftIndent>"
                                  "<RightIndent>4</RightIndent><SpaceBefore>5</SpaceBefore><SpaceAfter>6</SpaceAfter>"
                                  "<LineSpacing>7</LineSpacing></S>")));
    // The binary form has no names, only the seven integers in the same order inside the frame, so
    // adding or moving a value would break the reading of existing data.
    EXPECT_EQ(WriteBinary(spec), Framed(Int32(1) + Int32(2) + Int32(3) + Int32(4) + Int32(5) + Int32(6) + Int32(7)));
}

TEST(QSAVTextFieldRules, EachKindAnswersForItself)
{
    StartModel();
    QSAVBodyTextFieldRules body = DialogueRules();
    QSAVHeaderFooterTextFieldRules header(Courier(), QSAVParagraphSpec(), "QSHDR", 4, -1, false);
    QSAVDetailedHeaderTextFieldRules label(Courier(), QSAVParagraphSpec(), "QSHL", 6, -1, false);

    EXPECT_EQ(body.GetTypeName(), "QSAVBodyTextFieldRules");
    EXPECT_EQ(header.GetTypeName(), "QSAVHeaderFooterTextFieldRules");
    EXPECT_EQ(label.GetTypeName(), "QSAVDetailedHeaderTextFieldRules");
    EXPECT_EQ(body.GetContainerID(), 1);
    EXPECT_EQ(header.GetContainerID(), -1);
    EXPECT_EQ(label.GetContainerID(), -1);
    // Header/footer and detailed header rules ignore the priority they are given and keep
    // reporting the largest 32-bit value. Only body rules store it.
    header.SetElementPriority(5);
    label.SetElementPriority(5);
    body.SetElementPriority(5);
    EXPECT_EQ(header.GetElementPriority(), 2147483647);
    EXPECT_EQ(label.GetElementPriority(), 2147483647);
    EXPECT_EQ(body.GetElementPriority(), 5);
    EXPECT_TRUE(header.IsHeaderFooterRules());
    EXPECT_FALSE(label.IsHeaderFooterRules());
    EXPECT_FALSE(body.IsHeaderFooterRules());

    const QSAVParagraphSpecInterface* kinds[] = {&body, &header, &label};
    // One row for each kind, with columns in the order of the answers array below: alignment, line
    // spacing, space before, space after, left indent, right indent. Only body rules allow more
    // than the alignment to be edited.
    const bool editable[][6] = {{true, true, true, true, true, true}, {true, false, false, false, false, false},
                                {true, false, false, false, false, false}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QSAVParagraphSpecInterface& r = *kinds[k];
        const bool answers[] = {r.CanEditAlignment(),  r.CanEditLineSpacing(), r.CanEditSpaceBefore(),
                                r.CanEditSpaceAfter(), r.CanEditLeftIndent(),  r.CanEditRightIndent()};
        // This form of std::equal takes its length from the first range alone, so each table row
        // must have as many entries as there are answers.
        EXPECT_TRUE(std::equal(std::begin(answers), std::end(answers), std::begin(editable[k])));
    }

    // Header/footer rules come with two tab stops whichever constructor makes them, and detailed
    // header rules have none.
    ASSERT_EQ(header.GetTabStops().size(), 2u);
    EXPECT_EQ(header.GetTabStops()[0].kind, 2);
    EXPECT_EQ(header.GetTabStops()[1].kind, 3);
    EXPECT_TRUE(QSAVHeaderFooterTextFieldRules().GetTabStops().size() == 2u);
    EXPECT_TRUE(label.GetTabStops().empty());
}

TEST(QSAVTextFieldRules, HiddenBodyRulesMapNothing)
{
    QSAVBodyTextFieldRules rules = DialogueRules();
    EXPECT_TRUE(rules.MapsElement("D"));
    // Element names are compared with regard to case.
    EXPECT_FALSE(rules.MapsElement("d"));
    rules.SetHidden(true);
    EXPECT_FALSE(rules.MapsElement("D"));
    EXPECT_FALSE(rules.IsShown());
    // Showing the rules again restores the mapping, so hiding only masks the element name and does
    // not clear it.
    rules.SetHidden(false);
    EXPECT_TRUE(rules.MapsElement("D"));
    EXPECT_TRUE(rules.IsShown());
}

TEST(QSAVTextFieldRules, EachKindMakesItsOwnField)
{
    StartModel();
    QSAVDataMgr list;
    // All three kinds get this same item, so the fields differ only in the maker method that was
    // reached.
    list.AppendItem(QSAVDataItem("D", "Hello."));
    RecordingFieldMaker maker;
    QSAVBodyTextFieldRules body = DialogueRules();
    // These rules are default-constructed, with no identifier or element set, which shows that the
    // class alone decides the kind of field.
    QSAVHeaderFooterTextFieldRules footer;
    QSAVDetailedHeaderTextFieldRules entry;
    // CreateField hands back a raw pointer that the caller must own. Each new field is given the
    // one before it, and the first gets null because nothing precedes it.
    std::unique_ptr<QSAVField> first(body.CreateField(list.GetItemAt(0), nullptr, maker));
    std::unique_ptr<QSAVField> second(footer.CreateField(list.GetItemAt(0), first.get(), maker));
    std::unique_ptr<QSAVField> third(entry.CreateField(list.GetItemAt(0), second.get(), maker));
    EXPECT_EQ(first->kind, "single text field");
    EXPECT_EQ(first->text, "Hello.");
    EXPECT_EQ(second->kind, "header/footer field");
    EXPECT_EQ(second->previous, first.get());
    EXPECT_EQ(third->kind, "header entry field");
}

TEST(QSAVTextFieldRules, BodyRulesRoundTripWithContainerFirst)
{
    StartModel();
    const QSAVBodyTextFieldRules rules = DialogueRules();
    // In the binary form only the order counts: the ContainerID leads.
    const std::string binary = WriteBinary(rules);
    // The first four bytes belong to the frame, so the values start at offset 4. Container 1 comes
    // there, then field 3 and parent 2 in the eight bytes from offset 8.
    EXPECT_EQ(binary.substr(4, 4), Int32(1));
    EXPECT_EQ(binary.substr(8, 8), Int32(3) + Int32(2));

    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        QSAVBodyTextFieldRules back;
        if (xml)
            ASSERT_TRUE(ReadXml(WriteXml("R", rules), "R", back));
        else
            ReadBinary(binary, back);
        EXPECT_EQ(back.GetContainerID(), 1);
        EXPECT_EQ(back.GetFieldID(), 3);
        EXPECT_EQ(back.GetParentFieldID(), 2);
        EXPECT_TRUE(back.GetKeepWithChildren());
        EXPECT_EQ(back.GetElementMapping(), "D");
        EXPECT_EQ(back.GetPrefix(), "(");
        EXPECT_EQ(back.GetSuffix(), ")");
        EXPECT_EQ(back.GetElementPriority(), 1);
        EXPECT_FALSE(back.IsHidden());
        EXPECT_TRUE(back.GetParagraphSpec() == rules.GetParagraphSpec());
        // "Courier" is not installed: the substitution table's font comes back.
        EXPECT_EQ(back.GetFontSpec().GetName(), "Courier New");
        EXPECT_EQ(back.GetFontSpec().GetSize(), 10);
    }
}

TEST(QSAVTextFieldRules, AbsentValues)
{
    StartModel();
    // Every value that the XML below leaves out starts away from its default, so it can be seen
    // whether reading resets it or keeps it.
    QSAVHeaderFooterTextFieldRules header(Courier(), QSAVParagraphSpec(2, 0, 0, 0, 0, 0, 0), "QSHDR", 4, 1, true);
    ASSERT_TRUE(ReadXml(XmlDocument("<R><KeepWithChildren>false</KeepWithChildren>"
                                    "<FontSpec><Name>Helvetica</Name></FontSpec></R>"),
                        "R", header));
    // Absent identifiers do not keep their old values: field 4 and parent 1 both become -1.
    EXPECT_EQ(header.GetFieldID(), -1);
    EXPECT_EQ(header.GetParentFieldID(), -1);
    EXPECT_FALSE(header.GetKeepWithChildren());
    // The element name and the paragraph settings, by contrast, stay as they were when the
    // document does not mention them.
    EXPECT_EQ(header.GetElementMapping(), "QSHDR");
    EXPECT_EQ(header.GetParagraphSpec().GetAlignment(), 2);
    // The stored Helvetica is replaced by Arial. The font element has no size, so the previous 10
    // remains, which shows that a font is updated value by value.
    EXPECT_EQ(header.GetFontSpec().GetName(), "Arial");
    EXPECT_EQ(header.GetFontSpec().GetSize(), 10);
    // The tab stops are set by the constructors, never stored.
    EXPECT_EQ(header.GetTabStops().size(), 2u);
    EXPECT_EQ(Compact(WriteXml("R", header)).find("Tab"), std::string::npos);
}
