// The font dialog: face, style, size, three-state effects, text and highlight colour wells and a preview, over a font description.
#pragma once

#include "Dialog.h"
#include "QWFontDialogModel.h"

class QSFontDesc;

// Edits a working copy of the description; the given one is only read. After
// OK the working copy is the answer. The decisions are QWFontDialogModel's;
// this class moves values between it and the controls.
class QWFontDialog : public mfc::Dialog {
public:
    enum : int {
        kStrikeout = 1040,
        kUnderline = 1041,
        kFontCombo = 1136,
        kStyleCombo = 1137,
        kSizeCombo = 1138,
        kTextColorWell = 6524,
        kAllCaps = 6525,
        kPreview = 6526,
        kHighlightWell = 6527,
    };

    explicit QWFontDialog(const QSFontDesc& description);
    ~QWFontDialog() override;

    const QSFontDesc& GetWorking() const { return mModel.GetWorking(); }
    const QWFontDialogModel& GetModel() const { return mModel; }

    // Runs the dialog on the description: true with the description replaced by
    // the choice (values, validity flags and style mask) on OK; false with it
    // unchanged otherwise.
    static bool ChooseFont(QSFontDesc& description);

    // The text of the preview, in capitals when the working copy asks for them.
    std::string GetPreviewText() const;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnHelpRequest(const mfc::HelpRequest& request) override;

private:
    QWFontDialogControls ReadControls() const;
    void WriteControls(const QWFontDialogControls& controls);
    void SaveControls();

    QWFontDialogModel mModel;
};
