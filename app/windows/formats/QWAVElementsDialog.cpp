// The Elements dialog.
#include "QWAVElementsDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QSAVDocument.h"
#include "QSAVFormat.h"
#include "Cp1252.h"
#include "QWAVFormatUndo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using D = QWAVElementsDialog;

// Each length edit, its up-down control and its label, in the order of the fields' lengths.
const struct {
    // The position in this table matters as much as the ids: ReadFields and ShowFields pair row i
    // with lengths[i], and Save's answer is used as a row number to find the refused edit.
    int edit;
    // Names the widget that holds both arrow buttons, and is the key OnLengthArrow searches for.
    int arrows;
    const char* label;
} kLengths[] = {
    {D::kSpaceBefore, D::kSpaceBeforeArrows, "Space &before:"},
    {D::kSpaceAfter, D::kSpaceAfterArrows, "Space &after:"},
    {D::kLeftIndent, D::kLeftIndentArrows, "&Left indent:"},
    {D::kRightIndent, D::kRightIndentArrows, "&Right indent:"},
};

// Applies to the prefix and suffix as well as the lengths, since MakeEdit makes them all.
constexpr int kMaxEditLength = 15;

// The order of the items is their meaning: the row number is what AlignmentValue and SpacingValue
// turn into a stored code.
QComboBox* MakeCombo(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    return combo;
}

QLineEdit* MakeEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kMaxEditLength);
    return edit;
}

} // namespace

// The list and the two font buttons are mapped by control id; the length arrows are not, because
// BuildWindow connects each button directly with its direction.
QWAVElementsDialog::QWAVElementsDialog(QSAVFormat& format, const QSAVElementList& elements)
    : mFormat(format), mModel(format.GetFieldRulesMgr(), elements), mChooseFont(ChooseFontDesc)
{
    MapNotify(kElementList, mfc::Notify::SelectionChanged, [this] { OnSelectionChanged(); });
    MapCommand(kSetFont, [this] { OnSetFont(); });
    MapCommand(kApplyFontToAll, [this] { OnApplyFontToAll(); });
}

QWAVElementsDialog::~QWAVElementsDialog() = default;

const mfc::HelpTable& QWAVElementsDialog::GetHelpIDs()
{
    // Built once and shared by all instances; the pair of zeros ends the table.
    static const mfc::HelpTable table = {
        {kElementList, kSpellingHelpBase + 50}, {kPrefix, kSpellingHelpBase + 51},
        {kSuffix, kSpellingHelpBase + 52},      {kHide, kSpellingHelpBase + 53},
        {kAlignment, kSpellingHelpBase + 54},   {kSpacing, kSpellingHelpBase + 55},
        {kSpaceBefore, kSpellingHelpBase + 56}, {kSpaceAfter, kSpellingHelpBase + 57},
        {kLeftIndent, kSpellingHelpBase + 58},  {kRightIndent, kSpellingHelpBase + 59},
        {kFontDescription, kSpellingHelpBase + 60}, {kSetFont, kSpellingHelpBase + 61},
        {kApplyFontToAll, kSpellingHelpBase + 62},  {mfc::IDOK, kSpellingHelpBase + 0},
        {mfc::IDCANCEL, kSpellingHelpBase + 1},     {0, 0},
    };
    return table;
}

// Creates the widgets and registers them under their control ids. The other methods reach them
// only through those ids, so a control without its AddControl call could not be read or filled.
void QWAVElementsDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* listColumn = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Elements:"), &window);
    auto* list = new QListWidget(&window);
    listLabel->setBuddy(list);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list);
    top->addLayout(listColumn);

    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    // Captures the row counter by reference, so each call takes the next grid row and the check
    // box added later follows the last of them.
    auto addRow = [&](const char* text, QWidget* control, QWidget* extra = nullptr) {
        auto* label = new QLabel(QString::fromLatin1(text), &window);
        // Makes the label's underlined letter move the focus to the control beside it.
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    QComboBox* alignment = MakeCombo(&window, {"Left", "Centered", "Right"});
    QComboBox* spacing = MakeCombo(&window, {"Single", "1.5 lines", "Double"});
    addRow("Ali&gnment:", alignment);
    addRow("Line &spacing:", spacing);
    AddControl(kAlignment, alignment);
    AddControl(kSpacing, spacing);
    for (const auto& length : kLengths) {
        QLineEdit* edit = MakeEdit(&window);
        auto* arrows = new QWidget(&window);
        auto* arrowLayout = new QVBoxLayout(arrows);
        arrowLayout->setContentsMargins(0, 0, 0, 0);
        arrowLayout->setSpacing(0);
        for (const auto& [type, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
            auto* arrow = new QToolButton(arrows);
            arrow->setArrowType(type);
            // Both buttons share one control id through their holder, so the object name is what
            // tells them apart.
            arrow->setObjectName(step > 0 ? QStringLiteral("up") : QStringLiteral("down"));
            arrowLayout->addWidget(arrow);
            // The id and the step are copied into the handler, as the loop variables are gone by
            // the time of a click. Using the holder as context ends the connection when the holder
            // is destroyed.
            QObject::connect(arrow, &QToolButton::clicked, arrows,
                             [this, id = length.arrows, step = step] { OnLengthArrow(id, step); });
        }
        addRow(length.label, edit, arrows);
        AddControl(length.edit, edit);
        // Registers the holder and not the buttons: disabling a parent widget in Qt disables its
        // children, so one call switches both arrows.
        AddControl(length.arrows, arrows);
    }
    QLineEdit* prefix = MakeEdit(&window);
    QLineEdit* suffix = MakeEdit(&window);
    addRow("&Prefix:", prefix);
    addRow("S&uffix:", suffix);
    AddControl(kPrefix, prefix);
    AddControl(kSuffix, suffix);
    auto* hide = new QCheckBox(QStringLiteral("&Hide element"), &window);
    grid->addWidget(hide, row++, 0, 1, 3);
    AddControl(kHide, hide);

    auto* font = new QLabel(&window);
    // Keeps QLabel from guessing at rich text, so characters such as angle brackets in the
    // description appear as they are.
    font->setTextFormat(Qt::PlainText);
    auto* indentHelp = new QLabel(&window);
    indentHelp->setTextFormat(Qt::PlainText);
    indentHelp->setWordWrap(true);
    auto* setFont = new QPushButton(QStringLiteral("Set &Font..."), &window);
    auto* applyAll = new QPushButton(QStringLiteral("Apply Font/Si&ze to All"), &window);
    layout->addWidget(font);
    auto* fontButtons = new QHBoxLayout;
    fontButtons->addWidget(setFont);
    fontButtons->addWidget(applyAll);
    fontButtons->addStretch();
    layout->addLayout(fontButtons);
    layout->addWidget(indentHelp);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
    AddControl(kElementList, list);
    AddControl(kFontDescription, font);
    AddControl(kSetFont, setFont);
    AddControl(kApplyFontToAll, applyAll);
    AddControl(kIndentHelp, indentHelp);
}

bool QWAVElementsDialog::OnInitDialog()
{
    // The template's caption is a single full stop.
    SetWindowText(".: " + mFormat.GetName());
    auto* list = GetItem<QListWidget>(kElementList);
    {
        // Filling the list can change its current row, and a selection signal now could make
        // OnSelectionChanged save controls that have not been loaded yet.
        const QSignalBlocker quiet(list);
        for (std::int32_t i = 0; i < mModel.GetElementCount(); ++i)
            list->addItem(cp1252::ToQString(mModel.GetElementSettings(i).GetDisplayName()));
    }
    SelectListRow(mSelected);
    return QWContextHelpDialog::OnInitDialog();
}

// Moves the highlight without running OnSelectionChanged, so code that puts the row back does not
// start another save and load.
void QWAVElementsDialog::SelectListRow(int row)
{
    auto* list = GetItem<QListWidget>(kElementList);
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

// Both directions work on the element at mSelected and never on the list's current row, which may
// already have moved on. OnSelectionChanged depends on this to save the element being left.
void QWAVElementsDialog::DoDataExchange(mfc::DataExchange& dx)
{
    if (!dx.IsSaving()) {
        // The current contents go in as the starting values, so a prefix typed for one element
        // stays visible, though disabled, when the next one has no prefix.
        mShown = QWAVElementsControls::Load(mModel, mFormat, mSelected, ReadFields());
        ShowFields(mShown);
        return;
    }
    const int refused = QWAVElementsControls::Save(mModel, mSelected, ReadFields());
    if (refused >= 0) {
        dx.Fail(kLengths[refused].edit);
        // After a click on another element the list already highlights the new row, while the
        // controls still hold the refused values of the old one. This brings the two back
        // together.
        SelectListRow(mSelected);
    }
}

QWAVElementFields QWAVElementsDialog::ReadFields() const
{
    // The font description, the help text and the flags have no input control to be read from, so
    // they are carried over from the last load.
    QWAVElementFields f = mShown;
    for (std::size_t i = 0; i < std::size(kLengths); ++i)
        f.lengths[i] = GetDlgItemText(kLengths[i].edit);
    f.alignment = GetItem<QComboBox>(kAlignment)->currentIndex();
    f.spacing = GetItem<QComboBox>(kSpacing)->currentIndex();
    f.prefix = GetDlgItemText(kPrefix);
    f.suffix = GetDlgItemText(kSuffix);
    f.hidden = GetItem<QCheckBox>(kHide)->isChecked();
    return f;
}

// Fills all controls, including those it disables. The prefix, font and hide controls follow
// whether the element has that part, while the lengths, alignment and spacing follow the element's
// own edit permissions.
void QWAVElementsDialog::ShowFields(const QWAVElementFields& f)
{
    SetDlgItemText(kIndentHelp, f.indentHelp);
    for (std::size_t i = 0; i < std::size(kLengths); ++i) {
        SetDlgItemText(kLengths[i].edit, f.lengths[i]);
        EnableDlgItem(kLengths[i].edit, f.lengthEditable[i]);
        EnableDlgItem(kLengths[i].arrows, f.lengthEditable[i]);
    }
    GetItem<QComboBox>(kAlignment)->setCurrentIndex(f.alignment);
    GetItem<QComboBox>(kSpacing)->setCurrentIndex(f.spacing);
    SetDlgItemText(kPrefix, f.prefix);
    SetDlgItemText(kSuffix, f.suffix);
    SetDlgItemText(kFontDescription, f.font);
    GetItem<QCheckBox>(kHide)->setChecked(f.hidden);
    EnableDlgItem(kPrefix, f.hasPrefixSuffix);
    EnableDlgItem(kSuffix, f.hasPrefixSuffix);
    EnableDlgItem(kAlignment, f.alignmentEditable);
    EnableDlgItem(kSpacing, f.spacingEditable);
    EnableDlgItem(kSetFont, f.hasFont);
    EnableDlgItem(kApplyFontToAll, f.hasFont);
    EnableDlgItem(kHide, f.hidable);
}

// The order is what keeps edits with their element: the save runs while mSelected still names the
// old element, then mSelected moves, then the new element is loaded.
void QWAVElementsDialog::OnSelectionChanged()
{
    // A refused length stops the change here, with the old element still selected.
    if (!UpdateData(true))
        return;
    const int row = GetItem<QListWidget>(kElementList)->currentRow();
    // The row is -1 when the list has no current item. Staying on the same element needs no
    // reload.
    if (row >= 0 && row != mSelected) {
        mSelected = row;
        UpdateData(false);
    }
}

// Changes only the text in the edit; the model gets the length at the next save. An id that
// matches no row does nothing.
void QWAVElementsDialog::OnLengthArrow(int arrowsId, int eighths)
{
    for (const auto& length : kLengths) {
        if (length.arrows != arrowsId)
            continue;
        const std::string text = GetDlgItemText(length.edit);
        const std::string stepped = QWAVElementsControls::StepLength(text, eighths);
        if (stepped != text)
            SetDlgItemText(length.edit, stepped);
    }
}

// Unlike the other values, the font goes to the element at once, since ReadFields and Save do not
// handle it. Only the description is redrawn, because a full reload would discard edits not yet
// saved.
void QWAVElementsDialog::OnSetFont()
{
    QSAVElementSettings element = mModel.GetElementSettings(mSelected);
    const QSFontChoice choice = mChooseFont(QSFontDesc::FromFontSpec(element.GetFontSpec()));
    if (!choice.chosen)
        return;
    element.SetFontSpec(choice.GetFontDesc());
    // mShown must follow the new font: a later element without a font keeps showing the
    // description held there.
    mShown.font = DescribeFontSpec(element.GetFontSpec());
    SetDlgItemText(kFontDescription, mShown.font);
}

void QWAVElementsDialog::OnApplyFontToAll()
{
    // Takes its own copy of the font before the model starts changing the elements. Only name and
    // size are passed on, and the selected element already has both, so its description needs no
    // redraw.
    const QSFontSpec font = mModel.GetElementSettings(mSelected).GetFontSpec();
    mModel.ApplyFontToAll(font.GetName(), font.GetSize());
}

bool RunElementsDialog(QSAVDocument& document, QSAVFormat& format, const QWAVFormatRefresh& refresh,
                       QWidget* parent)
{
    QWAVElementsDialog dialog(format, document.GetElementList());
    if (dialog.DoModal(parent) != mfc::IDOK)
        return false;
    // The model belongs to the dialog object, so it has to be applied before this function
    // returns.
    ApplyElements(document, format, dialog.GetModel(), refresh);
    return true;
}

void ApplyElements(QSAVDocument& document, QSAVFormat& format, QSAVElementsModel& model,
                   const QWAVFormatRefresh& refresh)
{
    // ChangeFormat captures the old state before it runs the change, then pushes the undo step and
    // rebuilds the fields, so only the release is done here. The change answers true even if
    // nothing was edited, so each OK makes a step.
    ChangeFormat(
        document, format, "Elements",
        [&] {
            // The rules are read anew: the fields that hold the old ones go first.
            refresh.Release();
            model.ApplyToFormat();
            return true;
        },
        refresh);
}
