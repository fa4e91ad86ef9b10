// Tests of the Layout dialog: what each layout enables, print boxes following show boxes, and OK as one undo step that rebuilds.
#include "AVDialogTestSupport.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSAVConstants.h"
#include "QSAVLayoutSettings.h"
#include "QWAVLayoutDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace avdialogtest;
using C = QWAVLayoutControls;

namespace {

// Each test passes its clicks to Run, which queues them for the next modal dialog, opens the
// Layout dialog on the named format and reports whether OK added an undo step. The fixture's
// rebuild counter is bumped by the callback handed to the dialog, so it counts rebuilds from OK
// and from a later undo alike. Results are then read from the format, the document and the
// platform double, not from the dialog, which is gone once Run returns.
class LayoutDialog : public AVDialogTest {
protected:
    // Runs the Layout command on the format with the test's actions inside the dialog.
    bool Run(const char* formatName, const std::function<void(QWAVLayoutDialog&)>& act)
    {
        QSAVFormat& format = Format(formatName);
        QWAVLayoutDialog dialog(formatName, *document, format, {nullptr, [this] { ++rebuilds; }});
        // Must be queued before DoModal, which does not return until the dialog is closed; the
        // actions therefore have to end by clicking OK or Cancel.
        testsupport::OnNextModal([&](QWidget&) { act(dialog); });
        const std::size_t steps = document->GetUndoCount();
        const int result = dialog.DoModal();
        // True needs both OK and a changed undo count, so Cancel gives false, and so does an OK
        // that altered nothing.
        return result == mfc::IDOK && document->GetUndoCount() != steps;
    }

    static bool Enabled(QWAVLayoutDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    static bool Checked(QWAVLayoutDialog& dialog, int id)
    {
        return dialog.GetItem<QAbstractButton>(id)->isChecked();
    }
    static void Click(QWAVLayoutDialog& dialog, int id) { dialog.GetItem<QAbstractButton>(id)->click(); }

    int rebuilds = 0;
};

} // namespace

TEST_F(LayoutDialog, WhatEachLayoutEnables)
{
    const int columnControls[] = {C::kWideVideo, C::kNarrowVideo, C::kCharacterAbove, C::kCharacterInline,
                                  C::kShowColumnSeparator, C::kShowColumnLabels, C::kPrintColumnSeparator};
    const struct {
        const char* format;
        bool columns;
        bool boxes;
    } rows[] = {
        {kAVTwoColumnFormatName, true, true},
        {kAVLinearFormatName, false, true},
        {kAVRadioFormatName, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        // Copied out inside the callback because the dialog is local to Run.
        std::string caption;
        const bool changed = Run(r.format, [&](QWAVLayoutDialog& dialog) {
            caption = dialog.GetWindowText();
            for (int id : columnControls)
                EXPECT_EQ(Enabled(dialog, id), r.columns) << id;
            EXPECT_EQ(Enabled(dialog, C::kShowSceneBoxes), r.boxes);
            EXPECT_TRUE(Enabled(dialog, C::kShowHeader));
            Click(dialog, mfc::IDOK);
        });
        EXPECT_EQ(caption, std::string("Layout: ") + r.format);
        EXPECT_FALSE(changed) << "disabled controls keep their stored values";
    }
    // Three accepted dialogs, one for each layout, and still no rebuild: OK without a difference
    // must leave the document alone.
    EXPECT_EQ(rebuilds, 0);
    EXPECT_FALSE(platform.modified);
}

TEST_F(LayoutDialog, PrintValuesFollowTheirShowValues)
{
    const struct {
        int show;
        int print;
    } pairs[] = {{C::kShowSceneBoxes, C::kPrintSceneBoxes}, {C::kShowColumnSeparator, C::kPrintColumnSeparator}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.show);
        Run(kAVTwoColumnFormatName, [&](QWAVLayoutDialog& dialog) {
            ASSERT_TRUE(Checked(dialog, p.print));
            // The first click unchecks show, which clears and disables print; the second enables
            // print again but does not bring its check back.
            Click(dialog, p.show);
            EXPECT_FALSE(Checked(dialog, p.print));
            EXPECT_FALSE(Enabled(dialog, p.print));
            Click(dialog, p.show);
            EXPECT_TRUE(Enabled(dialog, p.print));
            EXPECT_FALSE(Checked(dialog, p.print)) << "still unchecked";
            // Cancel drops the clicks, so the next pair starts again from the stored values with
            // its print box checked.
            Click(dialog, mfc::IDCANCEL);
        });
    }
    Run(kAVTwoColumnFormatName, [&](QWAVLayoutDialog& dialog) {
        Click(dialog, C::kShowDetailedHeader);
        // Compared with the show box rather than a fixed value, so the check holds whichever state
        // the format stores.
        EXPECT_EQ(Enabled(dialog, C::kDetailedHeaderOnAllPages), Checked(dialog, C::kShowDetailedHeader));
        Click(dialog, mfc::IDCANCEL);
    });
    EXPECT_FALSE(document->CanUndo());
}

TEST_F(LayoutDialog, OKAppliesTheChangeAsOneUndoStep)
{
    QSAVFormat& format = Format(kAVTwoColumnFormatName);
    // The click on the narrow column below is a change only if the wide one is stored first.
    ASSERT_TRUE(QSAVLayoutSettings(format).GetCurrentOptions().GetWideVideoColumn());
    const bool changed = Run(kAVTwoColumnFormatName, [&](QWAVLayoutDialog& dialog) {
        Click(dialog, C::kNarrowVideo);
        Click(dialog, C::kShowSceneBoxes);
        Click(dialog, mfc::IDOK);
    });
    ASSERT_TRUE(changed);
    QSAVLayoutOptions now = QSAVLayoutSettings(format).GetCurrentOptions();
    EXPECT_FALSE(now.GetWideVideoColumn());
    EXPECT_FALSE(now.GetShowSceneBoxes());
    EXPECT_FALSE(now.GetPrintSceneBoxes()) << "printing boxes went with showing them";
    EXPECT_TRUE(platform.modified);
    EXPECT_EQ(rebuilds, 1);
    // Two clicks alter three options, the scene box print value included, yet one step covers
    // them.
    EXPECT_EQ(document->GetUndoCount(), 1u);

    document->Undo();
    now = QSAVLayoutSettings(format).GetCurrentOptions();
    EXPECT_TRUE(now.GetWideVideoColumn());
    EXPECT_TRUE(now.GetPrintSceneBoxes());
    // One rebuild from OK plus one from Undo. The second comes after the dialog is destroyed, so
    // the callback has to outlive it.
    EXPECT_EQ(rebuilds, 2) << "the undone layout is rebuilt too";
}
