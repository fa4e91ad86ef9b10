// Tests of the Elements dialog's model: typed measurements, one element's settings, the working copy, fonts and indent help.
#include "QSAVElementsModel.h"

#include "DialogFactoryDouble.h"
#include "DocumentTestSupport.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVFormatFactory.h"
#include "QSAVMeasurement.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;

// The index of the element's rules in the format's list.
std::int32_t IndexOf(const QSAVFormat& format, const std::string& element)
{
    const auto& rules = format.GetFieldRulesMgr().GetRulesList();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i]->GetElementMapping() == element)
            return static_cast<std::int32_t>(i);
    }
    // No rules map to the element. The settings test shows that the model accepts -1 and offers
    // nothing for it, but Body below must not get it.
    return -1;
}

// The element must be in the format and have body rules: -1 would turn into a huge index, and
// rules of another kind make the reference cast throw. Callers fetch the rules anew each time
// instead of keeping the reference, because applying a model may replace the objects in the list.
QSAVBodyTextFieldRules& Body(QSAVFormat& format, const std::string& element)
{
    return dynamic_cast<QSAVBodyTextFieldRules&>(
        *format.GetFieldRulesMgr().GetRulesList()[static_cast<std::size_t>(IndexOf(format, element))]);
}

// Gives a snapshot of the list in its own order, one string for each entry. Body rules show their
// suffix after an equals sign, as in "C= says" or "V=", and other rules only their element, as in
// "QSHDR". Comparing two snapshots thus also catches a changed order or kind.
Strings Suffixes(const QSAVFieldRulesMgr& rules)
{
    Strings suffixes;
    for (const auto& r : rules.GetRulesList()) {
        const auto* body = dynamic_cast<const QSAVBodyTextFieldRules*>(r.get());
        suffixes.push_back(r->GetElementMapping() + (body ? "=" + body->GetSuffix() : ""));
    }
    return suffixes;
}

} // namespace

TEST(Measurement, ParsedAsInches)
{
    // A number without a unit means inches, and centimetres and millimetres are converted, so 2.54
    // cm and 25.4mm both give 1. Unit names ignore case and may touch the number. Text that cannot
    // be read yields 0, the same as a typed zero, which is why validity is a separate question.
    const struct {
        const char* name;
        std::string text;
        double inches;
        bool valid;
    } rows[] = {
        {"centimetres", "2.54 cm", 1.0, true},
        {"millimetres joined to the number", "25.4mm", 1.0, true},
        {"inch mark", "1.5\"", 1.5, true},
        {"inches", "1.5 inches", 1.5, true},
        {"inch in mixed case", "1.5 Inch", 1.5, true},
        {"IN", "2 IN", 2.0, true},
        {"number alone", "1.5", 1.5, true},
        {"leading blanks and point", "  .5in", 0.5, true},
        {"plus sign", "+2", 2.0, true},
        {"negative", "-1", -1.0, true},
        {"only the first word counts", "1.5 in and more", 1.5, true},
        {"feet", "1.5 ft", 0, false},
        {"letters", "abc", 0, false},
        {"empty", "", 0, false},
        {"sign alone", "-", 0, false},
        {"two signs", "+-2", 0, false},
        {"beyond double precision", "1e999", 0, false},
        // A unit word of any length is read whole; nothing is cut to a buffer.
        {"a very long unit", "1 " + std::string(5000, 'x'), 0, false},
        {"a long run of inches", "3 " + std::string(300, 'I'), 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The tolerance covers the division by 2.54 or 25.4, which need not come out exact in
        // binary.
        EXPECT_NEAR(ParseMeasurement(r.text), r.inches, 1e-6);
        EXPECT_EQ(IsValidMeasurement(r.text), r.valid);
    }
}

TEST(Measurement, ValidatedWithAnAlert)
{
    // Both limits are allowed: 20.32 cm is exactly 8 inches and passes. Validity has to be tested
    // before the range, because "x" and "1.5 ft" parse to 0, which lies within 0 to 8 and would
    // otherwise be accepted.
    const struct {
        const char* text;
        bool accepted;
        const char* alert;
    } rows[] = {
        {"9", false, "The measurement should be between 0.00\" and 8.00\"."},
        {"8", true, nullptr},
        {"0", true, nullptr},
        {"20.32 cm", true, nullptr},
        {"-0.1", false, "The measurement should be between 0.00\" and 8.00\"."},
        {"x", false, "This is not a valid measurement."},
        {"1.5 ft", false, "This is not a valid measurement."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // A new recorder for each row starts with no alerts, so the count below belongs to this
        // text alone.
        RecordingDialogFactory dialogs;
        EXPECT_EQ(ValidateMeasurement(r.text, 0, 8), r.accepted);
        // An accepted measurement must not raise a dialog at all.
        if (!r.alert) {
            EXPECT_TRUE(dialogs.alerts.empty());
            continue;
        }
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].message, r.alert);
        EXPECT_EQ(dialogs.alerts[0].detail, "");
        EXPECT_EQ(dialogs.alerts[0].alertType, kAlertOK);
    }
}

TEST(QSAVElementSettings, ParagraphLengthsInInches)
{
    StartModel();
    FixedMetrics metrics;
    auto format = QSAVFormatFactory(metrics).CreateTwoColumnAVFormat();
    QSAVElementsModel model(format->GetFieldRulesMgr(), QSAVElementList());
    // The index is found in the format but used in the model, so the model's working copy has to
    // keep the order of the format's list.
    QSAVElementSettings video = model.GetElementSettings(IndexOf(*format, "V"));

    // Each row names a setter and getter in inches and the stored value in whole points, at 72 to
    // the inch. Halves round up: 36.5 / 72 inches is stored as 37. Likewise 0.26 inches is 18.72
    // points and becomes 19.
    const struct {
        const char* name;
        void (QSAVElementSettings::*set)(double);
        double (QSAVElementSettings::*get)() const;
        std::int32_t (QSAVParagraphSpec::*stored)() const;
        double inches;
        std::int32_t points;
    } rows[] = {
        {"left indent", &QSAVElementSettings::SetLeftIndent, &QSAVElementSettings::GetLeftIndent,
         &QSAVParagraphSpec::GetLeftIndent, 0.5, 36},
        {"right indent", &QSAVElementSettings::SetRightIndent, &QSAVElementSettings::GetRightIndent,
         &QSAVParagraphSpec::GetRightIndent, 0.25, 18},
        {"space before, a half point up", &QSAVElementSettings::SetSpaceBefore, &QSAVElementSettings::GetSpaceBefore,
         &QSAVParagraphSpec::GetSpaceBefore, 36.5 / 72, 37},
        {"space after, to the nearest point", &QSAVElementSettings::SetSpaceAfter,
         &QSAVElementSettings::GetSpaceAfter, &QSAVParagraphSpec::GetSpaceAfter, 0.26, 19},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The stored value is noted first because the format's own default is not assumed to be
        // zero.
        const std::int32_t before = (Body(*format, "V").GetParagraphSpec().*r.stored)();
        (video.*r.set)(r.inches);
        EXPECT_EQ((Body(*format, "V").GetParagraphSpec().*r.stored)(), before) << "the format waits for OK";
        // The getter gives back the rounded points, not the typed number: after 0.26 it answers 19
        // / 72, about 0.264.
        EXPECT_DOUBLE_EQ((video.*r.get)(), r.points / 72.0);
        // The same settings object goes on to the next row, so it must stay tied to the working
        // copy after the model has been applied.
        model.ApplyToFormat();
        EXPECT_EQ((Body(*format, "V").GetParagraphSpec().*r.stored)(), r.points);
    }
    video.SetAlignment(1);
    video.SetLineSpacing(kAVLineSpacingDouble);
    EXPECT_EQ(video.GetAlignment(), 1);
    EXPECT_EQ(video.GetLineSpacing(), kAVLineSpacingDouble);
    // The indent comes from the first row of the loop. It must survive the later setters, each of
    // which rewrites only its own part of the paragraph settings.
    EXPECT_EQ(video.GetLeftIndent(), 0.5) << "one value changes at a time";
}

TEST(QSAVElementSettings, WhatEachKindOfRulesOffers)
{
    StartModel();
    FixedMetrics metrics;
    auto format = QSAVFormatFactory(metrics).CreateTwoColumnAVFormat();
    QSAVElementList elements;
    // QSHL is left out on purpose. Its rules exist in the format, but ids and display names come
    // from this list, so the settings for it work while both names stay empty.
    for (const char* id : {"V", "C", "D", "P", "QSHDR"})
        elements.AddElement(QSAVElement(id, false));
    QSAVElementsModel model(format->GetFieldRulesMgr(), elements);

    // Body rules offer everything. The page header and the detailed-header label offer a font and
    // alignment only. An index outside the list, on either side, still returns a settings object,
    // one that offers nothing.
    const struct {
        const char* name;
        std::int32_t index;
        bool prefixSuffix, hidable, font;
        Strings editable;
        const char* elementID;
        const char* displayName;
    } rows[] = {
        {"body", IndexOf(*format, "C"), true, true, true,
         {"alignment", "spacing", "before", "after", "left", "right"}, "C", "Character"},
        {"page header", IndexOf(*format, "QSHDR"), false, false, true, {"alignment"}, "QSHDR", "Header"},
        {"detailed-header label, not in the element list", IndexOf(*format, "QSHL"), false, false, true,
         {"alignment"}, "", ""},
        {"outside the list", 99, false, false, false, {}, "", ""},
        {"negative index", -1, false, false, false, {}, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVElementSettings settings = model.GetElementSettings(r.index);
        EXPECT_EQ(settings.HasPrefixSuffix(), r.prefixSuffix);
        EXPECT_EQ(settings.HasHidable(), r.hidable);
        EXPECT_EQ(settings.HasFontSpec(), r.font);
        Strings editable;
        // The answers are collected in this order, so the expected lists above must name them in
        // the same order.
        const std::pair<const char*, bool> questions[] = {
            {"alignment", settings.CanEditAlignment()}, {"spacing", settings.CanEditLineSpacing()},
            {"before", settings.CanEditSpaceBefore()},  {"after", settings.CanEditSpaceAfter()},
            {"left", settings.CanEditLeftIndent()},     {"right", settings.CanEditRightIndent()}};
        for (const auto& [question, answer] : questions) {
            if (answer)
                editable.push_back(question);
        }
        EXPECT_EQ(editable, r.editable);
        EXPECT_EQ(settings.GetElementID(), r.elementID);
        EXPECT_EQ(settings.GetDisplayName(), r.displayName);
        // Setters for something the rules do not offer are ignored without an error, and the
        // getters keep giving neutral values. The dialog can therefore call them for any kind of
        // rules.
        if (!r.prefixSuffix) {
            settings.SetPrefix("(");
            settings.SetHidden(true);
            EXPECT_EQ(settings.GetPrefix(), "");
            EXPECT_FALSE(settings.IsHidden());
        }
        // Without rules behind the settings, the indent stays 0 and the font falls back to size
        // 12.
        if (!r.font) {
            settings.SetLeftIndent(1);
            EXPECT_EQ(settings.GetLeftIndent(), 0);
            EXPECT_EQ(settings.GetFontSpec().GetSize(), 12);
        }
    }
}

TEST(QSAVElementsModel, CancelLeavesTheFormatAndOKReplacesItsRules)
{
    StartModel();
    FixedMetrics metrics;
    auto format = QSAVFormatFactory(metrics).CreateTwoColumnAVFormat();
    const Strings before = Suffixes(format->GetFieldRulesMgr());
    {
        // This model goes out of scope without being applied, which is what Cancel amounts to. The
        // settings objects are temporaries, so the edits reach the model's working copy or
        // nothing.
        QSAVElementsModel cancelled(format->GetFieldRulesMgr(), QSAVElementList());
        cancelled.GetElementSettings(IndexOf(*format, "C")).SetSuffix(" says");
        cancelled.GetElementSettings(IndexOf(*format, "D")).SetHidden(true);
    }
    EXPECT_EQ(Suffixes(format->GetFieldRulesMgr()), before);
    // The snapshot does not show the hidden flag, so the second edit is checked by itself.
    EXPECT_FALSE(Body(*format, "D").IsHidden());

    QSAVElementsModel model(format->GetFieldRulesMgr(), QSAVElementList());
    EXPECT_EQ(model.GetElementCount(), 8);
    model.GetElementSettings(IndexOf(*format, "C")).SetSuffix(" says");
    QSAVFieldRulesMgr& applied = model.ApplyToFormat();
    // The rules are exchanged inside the format's existing manager, so references to the manager
    // stay good after OK.
    EXPECT_EQ(&applied, &format->GetFieldRulesMgr());
    // One suffix changes while the order, the kinds and the parenthetical's own ")" remain.
    EXPECT_EQ(Suffixes(applied), (Strings{"QSHDR", "QSHL", "QSHV", "V=", "C= says", "D=", "P=)", "QSFTR"}));
    // The field id must come through the copy and back.
    EXPECT_EQ(applied.FindRulesForElement("C")->GetFieldID(), 1);
}

TEST(QSAVElementsModel, FontNameAndSizeForAll)
{
    StartModel();
    FixedMetrics metrics;
    auto format = QSAVFormatFactory(metrics).CreateLinearFormat();
    QSAVElementsModel model(format->GetFieldRulesMgr(), QSAVElementList());
    // One call sets the name and size in the whole working copy; the format follows only when the
    // model is applied.
    model.ApplyFontToAll("Courier New", 10);
    model.ApplyToFormat();
    for (const auto& rules : format->GetFieldRulesMgr().GetRulesList()) {
        SCOPED_TRACE(rules->GetElementMapping());
        // The cast throws unless the rules carry a font, so this also requires a font of every
        // entry in the linear format.
        const QSFontSpec font = dynamic_cast<QSAVFontSpecInterface&>(*rules).GetFontSpec();
        EXPECT_EQ(font.GetName(), "Courier New");
        EXPECT_EQ(font.GetSize(), 10);
    }
    // Styles belong to each element and are not touched: video stays bold capitals and character
    // plain capitals.
    EXPECT_EQ(Body(*format, "V").GetFontSpec().GetStyle(), kStyleAllCaps | kStyleBold);
    EXPECT_EQ(Body(*format, "C").GetFontSpec().GetStyle(), kStyleAllCaps);
}

TEST(QSAVElementsModel, IndentHelpText)
{
    StartModel();
    FixedMetrics metrics;
    QSAVFormatFactory factory(metrics);
    auto twoColumn = factory.CreateTwoColumnAVFormat();
    auto inlineCharacter = factory.CreateTwoColumnAVFormat();
    // Both formats were made alike, so the dialogue's container is the only difference between
    // them. It moves the reference point of dialogue and parenthetical from the second column to
    // the character, while the video text stays the same.
    Body(*inlineCharacter, "D").SetContainerID(2);
    auto radio = factory.CreateRadioThreeColumnFormat();
    auto radioTwoColumn = factory.CreateRadioTwoColumnFormat();
    auto linear = factory.CreateLinearFormat();
    QSAVElementList elements;
    // Page headers are not listed here, and their row below expects no help text.
    for (const char* id : {"V", "C", "D", "P"})
        elements.AddElement(QSAVElement(id, false));

    const std::string page = "vertical line close to the left edge of the page.";
    // The answer depends on the format as well as the element. A parenthetical is measured from
    // the second column, from the character or from the page edge, according to the layout. An
    // empty text means that no help is shown, as for dialogue in the two-column radio format. The
    // pointers are borrowed from the unique_ptrs above, which outlive the table.
    const struct {
        const char* name;
        QSAVFormat* format;
        const char* element;
        std::string text;
    } rows[] = {
        {"video, two columns", twoColumn.get(), "V",
         "The Video Description left indent is measured from the left side of the first column."},
        {"character, two columns", twoColumn.get(), "C",
         "The Character left indent is measured from the left side of the second column."},
        {"parenthetical, two columns", twoColumn.get(), "P",
         "The Parenthetical left indent is measured from the left side of the second column."},
        {"dialogue, two columns", twoColumn.get(), "D",
         "The Dialogue left indent is measured from the left side of the second column."},
        {"dialogue, character inline", inlineCharacter.get(), "D",
         "The Dialogue left indent is measured from right side of the character."},
        {"parenthetical, character inline", inlineCharacter.get(), "P",
         "The Parenthetical indent is measured from right side of the character."},
        {"video, character inline", inlineCharacter.get(), "V",
         "The Video Description left indent is measured from the left side of the first column."},
        {"video, radio", radio.get(), "V", "The Video Description left indent is measured from the " + page},
        {"dialogue, radio", radio.get(), "D", "The Dialogue left indent is measured from the right side of the character."},
        {"parenthetical, radio", radio.get(), "P",
         "The Parenthetical indent is measured from the right side of the character."},
        {"parenthetical, linear", linear.get(), "P", "The Parenthetical indent is measured from the " + page},
        {"dialogue, linear", linear.get(), "D", "The Dialogue left indent is measured from the " + page},
        {"character, linear", linear.get(), "C", "The Character left indent is measured from the " + page},
        {"character, two-column radio", radioTwoColumn.get(), "C",
         "The Character left indent is measured from the " + page},
        {"dialogue, two-column radio", radioTwoColumn.get(), "D", ""},
        {"page header", twoColumn.get(), "QSHDR", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The model, the format argument and the index must all come from the same format, since
        // the index has meaning only in that format's list.
        QSAVElementsModel model(r.format->GetFieldRulesMgr(), elements);
        EXPECT_EQ(model.GetIndentHelpText(*r.format, IndexOf(*r.format, r.element)), r.text);
    }
}
