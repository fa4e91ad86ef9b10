// The modal User Dictionary dialog: shows and edits the words of the user dictionary.
#pragma once

#include "QWAVUserDictionaryList.h"
#include "QWContextHelpDialog.h"

class QSUserDictionary;

// Changes reach the dictionary only on OK; Cancel changes nothing.
class QWAVUserDictionaryDialog : public QWContextHelpDialog {
public:
    enum ControlId {
        kEntry = 1202,
        kList = 1078,
        kNew = 1206,
        kDelete = 1060,
    };
    static constexpr int kDialogId = 135;
    static constexpr int kMaxEntryLength = 63;

    // The engine's user dictionary, or none.
    QWAVUserDictionaryDialog();
    explicit QWAVUserDictionaryDialog(QSUserDictionary* dictionary);
    ~QWAVUserDictionaryDialog() override;

    const QWAVUserDictionaryList& GetList() const { return mList; }
    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string EditText() const;
    void OnSelectionChanged();
    void OnNew();
    void OnDelete();
    void OnEditChanged();
    // The list rows follow the entries; the current one is selected.
    void ShowEntries();
    // The edit box shows the current entry, wholly selected.
    void ShowSelectedEntry();
    void UpdateControls();

    QSUserDictionary* mDictionary;
    QWAVUserDictionaryList mList;
};
