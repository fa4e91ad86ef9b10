// The spell-check session behind the Spelling dialog: walks the script's text fields from the selection to the next word the engine flags.
#pragma once

#include "QSAVSpellCheck.h"
#include "QSAVSpellSessionSite.h"
#include "QSSpellCheckInterface.h"

#include <memory>

// Each request starts from the window's selection, which the session moves
// (selecting the flagged word, collapsing it behind the word, replacing it).
// Besides the last result it remembers, for the run the dialog started with
// Restart, where the run began: a run that began below the top of the script
// wraps once at its end and checks from the top up to where it began, so no
// text is left out and none is checked twice.
class QSAVSpellSession : public QSSpellCheckInterface {
public:
    // The locator is borrowed and outlives the session.
    explicit QSAVSpellSession(QSAVActiveWindowLocator& locator);
    ~QSAVSpellSession() override;

    void SkipWord() override;
    void SkipAll(const std::string& word) override;
    void ReplaceWord(const std::string& replacement, const std::string& word) override;
    void ReplaceAll(const std::string& word, const std::string& replacement) override;
    // Learns the word and leaves the caret behind it.
    void AddToUserDictionary(const std::string& word) override;
    bool IsUserDictionaryAvailable() override;
    // Starts a new run at the active window's selection.
    void Restart() override;
    // From the active window's selection to the next problem; tells the user
    // when the script is done, or that spelling is not available at all.
    QSAVSpellResult FindNextProblem() override;

    // Takes the window's selection as the start of the walk; none stops the walk.
    void ResetToWindow(QSAVSpellSessionWindow* window);
    // The walk from the current selection, with its messages. When it finds
    // nothing more, the caret goes back where it began, with the focus.
    QSAVSpellResult FindNextWordResult();
    // Checks the field from the range (field offsets) on; on a problem selects it and answers true.
    bool CheckFieldFrom(QSAVSpellSessionField* field, const QSGenericRange<int>& range);

private:
    enum class WalkEnd { kFound, kEndOfScript, kDeclined };

    WalkEnd Walk();
    // Whether the walk has just left the user's (non-empty) selection.
    bool LeavesSelection(QSAVSpellSessionField* previous) const;
    void ContinueBehindSelection();
    // Whether text before the run's start is still unchecked.
    bool ShouldWrap() const;
    void WrapToTop();
    // After the wrap the walk ends where the run began.
    bool IsRunStart(QSAVSpellSessionField* field) const { return mWrapped && field == mRunStartField; }
    void ClipToRunStart(QSAVSpellSessionField* field, QSGenericRange<int>& range) const;
    // checkedFrom: where the check began, in field offsets.
    bool CheckText(QSTextInterface& text, const QSGenericRange<int>& range, std::int32_t prefix,
                   std::int32_t& checkedFrom);
    void FocusFirstSelectedField();
    // At the end of the check: the selection in the field (none: as it is) and the focus.
    void ReturnTo(QSAVSpellSessionField* field, const QSGenericRange<int>& range);
    // The replacement in the case of the word as stored.
    std::string StoredReplacement(const std::string& replacement) const;
    // Widens the selected word over the blanks before it in its field; answers them.
    std::string SelectBlanksBeforeWord();

    QSAVActiveWindowLocator& mLocator;
    std::unique_ptr<QSAVSpellCheck> mChecker;
    QSAVSpellResult mResult;
    // The result's word as the script holds it: the result shows it with its
    // element's case style, which find and replace do not see.
    std::string mStoredWord;
    QSAVSpellSessionField* mFirstField = nullptr;
    QSAVSpellSessionField* mLastField = nullptr;
    QSGenericRange<int> mFirstRange;
    QSGenericRange<int> mLastRange;
    QSAVSpellSessionWindow* mWindow = nullptr;
    bool mAsk = true;
    // The run: where its first request began (compared, never used to reach
    // the field, which may be gone) and whether it has wrapped.
    bool mRunStarted = false;
    QSAVSpellSessionField* mRunStartField = nullptr;
    std::int32_t mRunStartOffset = 0;
    // Until the first check of the run says where in its field it began.
    bool mRunStartPending = false;
    // Where the writer was when the run began (in one field; none for a
    // selection over several), where the caret goes back when it ends. A
    // field that went away meanwhile takes no selection.
    QSAVSpellSessionField* mRunReturnField = nullptr;
    QSGenericRange<int> mRunReturnRange;
    bool mWrapped = false;
};

// The alert texts of the session.
inline constexpr char kSpellCheckCompleteMessage[] = "Spell-Check is complete.";
inline constexpr char kSpellCheckContinueMessage[] =
    "Tavrin AV finished checking the selection. Do you want to continue checking the remainder of the document?";
inline constexpr char kSpellCheckReplaceAllFailedMessage[] =
    "Spell-Check could not replace all the instances of the selected word.";
inline constexpr char kSpellCheckUnavailableMessage[] = "Spell Check is not available.";
inline constexpr char kSpellCheckUnavailableDetail[] =
    "Please check  that the dictionary and thesaurus files are installed correctly,";
