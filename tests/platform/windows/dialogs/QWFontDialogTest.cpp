// The font dialog: its load and save rules on partly valid descriptions, and the dialog driven to OK.
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSFontDesc.h"
#include "QSFontTable.h"
#include "QWFontDialog.h"
#include "QWFontDialogModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::OnNextModal;

namespace {

// Checks the font dialog first as a model without a window, then as a real window driven to its
// end. A model test takes the controls from InitialControls, changes some, passes them to Save or
// PressOK and reads GetWorking. A window test queues its steps with OnNextModal beforehand,
// because ChooseFont and DoModal return once the dialog has closed. Tests that need a description
// begin with this one, Arial 14, bold and underlined, red on white, and some mark parts of it not
// valid to stand for a mixed selection.
QSFontDesc FullDescription()
{
    QSFontDesc desc = QSFontDesc::FromFontSpec(QSFontSpec("Arial", 14, kStyleBold | kStyleUnderline, QSColor::Red(),
                                                          QSColor::White(), 0, 5));
    return desc;
}

// Both 1 and 144 are taken, while 200, zero, a negative number and text that is no number fall
// back to 12. A fraction is cut off, so 10.5 gives 10, and a value too large for 32 bits gives 12
// instead of wrapping.
TEST(QWFontDialogModel, TypedSizes)
{
    const std::pair<const char*, std::int32_t> rows[] = {
        {"72", 72}, {"1", 1}, {"144", 144}, {"200", 12}, {"0", 12}, {"-5", 12}, {"abc", 12},
        {" 9", 9},  {"10.5", 10}, {"99999999999", 12},
    };
    for (const auto& [text, want] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QWFontDialogModel::ParseSize(text), want);
    }
}

TEST(QWFontDialogModel, ControlsShowOnlyWhatTheDescriptionHolds)
{
    QSFontDesc mixed = FullDescription();
    // Underline is on in the style bits but missing from this mask, so its box has to show the
    // third state, 2, and not 1. Bold is known but italic is not, which leaves the style text
    // empty.
    mixed.SetValidStyles(kStyleBold | kStyleStrikeOut | kStyleAllCaps);  // italic and underline mixed
    mixed.SetSizeValid(false);
    mixed.SetBackgroundColorValid(false);
    const QWFontDialogModel model(mixed);
    // The argument is the highlight colour to show when the description's own is not valid; an
    // unusual colour makes it recognisable below.
    const QWFontDialogControls c = model.InitialControls(QSColor(1, 2, 3));
    EXPECT_EQ(c.faceText, "Arial");
    EXPECT_EQ(c.sizeText, "");
    EXPECT_EQ(c.styleText, "") << "bold and italic must both be known";
    EXPECT_EQ(c.underline, 2);
    EXPECT_TRUE(c.underlineTriState);
    EXPECT_EQ(c.strikeout, 0);
    EXPECT_FALSE(c.strikeoutTriState);
    EXPECT_EQ(c.highlightColor, QSColor(1, 2, 3));
    EXPECT_EQ(c.textColor, QSColor::Red());

    const QWFontDialogControls full = QWFontDialogModel(FullDescription()).InitialControls(QSColor());
    EXPECT_EQ(full.styleText, "Bold");
    EXPECT_EQ(full.sizeText, "14");
    EXPECT_EQ(full.underline, 1);
    EXPECT_EQ(full.highlightColor, QSColor::White());
}

TEST(QWFontDialogModel, SavingKeepsWhatTheControlsLeaveOpen)
{
    QSFontDesc given = FullDescription();
    given.SetStyle(kStyleBold | kStyleUnderline | 0x10000);
    // 0x8807 covers the styles the dialog manages, and 0x10000 lies outside it. After a save the
    // mask holds managed bits at most, while the style bit 0x10000 itself stays set.
    given.SetValidStyles(0x18807);
    struct Row {
        const char* name;
        std::function<void(QWFontDialogControls&)> change;
        std::function<void(const QSFontDesc&)> check;
    };
    const Row rows[] = {
        {"indeterminate underline keeps the bit and leaves the mask",
         [](QWFontDialogControls& c) { c.underline = 2; },
         [](const QSFontDesc& d) {
             // State 2 means undecided: the bit keeps its given value, and its absence from the
             // mask marks that value as still open.
             EXPECT_TRUE(d.HasStyle(kStyleUnderline));
             EXPECT_EQ(d.GetValidStyles(), 0x8807u & ~kStyleUnderline);
         }},
        {"checked effects set their bits",
         [](QWFontDialogControls& c) {
             c.strikeout = 1;
             c.allCaps = 1;
             c.underline = 0;
         },
         [](const QSFontDesc& d) {
             // Bold is still set because the style text was left at Bold; underline, set in the
             // given description, is cleared by its unchecked box.
             EXPECT_EQ(d.GetStyle() & 0x8807u, kStyleBold | kStyleStrikeOut | kStyleAllCaps);
             EXPECT_EQ(d.GetValidStyles(), 0x8807u);
         }},
        {"a style chosen sets bold and italic",
         [](QWFontDialogControls& c) { c.styleText = "Italic"; },
         [](const QSFontDesc& d) {
             // The style text decides both bits, so Italic also clears the bold that was given.
             EXPECT_FALSE(d.HasStyle(kStyleBold));
             EXPECT_TRUE(d.HasStyle(kStyleItalic));
         }},
        {"no style keeps bold and italic and leaves them open",
         [](QWFontDialogControls& c) { c.styleText = ""; },
         [](const QSFontDesc& d) {
             EXPECT_TRUE(d.HasStyle(kStyleBold));
             EXPECT_EQ(d.GetValidStyles() & 0x3u, 0u);
         }},
        {"no size keeps the given size, not valid",
         [](QWFontDialogControls& c) { c.sizeText = ""; },
         [](const QSFontDesc& d) {
             EXPECT_EQ(d.GetSize(), 14);
             EXPECT_FALSE(d.IsSizeValid());
         }},
        {"a size out of range becomes 12",
         [](QWFontDialogControls& c) { c.sizeText = "200"; },
         [](const QSFontDesc& d) {
             // A typed size counts as a choice even when it is replaced, so 12 is valid, unlike
             // the empty field above.
             EXPECT_EQ(d.GetSize(), 12);
             EXPECT_TRUE(d.IsSizeValid());
         }},
        {"no face keeps the given name, not valid",
         [](QWFontDialogControls& c) { c.faceText = ""; },
         [](const QSFontDesc& d) {
             EXPECT_EQ(d.GetName(), "Arial");
             EXPECT_FALSE(d.IsFontValid());
         }},
        {"colours come from the wells",
         [](QWFontDialogControls& c) {
             c.textColor = QSColor::DarkBlue();
             c.highlightColor = QSColor::Black();
         },
         [](const QSFontDesc& d) {
             EXPECT_EQ(d.GetTextColor(), QSColor::DarkBlue());
             EXPECT_EQ(d.GetBackgroundColor(), QSColor::Black());
             EXPECT_TRUE(d.IsBackgroundColorValid());
         }},
        {"bits the dialog does not manage stay",
         [](QWFontDialogControls&) {},
         [](const QSFontDesc& d) { EXPECT_TRUE(d.HasStyle(0x10000)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Save changes the model's working description, so a new model per row keeps one row's
        // change out of the next.
        QWFontDialogModel model(given);
        QWFontDialogControls c = model.InitialControls(QSColor());
        r.change(c);
        model.Save(c);
        r.check(model.GetWorking());
    }
}

TEST(QWFontDialogModel, NoNameAnywhereTakesTheDefaultFont)
{
    QSFontDesc given = FullDescription();
    given.SetName("");
    QWFontDialogModel model(given);
    QWFontDialogControls c = model.InitialControls(QSColor());
    c.faceText = "";
    model.Save(c);
    // With the name missing from both the description and the controls, a default name is filled
    // in, yet it stays not valid because nobody chose it.
    EXPECT_FALSE(model.GetWorking().GetName().empty());
    EXPECT_FALSE(model.GetWorking().IsFontValid());
}

TEST(QWFontDialogModel, OKKeepsTheLastStyleButReadsTheTypedSize)
{
    QWFontDialogModel model(FullDescription());
    QWFontDialogControls c = model.InitialControls(QSColor());
    // This save stores Bold as the style; PressOK later reads the size from the controls but not
    // the style text.
    model.Save(c);
    c.styleText = "Bold Italic";  // a style box changed without a save is not read at OK
    c.sizeText = "30";            // a size typed and confirmed at once is
    model.PressOK(c);
    const QSFontDesc& d = model.GetWorking();
    EXPECT_FALSE(d.HasStyle(kStyleItalic));
    EXPECT_EQ(d.GetSize(), 30);
    EXPECT_FALSE(d.IsAdornmentStyleValid());
    EXPECT_TRUE(model.IsOKPressed());
}

TEST(QWFontDialog, MixedUnderlineStaysOpenAndOKTakesATypedSize)
{
    QSFontDesc mixed = FullDescription();
    mixed.SetValidStyles(0x8807u & ~kStyleUnderline);
    QSFontDesc chosen = mixed;
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Font");
        // A label without a buddy shows its "&" as it stands.
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text().contains('&')) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        auto* underline = window.findChildren<QCheckBox*>().at(1);
        EXPECT_EQ(underline->text(), "&Underline");
        EXPECT_EQ(underline->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(underline->isTristate());
        auto* size = window.findChildren<QComboBox*>().at(2);
        // Selecting the old text lets the typing replace 14; without it the digits would be added
        // to it.
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), "30");
        QTest::mouseClick(testsupport::FindByText<QPushButton>(window, "OK"), Qt::LeftButton);
    });
    ASSERT_TRUE(QWFontDialog::ChooseFont(chosen));
    EXPECT_EQ(chosen.GetValidStyles() & kStyleUnderline, 0u);
    EXPECT_EQ(chosen.GetSize(), 30);
    EXPECT_EQ(chosen.GetName(), "Arial");
}

TEST(QWFontDialog, CancelLeavesTheDescriptionAndAllUppercaseShowsInThePreview)
{
    QSFontDesc desc = FullDescription();
    const QSFontDesc before = desc;
    // Set by the queued steps, so a null pointer after DoModal means they did not run.
    QWFontDialog* shown = nullptr;
    QWFontDialog dialog(desc);
    OnNextModal([&](QWidget& window) {
        shown = &dialog;
        EXPECT_EQ(dialog.GetPreviewText(), "This is some sample text");
        auto* allCaps = window.findChildren<QCheckBox*>().at(2);
        // A check box reacts to clicks on its indicator and label, and the centre of a wide one
        // may miss both, so the click goes near the left edge.
        QTest::mouseClick(allCaps, Qt::LeftButton, {}, QPoint(4, allCaps->height() / 2));
        EXPECT_EQ(dialog.GetPreviewText(), "THIS IS SOME SAMPLE TEXT");
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDCANCEL);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(desc.IsEqual(before));
}

} // namespace
