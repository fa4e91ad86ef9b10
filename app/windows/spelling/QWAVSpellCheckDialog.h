// The modeless Spelling dialog: shows the problem the session found and turns its buttons into the session's actions.
#pragma once

#include "Cp1252.h"
#include "QSSpellCheckInterface.h"
#include "QWContextHelpDialog.h"

#include <functional>
#include <string>

class QWSimpleComboBox;

// Made once by the main frame; Close only hides it. Every Spelling command
// resets it and searches, and so does the frame becoming active again, so
// that the next search starts from the writer's new selection.
class QWAVSpellCheckDialog : public QWContextHelpDialog {
public:
    enum ControlId {
        kKindLabel = 1005,
        kWord = 1168,
        kCombo = 1202,
        kSkip = 1197,
        kSkipAll = 1170,
        kLearn = 1198,
        kReplace = 1001,
        kReplaceAll = 1167,
        kOptions = 1072,
        kUserDictionary = 1073,
        kClose = 1000,
    };
    static constexpr int kDialogId = 136;

    explicit QWAVSpellCheckDialog(QSSpellCheckInterface& session);
    ~QWAVSpellCheckDialog() override;

    // Back to "Ready:"; the next search restarts from the selection.
    void ResetResult();
    void FindNext();
    void SetDefaultButton(int id);

    const QSAVSpellResult& GetResult() const { return mResult; }
    bool IsSessionActive() const { return mSessionActive; }
    QWSimpleComboBox* GetComboBox() const;

    const mfc::HelpTable& GetHelpIDs() override { return mHelpTable; }
    void PrepareHelp() override;

    // What Options and User Dictionary run; the modal dialogs unless a test sets others.
    void SetOptionsRunner(std::function<void()> run) { mRunOptions = std::move(run); }
    void SetUserDictionaryRunner(std::function<void()> run) { mRunUserDictionary = std::move(run); }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;

private:
    void UpdateControls();
    void FillSuggestions();
    void OnSkip();
    void OnSkipAll();
    // The replacement typed or chosen, and whether the script holds all of its letters.
    cp1252::Converted Replacement() const;
    void OnReplace();
    void OnReplaceAll();
    void OnLearn();
    void OnClose();

    QSSpellCheckInterface& mSession;
    QSAVSpellResult mResult;
    bool mSessionActive = false;
    mfc::HelpTable mHelpTable;
    std::function<void()> mRunOptions;
    std::function<void()> mRunUserDictionary;
};

// The Spelling Options and User Dictionary dialogs as the Spelling dialog runs them.
void RunSpellingOptionsDialog();
void RunUserDictionaryDialog(QWidget* parent);
