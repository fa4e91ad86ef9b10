// The RTF export options: character name above dialogue and the detailed header, kept in the preferences.
#pragma once

#include "Dialog.h"

class QSAVAppPrefs;

// OK stores both choices; Cancel (also Escape and the close box) stores
// nothing and tells Save As not to write the file.
class QWAVRTFExportOptionsDialog : public mfc::Dialog {
public:
    enum ControlId {
        kCharacterAboveDialogue = 1339,
        kExportDetailedHeader = 1340,
    };
    static constexpr int kDialogId = 206;

    explicit QWAVRTFExportOptionsDialog(QSAVAppPrefs& prefs);
    ~QWAVRTFExportOptionsDialog() override;

    bool GetCharacterAboveDialogue() const { return mCharacterAboveDialogue; }
    bool GetExportDetailedHeader() const { return mExportDetailedHeader; }

protected:
    void BuildWindow(QDialog& window) override;
    void DoDataExchange(mfc::DataExchange& dx) override;
    void OnOK() override;

private:
    QSAVAppPrefs& mPrefs;
    bool mCharacterAboveDialogue;
    bool mExportDetailedHeader;
};

// Save As asks before writing RTF; false when the writer cancelled.
bool RunRTFExportOptionsDialog(QSAVAppPrefs& prefs, QWidget* parent = nullptr);
