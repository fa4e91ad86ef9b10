// The font dialog's window: its controls, colour wells, preview and context help.
#include "QWFontDialog.h"

#include "ContextHelp.h"
#include "Cp1252.h"
#include "MfcConstants.h"
#include "QSFontTable.h"
#include "QSStringUtils.h"
#include "QWPlatformTexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kColorLabel = 1091;

// A QSColor channel is 257 times a QColor one: 255 becomes 65535 one way and 255 again the other.
// The division drops the remainder, so 1000 becomes 3.
QColor ToQColor(const QSColor& color) { return QColor(color.GetRed() / 257, color.GetGreen() / 257, color.GetBlue() / 257); }

QSColor FromQColor(const QColor& color) { return QSColor(color.red() * 257, color.green() * 257, color.blue() * 257); }

// A button that shows its colour and offers the colour chooser when pressed.
class ColorWell : public QPushButton {
public:
    ColorWell(QWidget* parent, std::function<void()> onChange) : QPushButton(parent), mOnChange(std::move(onChange))
    {
        setMinimumWidth(48);
        connect(this, &QPushButton::clicked, this, [this] {
            // The chooser blocks until it closes and answers an invalid colour when cancelled,
            // which leaves the well as it was.
            const QColor chosen = QColorDialog::getColor(mColor, window());
            if (chosen.isValid())
                SetColor(FromQColor(chosen), true);
        });
    }

    QSColor GetColor() const { return FromQColor(mColor); }
    void SetColor(const QSColor& color, bool notify)
    {
        // The colour is stored before the callback runs, because the callback reads it back
        // through GetColor. Loading passes notify as false, so that it is not taken for a choice.
        mColor = ToQColor(color);
        update();
        if (notify && mOnChange)
            mOnChange();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The button paints first; the fill then covers all but a 6 pixel border, which keeps the
        // frame visible.
        QPushButton::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(rect().adjusted(6, 6, -6, -6), mColor);
    }

private:
    QColor mColor;
    std::function<void()> mOnChange;
};

// The sample text drawn with the working copy's font and colours.
class Preview : public QWidget {
public:
    // Only a reference is held, so the dialog has to outlive this widget.
    explicit Preview(const QWFontDialog& dialog, QWidget* parent) : QWidget(parent), mDialog(dialog)
    {
        setMinimumSize(240, 60);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The font is read afresh at each paint, so a call to update is enough to show a change.
        const QSFontDesc& font = mDialog.GetWorking();
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont qfont(cp1252::ToQString(font.GetName()));
        // Qt accepts only point sizes above 0, so a size of 0 or less is drawn as 1.
        qfont.setPointSize(std::max(1, font.GetSize()));
        qfont.setBold(font.HasStyle(kStyleBold));
        qfont.setItalic(font.HasStyle(kStyleItalic));
        qfont.setUnderline(font.HasStyle(kStyleUnderline));
        qfont.setStrikeOut(font.HasStyle(kStyleStrikeOut));
        painter.setFont(qfont);
        const QString text = cp1252::ToQString(mDialog.GetPreviewText());
        // The box is measured with the font already set and filled before the text is drawn over
        // it, so the highlight covers just the text's extent and not the whole white area.
        const QRect box = painter.boundingRect(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        painter.fillRect(box, ToQColor(font.GetBackgroundColor()));
        painter.setPen(ToQColor(font.GetTextColor()));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    }

private:
    const QWFontDialog& mDialog;
};

// 0 is off, 1 is on and 2 is the mixed state; SetCheck takes the same numbers, so a state read
// here can be written back.
int CheckState(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void SetCheck(QCheckBox* box, int state, bool triState)
{
    box->setTristate(triState);
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Pairs a control's id with a help id, whose text RegisterHelpTexts has to supply. The colour
// label and its well share one help id, so both show the same text. The pair of zeros ends the
// table.
const mfc::HelpTable& HelpIds()
{
    static const mfc::HelpTable table = {
        {QWFontDialog::kHighlightWell, 0x20009}, {QWFontDialog::kAllCaps, 0x20010},
        {QWFontDialog::kPreview, 0x20011},       {QWFontDialog::kStrikeout, 0x20012},
        {QWFontDialog::kUnderline, 0x20013},     {kColorLabel, 0x20014},
        {QWFontDialog::kTextColorWell, 0x20014}, {0, 0},
    };
    return table;
}

void RegisterHelpTexts()
{
    mfc::SetHelpText(0x20009, "Click to choose the colour that highlights the text.");
    mfc::SetHelpText(0x20010, "Shows the text in capital letters.");
    mfc::SetHelpText(0x20011, "Shows how text looks with the choices made.");
    mfc::SetHelpText(0x20012, "Draws a line through the middle of the text.");
    mfc::SetHelpText(0x20013, "Draws a line under the text.");
    mfc::SetHelpText(0x20014, "Click to choose the colour of the text.");
}

} // namespace

QWFontDialog::QWFontDialog(const QSFontDesc& description) : mModel(description)
{
    SetWindowText("Font");
    RegisterHelpTexts();
}

// The window goes while the members are still alive, since its controls hold callbacks and a
// reference into this object.
QWFontDialog::~QWFontDialog() { DestroyWindow(); }

bool QWFontDialog::ChooseFont(QSFontDesc& description)
{
    QWFontDialog dialog(description);
    if (dialog.DoModal() != mfc::IDOK)
        return false;
    // The caller's description is written only after OK; cancelling leaves it untouched.
    description = dialog.GetWorking();
    return true;
}

std::string QWFontDialog::GetPreviewText() const
{
    std::string text = LoadPlatformText(kTextSample);
    // The capitals are made in the text itself, as the preview sets none on its font.
    if (GetWorking().HasStyle(kStyleAllCaps))
        MakeUpper(text);
    return text;
}

void QWFontDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* choices = new QGridLayout;
    auto* face = new QComboBox(&window);
    face->setEditable(true);
    // A typed name stays in the edit field and is not added to the list.
    face->setInsertPolicy(QComboBox::NoInsert);
    const QSFontTable& table = QSFontTable::GetTable();
    for (std::int32_t i = 0; i < table.GetCount(); ++i)
        face->addItem(cp1252::ToQString(table.GetFamily(i)->faceName));
    auto* style = new QComboBox(&window);
    for (const auto& [bold, italic] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}})
        style->addItem(QWFontDialogModel::StyleName(bold, italic));
    auto* size = new QComboBox(&window);
    size->setEditable(true);
    size->setInsertPolicy(QComboBox::NoInsert);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    // A label shows its mnemonic, and takes the focus to its box, only with a buddy.
    const auto labelFor = [&window](const char* text, QWidget* buddy) {
        auto* label = new QLabel(text, &window);
        label->setBuddy(buddy);
        return label;
    };
    choices->addWidget(labelFor("&Font:", face), 0, 0);
    choices->addWidget(labelFor("Font st&yle:", style), 0, 1);
    choices->addWidget(labelFor("&Size:", size), 0, 2);
    choices->addWidget(face, 1, 0);
    choices->addWidget(style, 1, 1);
    choices->addWidget(size, 1, 2);
    layout->addLayout(choices);

    auto* effects = new QHBoxLayout;
    auto* strikeout = new QCheckBox("Stri&keout", &window);
    auto* underline = new QCheckBox("&Underline", &window);
    auto* allCaps = new QCheckBox("&All uppercase", &window);
    effects->addWidget(strikeout);
    effects->addWidget(underline);
    effects->addWidget(allCaps);
    layout->addLayout(effects);

    auto* colors = new QFormLayout;
    // Choosing a colour stores all the controls, not just this well. The callback looks them up by
    // id, so it relies on the AddControl calls below having run before the first click.
    auto* textWell = new ColorWell(&window, [this] { SaveControls(); });
    auto* highlightWell = new ColorWell(&window, [this] { SaveControls(); });
    auto* colorLabel = labelFor("&Color:", textWell);
    colors->addRow(colorLabel, textWell);
    colors->addRow(labelFor("&Highlight:", highlightWell), highlightWell);
    layout->addLayout(colors);

    auto* preview = new Preview(*this, &window);
    layout->addWidget(preview);

    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));

    // ReadControls and WriteControls find the controls by these ids, so a new control has to be
    // listed here before they can use it. The colour label's id serves the help table.
    const std::pair<int, QWidget*> controls[] = {
        {kFontCombo, face},   {kStyleCombo, style},       {kSizeCombo, size},        {kStrikeout, strikeout},
        {kUnderline, underline}, {kAllCaps, allCaps},     {kTextColorWell, textWell}, {kHighlightWell, highlightWell},
        {kPreview, preview},  {kColorLabel, colorLabel},
    };
    for (const auto& [id, control] : controls)
        AddControl(id, control);
    // A click on an effect and a selection in a combo box store the controls.
    for (int id : {kStrikeout, kUnderline, kAllCaps})
        MapCommand(id, [this] { SaveControls(); });
    // Typing in the font or size box is not a selection; such text is read at the next
    // SaveControls or by OnOK.
    for (int id : {kFontCombo, kStyleCombo, kSizeCombo})
        MapNotify(id, mfc::Notify::SelectionChanged, [this] { SaveControls(); });
}

bool QWFontDialog::OnInitDialog()
{
    const QColor window = GetWindow()->palette().color(QPalette::Base);
    WriteControls(mModel.InitialControls(FromQColor(window)));
    // The combo boxes were filled with their signals blocked, so this explicit save brings the
    // model in line with the controls and repaints the preview.
    SaveControls();
    return true;
}

void QWFontDialog::OnOK()
{
    // The controls are read while the window still exists; text typed but not yet stored reaches
    // the model here.
    mModel.PressOK(ReadControls());
    EndDialog(mfc::IDOK);
}

bool QWFontDialog::OnHelpRequest(const mfc::HelpRequest& request)
{
    mfc::ShowContextHelp(HelpIds(), request);
    return true;
}

QWFontDialogControls QWFontDialog::ReadControls() const
{
    QWFontDialogControls c;
    c.faceText = GetDlgItemText(kFontCombo);
    // No selection is read as an empty style. WriteControls turns a style not in the list back
    // into no selection, since findText then answers -1.
    c.styleText = GetItem<QComboBox>(kStyleCombo)->currentIndex() < 0 ? std::string() : GetDlgItemText(kStyleCombo);
    c.sizeText = GetDlgItemText(kSizeCombo);
    c.strikeout = CheckState(GetItem<QCheckBox>(kStrikeout));
    c.underline = CheckState(GetItem<QCheckBox>(kUnderline));
    c.allCaps = CheckState(GetItem<QCheckBox>(kAllCaps));
    c.textColor = GetItem<ColorWell>(kTextColorWell)->GetColor();
    c.highlightColor = GetItem<ColorWell>(kHighlightWell)->GetColor();
    return c;
}

void QWFontDialog::WriteControls(const QWFontDialogControls& c)
{
    // Loading must not count as the user's choices.
    const QSignalBlocker blockFace(GetDlgItem(kFontCombo));
    // The blockers last to the end of the method. The check boxes need none, as setCheckState
    // emits no clicked signal, and the wells are set without notifying.
    const QSignalBlocker blockStyle(GetDlgItem(kStyleCombo));
    const QSignalBlocker blockSize(GetDlgItem(kSizeCombo));
    auto* face = GetItem<QComboBox>(kFontCombo);
    face->setCurrentIndex(face->findText(cp1252::ToQString(c.faceText)));
    // This has to follow setCurrentIndex: for a face not in the list the index is -1, which clears
    // the edit field.
    face->setEditText(cp1252::ToQString(c.faceText));
    auto* style = GetItem<QComboBox>(kStyleCombo);
    style->setCurrentIndex(style->findText(cp1252::ToQString(c.styleText)));
    auto* size = GetItem<QComboBox>(kSizeCombo);
    // A size of 13 is not in the list, so the index becomes -1, and the next line still shows 13
    // in the field.
    size->setCurrentIndex(size->findText(cp1252::ToQString(c.sizeText)));
    size->setEditText(cp1252::ToQString(c.sizeText));
    SetCheck(GetItem<QCheckBox>(kStrikeout), c.strikeout, c.strikeoutTriState);
    SetCheck(GetItem<QCheckBox>(kUnderline), c.underline, c.underlineTriState);
    SetCheck(GetItem<QCheckBox>(kAllCaps), c.allCaps, c.allCapsTriState);
    GetItem<ColorWell>(kTextColorWell)->SetColor(c.textColor, false);
    GetItem<ColorWell>(kHighlightWell)->SetColor(c.highlightColor, false);
}

void QWFontDialog::SaveControls()
{
    // Without a window there are no controls to read, and the model stays as it is.
    if (!HasWindow())
        return;
    mModel.Save(ReadControls());
    // The save comes first, because the preview takes its font and colours from the working
    // description when it repaints.
    GetDlgItem(kPreview)->update();
}
