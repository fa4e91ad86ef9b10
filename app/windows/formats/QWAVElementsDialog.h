// The Elements dialog: each element's paragraph settings, font, prefix and suffix and hiding, on a working copy of the format's rules.
#pragma once

#include "QSAVElementsModel.h"
#include "QSFontChoice.h"
#include "QWAVElementsControls.h"
#include "QWAVFormatUndo.h"
#include "QWContextHelpDialog.h"

#include <functional>

class QSAVDocument;
class QSAVFormat;

// Nothing reaches the format before OK; then the caller takes the model's
// rules (see RunElementsDialog).
class QWAVElementsDialog : public QWContextHelpDialog {
public:
    enum ControlId {
        kElementList = 1035,
        kPrefix = 1051,
        kSuffix = 1052,
        kHide = 1054,
        kAlignment = 1039,
        kSpacing = 1049,
        kSpaceBefore = 1040,
        kSpaceBeforeArrows = 1041,
        kSpaceAfter = 1042,
        kSpaceAfterArrows = 1043,
        kLeftIndent = 1044,
        kLeftIndentArrows = 1045,
        kRightIndent = 1046,
        kRightIndentArrows = 1047,
        kFontDescription = 1050,
        kSetFont = 1037,
        kApplyFontToAll = 1048,
        kIndentHelp = 1321,
    };
    static constexpr int kDialogId = 145;

    QWAVElementsDialog(QSAVFormat& format, const QSAVElementList& elements);
    ~QWAVElementsDialog() override;

    QSAVElementsModel& GetModel() { return mModel; }
    std::int32_t GetSelectedIndex() const { return mSelected; }

    // An arrow of a length's up-down control: +1 one eighth of an inch up, -1 down.
    void OnLengthArrow(int arrowsId, int eighths);
    // What Set Font runs; the common font dialog unless a test sets another.
    void SetFontChooser(std::function<QSFontChoice(const QSFontDesc&)> choose) { mChooseFont = std::move(choose); }

    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    void OnSelectionChanged();
    void OnSetFont();
    void OnApplyFontToAll();
    void ShowFields(const QWAVElementFields& fields);
    QWAVElementFields ReadFields() const;
    void SelectListRow(int row);

    QSAVFormat& mFormat;
    QSAVElementsModel mModel;
    std::int32_t mSelected = 0;
    QWAVElementFields mShown;
    std::function<QSFontChoice(const QSFontDesc&)> mChooseFont;
};

// The frame's Elements command: runs the dialog on the format; after OK the
// edited rules replace the format's as one undo step, the document is marked
// modified and the refresh rebuilds the windows' fields. True after OK.
bool RunElementsDialog(QSAVDocument& document, QSAVFormat& format, const QWAVFormatRefresh& refresh,
                       QWidget* parent = nullptr);
// The part after OK: the model's rules replace the format's as one undo step.
void ApplyElements(QSAVDocument& document, QSAVFormat& format, QSAVElementsModel& model,
                   const QWAVFormatRefresh& refresh);
