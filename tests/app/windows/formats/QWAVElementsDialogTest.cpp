// Tests of the Elements dialog: lengths typed and stepped, refused values, alignment, what an element lacks, fonts, and OK as one undo step.
#include "AVDialogTestSupport.h"
#include "Cp1252.h"
#include "DialogFactoryDouble.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSAVBodyTextFieldRules.h"
#include "QWAVElementsControls.h"
#include "QWAVElementsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace avdialogtest;
using D = QWAVElementsDialog;

namespace {

// Walks the format's rules and returns the first body text rules mapped to the element code; the
// cast passes over rules of other kinds. A missing element throws, so the test fails with the code
// named. The reference is to an object the format holds, and the tests look it up anew after a
// change instead of keeping it.
QSAVBodyTextFieldRules& Body(QSAVFormat& format, const std::string& element)
{
    for (const auto& rules : format.GetFieldRulesMgr().GetRulesList()) {
        if (auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(rules.get()); body && body->GetElementMapping() == element)
            return *body;
    }
    throw std::runtime_error("no rules for " + element);
}

// Gives -1 when no row has exactly this name, which Select turns into a test failure.
int RowOf(D& dialog, const char* name)
{
    auto* list = dialog.GetItem<QListWidget>(D::kElementList);
    const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.front());
}

// A failed assertion returns from this helper alone, so the caller carries on with the old row.
// Moving the current row does not prove the switch was accepted: the dialog can refuse it and put
// the row back, so tests that depend on the switch check GetSelectedIndex().
void Select(D& dialog, const char* name)
{
    const int row = RowOf(dialog, name);
    ASSERT_GE(row, 0) << name;
    dialog.GetItem<QListWidget>(D::kElementList)->setCurrentRow(row);
}

// Replaces the whole field at once. Qt's setText sends textChanged but not textEdited or
// editingFinished.
void Type(D& dialog, int id, const char* text) { dialog.GetItem<QLineEdit>(id)->setText(QString::fromLatin1(text)); }

// Qt ignores click() on a disabled button, so a press that should have worked shows up as a
// missing effect later in the test.
void Press(D& dialog, int id) { dialog.GetItem<QPushButton>(id)->click(); }

// Runs the dialog on the format with the test's actions inside it, then applies it as the Elements command does after OK.
bool RunCommand(QSAVDocument& document, QSAVFormat& format, const std::function<void(D&)>& act, int* refreshes)
{
    D dialog(format, document.GetElementList());
    // Has to be set up before DoModal, which does not return until the dialog ends; act therefore
    // finishes by pressing OK or Cancel.
    testsupport::OnNextModal([&](QWidget&) { act(dialog); });
    if (dialog.DoModal() != mfc::IDOK)
        return false;
    // The refresh callback is called again on undo, after this function has returned. It holds a
    // copy of the pointer, so the caller's counter must outlive any undo or redo of this step.
    ApplyElements(document, format, dialog.GetModel(), {nullptr, [refreshes] { ++*refreshes; }});
    return true;
}

} // namespace

TEST(ElementsControls, ArrowsStepInEighthsWithinEightInches)
{
    // A value is cut down to whole eighths and then stepped: 1.30 is 10.4 eighths, cut to 10, and
    // one more makes 11, or 1.375. The 2.54 cm row going down must count as 8 eighths and give 7;
    // cutting the hair-under value plainly would give 6, or 0.75.
    const struct {
        const char* name;
        const char* text;
        int step;
        const char* want;
    } rows[] = {
        {"up to the top", "7.95\"", 1, "8.00\""},
        {"up at the top changes nothing", "8.00\"", 1, "8.00\""},
        {"a value off the eighths is cut first", "1.30\"", 1, "1.38\""},
        {"down from an eighth", "0.13\"", -1, "0.00\""},
        {"a length the parser reads a hair under an inch", "2.54 cm", -1, "0.88\""},
        {"down at zero changes nothing", "0\"", -1, "0\""},
        {"centimetres typed", "2.54 cm", 1, "1.12\""},
        {"text that is no measurement counts as 0", "abc", 1, "0.12\""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Exact halves print to the even digit: 1.125 gives 1.12 and 1.375 gives 1.38. At zero a
        // step down hands back the text as typed, 0" and not 0.00".
        EXPECT_EQ(QWAVElementsControls::StepLength(r.text, r.step), r.want);
    }
}

TEST(ElementsControls, AlignmentAndSpacingEntries)
{
    // Values 3 and 7 have no entry of their own: 3 takes entry 1 and 7 falls back to entry 0.
    // Sending the index back through AlignmentValue shows that the stored number is then replaced,
    // 3 becoming 1.
    const struct {
        std::int32_t alignment;
        int index;
        std::int32_t saved;
    } alignments[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 1}, {7, 0, 0}};
    for (const auto& a : alignments) {
        SCOPED_TRACE(a.alignment);
        EXPECT_EQ(QWAVElementsControls::AlignmentIndex(a.alignment), a.index);
        EXPECT_EQ(QWAVElementsControls::AlignmentValue(QWAVElementsControls::AlignmentIndex(a.alignment)), a.saved);
    }
    // 0x18000 is one and a half times 0x10000, and 0x20000 is twice it. Entry 0 does not
    // round-trip: 0x10000 selects it, but it is saved as 0.
    EXPECT_EQ(QWAVElementsControls::SpacingIndex(0x18000), 1);
    EXPECT_EQ(QWAVElementsControls::SpacingIndex(0x20000), 2);
    EXPECT_EQ(QWAVElementsControls::SpacingIndex(0x10000), 0);
    EXPECT_EQ(QWAVElementsControls::SpacingValue(1), 0x18000);
    EXPECT_EQ(QWAVElementsControls::SpacingValue(2), 0x20000);
    EXPECT_EQ(QWAVElementsControls::SpacingValue(0), 0);
}

class ElementsDialog : public AVDialogTest {};

TEST_F(ElementsDialog, OKStoresTypedLengthsAsOneUndoStep)
{
    QSAVFormat& format = TwoColumn();
    const std::int32_t indentBefore = Body(format, "C").GetParagraphSpec().GetLeftIndent();
    int refreshes = 0;
    std::string caption;
    const bool ok = RunCommand(*document, format, [&](D& dialog) {
        caption = dialog.GetWindowText();
        Select(dialog, "Character");
        Type(dialog, D::kLeftIndent, "2.54 cm");
        // Entry 2 is the one saved as 0x20000, checked below.
        dialog.GetItem<QComboBox>(D::kSpacing)->setCurrentIndex(2);
        Press(dialog, mfc::IDOK);
    }, &refreshes);
    ASSERT_TRUE(ok);
    EXPECT_EQ(caption, ".: " + format.GetName());
    EXPECT_EQ(Body(format, "C").GetParagraphSpec().GetLeftIndent(), 72) << "one inch, in points";
    EXPECT_EQ(Body(format, "C").GetParagraphSpec().GetLineSpacing(), 0x20000);
    EXPECT_TRUE(platform.modified);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(document->CanUndo());

    // Indent and spacing were both changed, yet a single Undo brings the document back to
    // unmodified, which shows they went in as one step.
    document->Undo();
    EXPECT_EQ(Body(format, "C").GetParagraphSpec().GetLeftIndent(), indentBefore);
    EXPECT_FALSE(platform.modified) << "back to the document as it was made";
    EXPECT_EQ(refreshes, 2);
    document->Redo();
    EXPECT_EQ(Body(format, "C").GetParagraphSpec().GetLeftIndent(), 72);
    EXPECT_TRUE(platform.modified);
}

TEST_F(ElementsDialog, CancelLeavesTheFormatAndTheHistory)
{
    QSAVFormat& format = TwoColumn();
    const std::int32_t before = Body(format, "V").GetParagraphSpec().GetSpaceBefore();
    int refreshes = 0;
    EXPECT_FALSE(RunCommand(*document, format, [&](D& dialog) {
        // Leaving the element makes the dialog take in the typed 3, so Cancel has an accepted
        // change to discard and not just text in a field.
        Select(dialog, "Video Description");
        Type(dialog, D::kSpaceBefore, "3");
        Select(dialog, "Character");
        Press(dialog, mfc::IDCANCEL);
    }, &refreshes));
    EXPECT_EQ(Body(format, "V").GetParagraphSpec().GetSpaceBefore(), before);
    EXPECT_FALSE(platform.modified);
    EXPECT_FALSE(document->CanUndo());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ElementsDialog, ALengthOverEightInchesIsRefusedAndTheDialogStays)
{
    // Records the refusals so that their number and wording can be checked while the dialog is
    // still open.
    RecordingDialogFactory alerts;
    D dialog(TwoColumn(), document->GetElementList());
    testsupport::OnNextModal([&](QWidget&) {
        Select(dialog, "Video Description");
        const int video = dialog.GetSelectedIndex();
        Type(dialog, D::kSpaceBefore, "9");
        Select(dialog, "Character");
        EXPECT_EQ(dialog.GetSelectedIndex(), video) << "switching is refused";
        EXPECT_EQ(dialog.GetItem<QListWidget>(D::kElementList)->currentRow(), video) << "the list snaps back";
        Press(dialog, mfc::IDOK);
        EXPECT_TRUE(dialog.GetWindow()->isVisible()) << "OK is refused too";
        // One alert comes from the refused switch and one from the refused OK.
        ASSERT_EQ(alerts.alerts.size(), 2u);
        EXPECT_EQ(alerts.alerts[0].message, "The measurement should be between 0.00\" and 8.00\".");
        // The upper limit itself is allowed, so the same field now lets OK through.
        Type(dialog, D::kSpaceBefore, "8");
        Press(dialog, mfc::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
}

TEST_F(ElementsDialog, WhatTheElementHasDecidesWhatCanBeEdited)
{
    QSAVFormat& format = TwoColumn();
    // Puts alignment 3 into the format before the dialog is built from it. The spec is copied,
    // changed and set back whole.
    Body(format, "D").SetParagraphSpec([&] {
        QSAVParagraphSpec spec = Body(format, "D").GetParagraphSpec();
        spec.SetAlignment(3);
        return spec;
    }());
    D dialog(format, document->GetElementList());
    testsupport::OnNextModal([&](QWidget&) {
        Select(dialog, "Dialogue");
        EXPECT_EQ(dialog.GetItem<QComboBox>(D::kAlignment)->currentText(), "Centered") << "justified shows as centred";
        EXPECT_TRUE(dialog.GetDlgItem(D::kPrefix)->isEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(D::kHide)->isEnabled());
        Type(dialog, D::kPrefix, "(");

        Select(dialog, "Header");
        // Makes sure the switch took place; otherwise the checks below would look at Dialogue's
        // controls.
        ASSERT_NE(dialog.GetSelectedIndex(), RowOf(dialog, "Dialogue"));
        for (int id : {D::kPrefix, D::kSuffix, D::kHide, D::kSpaceBefore, D::kSpaceBeforeArrows, D::kSpacing})
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(dialog.GetDlgItem(D::kAlignment)->isEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(D::kSetFont)->isEnabled());
        // The disabled field still shows Dialogue's text, so what it displays is not Header's own
        // prefix.
        EXPECT_EQ(dialog.GetDlgItemText(D::kPrefix), "(") << "left as it was";
        Press(dialog, mfc::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), mfc::IDOK);
    // Writes the model straight into the format, without the document and its undo history.
    dialog.GetModel().ApplyToFormat();
    // The alignment box was never touched: pressing OK is enough to turn 3 into 1.
    EXPECT_EQ(Body(format, "D").GetParagraphSpec().GetAlignment(), 1) << "saved as centred";
    EXPECT_EQ(Body(format, "D").GetPrefix(), "(");
}

TEST_F(ElementsDialog, ArrowsHiddenAndFonts)
{
    QSAVFormat& format = TwoColumn();
    D dialog(format, document->GetElementList());
    std::vector<std::string> offered;
    // Stands in for the font chooser: notes the font it was offered and answers with a fixed one,
    // keeping the rest of the description.
    dialog.SetFontChooser([&](const QSFontDesc& desc) {
        offered.push_back(desc.GetName());
        QSFontChoice choice;
        choice.chosen = true;
        choice.desc = desc;
        choice.desc.SetName("Times New Roman");
        choice.desc.SetSize(18);
        return choice;
    });
    std::string fontShown;
    testsupport::OnNextModal([&](QWidget&) {
        Select(dialog, "Video Description");
        // 7.95 is 63.6 eighths, cut to 63, so the first click reaches 64, or 8.00, and the second
        // has no room left.
        Type(dialog, D::kRightIndent, "7.95");
        auto* up = dialog.GetDlgItem(D::kRightIndentArrows)->findChild<QToolButton*>("up");
        up->click();
        EXPECT_EQ(dialog.GetDlgItemText(D::kRightIndent), "8.00\"");
        up->click();
        EXPECT_EQ(dialog.GetDlgItemText(D::kRightIndent), "8.00\"");
        dialog.GetItem<QCheckBox>(D::kHide)->setChecked(true);
        Press(dialog, D::kSetFont);
        fontShown = dialog.GetDlgItemText(D::kFontDescription);
        Press(dialog, D::kApplyFontToAll);
        Press(dialog, mfc::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), mfc::IDOK);
    dialog.GetModel().ApplyToFormat();
    EXPECT_EQ(offered.size(), 1u);
    // Matches just the start of the description, leaving what follows the size open.
    EXPECT_EQ(fontShown.rfind("Times New Roman 18", 0), 0u) << fontShown;
    // Eight inches at 72 points each.
    EXPECT_EQ(Body(format, "V").GetParagraphSpec().GetRightIndent(), 576);
    EXPECT_TRUE(Body(format, "V").IsHidden());
    // These elements were never selected; their font comes from the apply-to-all button.
    for (const char* element : {"C", "D", "P"}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(Body(format, element).GetFontSpec().GetName(), "Times New Roman");
        EXPECT_EQ(Body(format, element).GetFontSpec().GetSize(), 18);
    }
}
