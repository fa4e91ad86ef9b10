// The Layout dialog.
#include "QWAVLayoutDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QSAVDocument.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVFormat.h"
#include "QSAVLayoutSettings.h"
#include "QSAVMessageNames.h"
#include "QSNotificationCenter.h"
#include "QSProgressDialog.h"
#include "QWAVFormatUndo.h"
#include "QWDialogFactory.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using C = QWAVLayoutControls;

// Shows a format's layout options as check boxes and radio pairs, each tied by a table to a member
// of one value struct. Opening reads the format's options into mOpened and mValues, and each
// exchange then moves mValues to or from the controls and sets their enabling again. OK builds new
// options from mValues and hands the change to ChangeFormat, which records an undo step only if
// the change succeeded. RunLayoutDialog reads the undo count to learn whether that happened.
const struct {
    int id;
    const char* text;
    // A pointer to the member this box edits, so one loop in DoDataExchange serves all the boxes.
    bool QWAVLayoutValues::*value;
} kChecks[] = {
    {C::kShowDetailedHeader, "Show de&tailed header", &QWAVLayoutValues::showDetailedHeader},
    {C::kDetailedHeaderOnAllPages, "Show &detailed header on all pages", &QWAVLayoutValues::detailedHeaderOnAllPages},
    {C::kShowHeader, "Show regular &header", &QWAVLayoutValues::showHeader},
    {C::kShowFooter, "Show &footer", &QWAVLayoutValues::showFooter},
    {C::kShowSceneBoxes, "Show &boxes around scenes", &QWAVLayoutValues::showSceneBoxes},
    {C::kPrintSceneBoxes, "Print b&oxes around scenes", &QWAVLayoutValues::printSceneBoxes},
    {C::kShowColumnSeparator, "Show column s&eparator line", &QWAVLayoutValues::showColumnSeparator},
    {C::kPrintColumnSeparator, "Print column se&parator line", &QWAVLayoutValues::printColumnSeparator},
    {C::kShowColumnLabels, "Show column &labels", &QWAVLayoutValues::showColumnLabels},
    {C::kHolePunch, "Offset for &3-hole punch", &QWAVLayoutValues::offsetForHolePunch},
};

// The order within a pair fixes the stored number: the first button is 0 and the second is 1, as
// FromOptions and ToOptions expect.
const struct {
    int first;
    const char* firstText;
    int second;
    const char* secondText;
    int QWAVLayoutValues::*value;
} kRadios[] = {
    {C::kWideVideo, "&Wide video column", C::kNarrowVideo, "&Narrow video column", &QWAVLayoutValues::videoColumn},
    {C::kCharacterAbove, "Character &above dialogue", C::kCharacterInline, "Character &inline with dialogue",
     &QWAVLayoutValues::character},
};

// Uses the document messenger's notification center when a messenger exists, and the general one
// otherwise.
void PostDocumentChanged()
{
    if (QSAVDocumentMessenger* messenger = QSAVDocumentMessenger::GetInstance())
        messenger->GetNotificationCenter().PostByName(kAVDocumentChangedName, nullptr);
    else
        QSNotificationCenter::GetCenter().PostByName(kAVDocumentChangedName, nullptr);
}

} // namespace

QWAVLayoutDialog::QWAVLayoutDialog(const std::string& formatName, QSAVDocument& document, QSAVFormat& format,
                                   QWAVFormatRefresh refresh)
    : mName(formatName), mDocument(document), mFormat(format), mRefresh(std::move(refresh))
{
    // Other controls depend on these three boxes. Saving on each click runs the whole exchange,
    // which clears a print value that lost its show value and updates the enabling at once.
    for (int id : {C::kShowDetailedHeader, C::kShowSceneBoxes, C::kShowColumnSeparator})
        MapCommand(id, [this] { UpdateData(true); });
}

QWAVLayoutDialog::~QWAVLayoutDialog() = default;

const mfc::HelpTable& QWAVLayoutDialog::GetHelpIDs()
{
    // Built once on first use; the pair of zeros ends the table.
    static const mfc::HelpTable table = {
        {C::kShowHeader, kSpellingHelpBase + 31},          {C::kShowFooter, kSpellingHelpBase + 32},
        {C::kShowDetailedHeader, kSpellingHelpBase + 33},  {C::kDetailedHeaderOnAllPages, kSpellingHelpBase + 34},
        {C::kShowSceneBoxes, kSpellingHelpBase + 35},      {C::kPrintSceneBoxes, kSpellingHelpBase + 86},
        {C::kShowColumnSeparator, kSpellingHelpBase + 36}, {C::kPrintColumnSeparator, kSpellingHelpBase + 85},
        {C::kShowColumnLabels, kSpellingHelpBase + 37},    {C::kWideVideo, kSpellingHelpBase + 40},
        {C::kNarrowVideo, kSpellingHelpBase + 41},         {C::kCharacterAbove, kSpellingHelpBase + 43},
        {C::kCharacterInline, kSpellingHelpBase + 44},     {C::kHolePunch, kSpellingHelpBase + 49},
        {mfc::IDOK, kSpellingHelpBase + 0},                {mfc::IDCANCEL, kSpellingHelpBase + 1},
        {0, 0},
    };
    return table;
}

void QWAVLayoutDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    for (const auto& check : kChecks) {
        auto* box = new QCheckBox(QString::fromLatin1(check.text), &window);
        layout->addWidget(box);
        AddControl(check.id, box);
    }
    // The button texts and ids come from the same table the exchange uses, so a new pair needs
    // only a new row there and its value member.
    for (const auto& pair : kRadios) {
        // Each pair is a group of its own, so the two pairs choose independently.
        auto* group = new QGroupBox(&window);
        auto* groupLayout = new QVBoxLayout(group);
        for (const auto& [id, text] : {std::pair{pair.first, pair.firstText}, std::pair{pair.second, pair.secondText}}) {
            auto* radio = new QRadioButton(QString::fromLatin1(text), group);
            groupLayout->addWidget(radio);
            AddControl(id, radio);
        }
        layout->addWidget(group);
    }
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
}

bool QWAVLayoutDialog::OnInitDialog()
{
    SetWindowText("Layout: " + mName);
    // Kept unchanged while the dialog is open: Enabling reads the column and video settings from
    // it, and OK passes it on as the options to compare or replace.
    mOpened = QSAVLayoutSettings(mFormat).GetCurrentOptions();
    mValues = QWAVLayoutControls::FromOptions(mOpened);
    return QWContextHelpDialog::OnInitDialog();
}

// Runs in both directions. The checks and radios are exchanged first, a save then corrects the
// print values, and the enabling comes last because it depends on the corrected values.
void QWAVLayoutDialog::DoDataExchange(mfc::DataExchange& dx)
{
    for (const auto& check : kChecks) {
        // The exchange works on an integer check state, so the bool is converted before and after
        // it. When loading, this simply stores the same value again.
        int state = mValues.*check.value ? mfc::kChecked : mfc::kUnchecked;
        mfc::DDX_Check(dx, check.id, state);
        mValues.*check.value = state == mfc::kChecked;
    }
    for (const auto& pair : kRadios)
        mfc::DDX_Radio(dx, {pair.first, pair.second}, mValues.*pair.value);
    if (dx.IsSaving()) {
        // Correcting the values alone would leave the boxes out of step: after the separator is
        // hidden, its print box would stay ticked although the value is off. The loop below puts
        // the corrected state back on screen.
        mValues = QWAVLayoutControls::Corrected(mValues);
        for (int id : {C::kPrintSceneBoxes, C::kPrintColumnSeparator}) {
            const bool on = id == C::kPrintSceneBoxes ? mValues.printSceneBoxes : mValues.printColumnSeparator;
            if (auto* box = GetItem<QCheckBox>(id))
                box->setChecked(on);
        }
    }
    // Uses mOpened for the columns and video, since mValues has no member for either.
    for (const auto& [id, enabled] : QWAVLayoutControls::Enabling(mValues, mOpened))
        EnableDlgItem(id, enabled);
}

// Reads the controls one last time, applies the options as one undo step and closes. If the
// exchange fails, the dialog stays open and the format is not touched.
void QWAVLayoutDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    const QSAVLayoutOptions wanted = QWAVLayoutControls::ToOptions(mValues);
    // Shown from the moment the layout changed until the fields are rebuilt.
    std::unique_ptr<QSBaseProgressDialog> progress;
    // Runs inside ChangeFormat, after the old state was captured. Answering false means no undo
    // step and no rebuild, yet the dialog still closes with OK.
    auto apply = [&] {
        if (!QSAVLayoutSettings(mFormat).ApplyOptions(mOpened, wanted))
            return false;
        // The cast gives null for another kind of factory, and the change then goes on without a
        // progress window.
        if (auto* factory = dynamic_cast<QWDialogFactory*>(QSDialogFactory::GetInstance())) {
            progress = factory->NewIndeterminateProgressDialog("Applying layout changes");
            if (progress)
                progress->SetMessage("");
        }
        return true;
    };
    // The undo step keeps this after the dialog has gone: it holds no part of the dialog.
    QWAVFormatRefresh refresh = mRefresh;
    // The original refresh is copied into the function, and the notice is posted only after the
    // fields exist again. As the undo step stores this refresh, each undo and redo that finds its
    // format posts the notice too.
    refresh.rebuild = [rebuilt = mRefresh] {
        rebuilt.Rebuild();
        PostDocumentChanged();
    };
    ChangeFormat(mDocument, mFormat, "Layout", apply, refresh);
    // Closes the progress window only after ChangeFormat has rebuilt the fields, and before the
    // dialog itself ends.
    progress.reset();
    EndDialog(mfc::IDOK);
}

bool RunLayoutDialog(const std::string& formatName, QSAVDocument& document, QSAVFormat& format,
                     const QWAVFormatRefresh& refresh, QWidget* parent)
{
    // OK alone does not prove a change, because OnOK also ends with it when the options could not
    // be applied. An undo count different from the one before the dialog shows that a step was
    // recorded.
    const std::size_t undoSteps = document.GetUndoCount();
    QWAVLayoutDialog dialog(formatName, document, format, refresh);
    return dialog.DoModal(parent) == mfc::IDOK && document.GetUndoCount() != undoSteps;
}
