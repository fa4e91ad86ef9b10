// The spell-check session behind the Spelling dialog: walks the script's text fields from the selection to the next word the engine flags.
#include "QSAVSpellSession.h"

#include "QSAVSpellUserDictionary.h"
#include "QSDialogFactory.h"
#include "QSNestedRangeSpec.h"
#include "QSRangeSpec.h"
#include "QSSpellCheckService.h"
#include "QSTextInterface.h"

#include <algorithm>

namespace {

void Tell(const std::string& message, const std::string& detail = std::string())
{
    ShowAlert(message, detail, kAlertOK, QSDialogType::Information, 0, "", "");
}

bool AskYesNo(const std::string& message)
{
    return ShowAlert(message, "", kAlertYesNo, QSDialogType::Question, 0, "", "") == kAlertResultYes;
}

// From the end of the field's selection to the end of its text.
QSGenericRange<int> RestOfField(QSAVSpellSessionField& field)
{
    return {field.GetSelection().end, field.GetTextEnd()};
}

// Replacing the flagged word touches only its exact, whole occurrences.
QSAVFindOptions ExactWord()
{
    QSAVFindOptions options;
    options.matchCase = true;
    options.wholeWord = true;
    options.forward = true;
    return options;
}

} // namespace

QSAVSpellSession::QSAVSpellSession(QSAVActiveWindowLocator& locator) : mLocator(locator)
{
    ResetToWindow(mLocator.GetActiveWindow());
}

QSAVSpellSession::~QSAVSpellSession() = default;

void QSAVSpellSession::Restart()
{
    mRunStarted = false;
    mWrapped = false;
    ResetToWindow(mLocator.GetActiveWindow());
}

QSAVSpellResult QSAVSpellSession::FindNextProblem()
{
    // Each request starts again at the selection, but the run goes on: its
    // start is the selection of its first request.
    ResetToWindow(mLocator.GetActiveWindow());
    if (!mRunStarted && mFirstField) {
        mRunStarted = true;
        mRunStartField = mFirstField;
        mRunStartOffset = mFirstRange.start;
        mRunStartPending = true;
        mRunReturnField = mFirstField == mLastField ? mFirstField : nullptr;
        mRunReturnRange = mFirstRange;
    }
    if (mWindow && !QSSpellCheckService::Instance().IsSpellingAvailable()) {
        // Every word would pass, and "complete" would claim a check that never happened.
        Tell(kSpellCheckUnavailableMessage, kSpellCheckUnavailableDetail);
        return mResult;
    }
    return FindNextWordResult();
}

void QSAVSpellSession::ResetToWindow(QSAVSpellSessionWindow* window)
{
    mFirstField = window ? window->GetFirstSelectedField() : nullptr;
    mLastField = window ? window->GetLastSelectedField() : nullptr;
    if (mFirstField && mLastField) {
        mFirstRange = mFirstField->GetSelection();
        mLastRange = mLastField->GetSelection();
    } else {
        mFirstRange = QSGenericRange<int>();
        mLastRange = QSGenericRange<int>();
        if (mChecker)
            mChecker->SetTextObject(nullptr);
        window = nullptr;
    }
    mAsk = true;
    mResult = QSAVSpellResult();
    mStoredWord.clear();
    mChecker = window ? std::make_unique<QSAVSpellCheck>(window->GetSpellCheckDocData()) : nullptr;
    mWindow = window;
}

QSAVSpellResult QSAVSpellSession::FindNextWordResult()
{
    if (!mWindow || !mWindow->GetFirstSelectedField())
        return QSAVSpellResult();
    // Where the request began, in one field: behind the last word checked.
    QSAVSpellSessionField* const startField = mFirstField == mLastField ? mFirstField : nullptr;
    const QSGenericRange<int> startRange = mFirstRange;
    const WalkEnd end = Walk();
    if (end == WalkEnd::kEndOfScript && ShouldWrap()) {
        WrapToTop();
        Walk();
    }
    // Once per request, also when the walk after a wrap found nothing.
    if (mResult.status == QSAVSpellResult::kNoProblem) {
        if (mRunReturnField)
            ReturnTo(mRunReturnField, mRunReturnRange);
        else
            ReturnTo(startField, startRange);
        Tell(kSpellCheckCompleteMessage);
    }
    return mResult;
}

// The walk takes the focus from each field it checks and gives none back
// when it finds nothing more: without it the window had no caret, and every
// key was lost until a click. The caret goes back where the writer was when
// the check began (a selection over several fields stays as it is) and the
// window has the keys. Replacements may have shortened the field meanwhile.
void QSAVSpellSession::ReturnTo(QSAVSpellSessionField* field, const QSGenericRange<int>& range)
{
    if (field) {
        const std::int32_t end = field->GetTextEnd();
        mWindow->SelectRange(*field, {std::min(range.start, end), std::min(range.end, end)});
    }
    FocusFirstSelectedField();
}

QSAVSpellSession::WalkEnd QSAVSpellSession::Walk()
{
    // Each pass starts at the selection; leaving the user's selection with
    // the user's consent starts a new pass behind it.
    for (;;) {
        QSAVSpellSessionField* field = mWindow->GetFirstSelectedField();
        if (!field)
            return WalkEnd::kEndOfScript;
        QSGenericRange<int> range = RestOfField(*field);
        for (;;) {
            ClipToRunStart(field, range);
            if (CheckFieldFrom(field, range))
                return WalkEnd::kFound;
            QSAVSpellSessionField* previous = field;
            field = IsRunStart(previous) ? nullptr : previous->GetNextField();
            if (!field)
                return WalkEnd::kEndOfScript;
            if (LeavesSelection(previous))
                break;
            range = RestOfField(*field);
        }
        if (!mAsk)
            return WalkEnd::kEndOfScript;
        if (!AskYesNo(kSpellCheckContinueMessage))
            return WalkEnd::kDeclined;
        ContinueBehindSelection();
    }
}

bool QSAVSpellSession::LeavesSelection(QSAVSpellSessionField* previous) const
{
    return previous == mLastField && mLastRange.end > mLastRange.start;
}

void QSAVSpellSession::ContinueBehindSelection()
{
    // The selection was checked by itself; the rest of its last field is
    // checked next, so going on skips no text.
    mWindow->SelectRange(*mLastField, {mLastRange.end, mLastRange.end});
    ResetToWindow(mWindow);
}

bool QSAVSpellSession::ShouldWrap() const
{
    QSAVSpellSessionField* top = mWindow ? mWindow->GetFirstTextField() : nullptr;
    if (mWrapped || !top || !mRunStarted)
        return false;
    return top != mRunStartField || mRunStartOffset != 0;
}

void QSAVSpellSession::ClipToRunStart(QSAVSpellSessionField* field, QSGenericRange<int>& range) const
{
    if (IsRunStart(field))
        range.end = std::max(range.start, std::min(range.end, mRunStartOffset));
}

void QSAVSpellSession::WrapToTop()
{
    QSAVSpellSessionField* top = mWindow->GetFirstTextField();
    mWindow->SelectRange(*top, {0, 0});
    top->TakeFocus();
    ResetToWindow(mWindow);
    mAsk = false;
    mWrapped = true;
}

bool QSAVSpellSession::CheckFieldFrom(QSAVSpellSessionField* field, const QSGenericRange<int>& range)
{
    if (!field || !mWindow || !mChecker)
        return false;
    mWindow->ClearFocus();
    const std::int32_t prefix = field->GetPrefixLength();
    bool found = false;
    std::int32_t checkedFrom = range.start;
    field->UseTextObject([&](QSTextInterface& text) { found = CheckText(text, range, prefix, checkedFrom); });
    if (mRunStartPending && field == mRunStartField) {
        // A caret inside a word made the check start at the word: so does the run.
        mRunStartOffset = std::min(mRunStartOffset, checkedFrom);
        mRunStartPending = false;
    }
    if (!found)
        return false;
    mResult.field = field->GetTextField();
    field->SelectRange(mResult.range);
    field->TakeFocus();
    return true;
}

bool QSAVSpellSession::CheckText(QSTextInterface& text, const QSGenericRange<int>& range, std::int32_t prefix,
                                 std::int32_t& checkedFrom)
{
    const QSSelectionRangeSpec selectionSpec;
    const QSGenericRange<int> selection = text.ResolveRange(selectionSpec);
    const QSGenericRange<int> word = text.ResolveRange(QSWordRangeSpec(false, selectionSpec));

    QSGenericRange<int> check;
    if (selection.end > selection.start) {
        check = {std::min(selection.start, word.start), selection.end};
    } else {
        // The range counts the prefix, the loaded text does not.
        check = {std::max(range.start - prefix, 0), std::max(range.end - prefix, 0)};
        // A caret inside a word rechecks the whole word.
        if (check.start < word.end)
            check.start = std::min(check.start, word.start);
    }

    checkedFrom = check.start + prefix;
    struct Detach {
        QSAVSpellCheck& checker;
        ~Detach() { checker.SetTextObject(nullptr); }
    } detach{*mChecker};
    mChecker->SetTextObject(&text);
    const QSSpellProblem problem = mChecker->FindNextProblem(QSRangeSpec(check.start, check.end));
    if (problem.status == QSSpellProblem::kNone)
        return false;

    mResult.status = problem.status;
    mResult.range = {problem.start + prefix, problem.end + prefix};
    // The dialog shows the word as the field shows it; the script holds it as typed.
    mResult.word = text.GetText(QSRangeSpec(problem.start, problem.end), true, true);
    mStoredWord = text.GetText(QSRangeSpec(problem.start, problem.end), false, true);
    mResult.suggestions = QSSpellCheckService::Instance().GetSuggestions(mResult.word);
    return true;
}

void QSAVSpellSession::SkipWord()
{
    if (!mWindow)
        return;
    if (QSAVSpellSessionField* field = mWindow->GetLastSelectedField()) {
        const std::int32_t end = field->GetSelection().end;
        mWindow->SelectRange(*field, {end, end});
    }
}

// The lists take the word as stored: they pass its capitalised and
// all-capitals forms too, so a word learnt where it is shown in capitals also
// passes where it is not.
void QSAVSpellSession::SkipAll(const std::string&)
{
    QSSpellCheckService::Instance().IgnoreWord(mStoredWord);
    SkipWord();
}

// Find and replace search the script's text, which holds the word as stored.
void QSAVSpellSession::ReplaceWord(const std::string& replacement, const std::string&)
{
    if (!mWindow)
        return;
    mWindow->ClearFocus();
    // Deleting a repeated word takes the blanks before it too, or "The the sea" would give "The  sea".
    const std::string find = replacement.empty() && mResult.status == QSAVSpellResult::kRepeatedWord
                                 ? SelectBlanksBeforeWord() + mStoredWord
                                 : mStoredWord;
    QSAVSpellSessionField* const field = mWindow->GetFirstSelectedField();
    const QSGenericRange<int> replaced = field ? field->GetSelection() : QSGenericRange<int>();
    const std::string stored = StoredReplacement(replacement);
    // A word replaced before the place the caret goes back to, in its field,
    // moves that place by the change of length.
    if (mWindow->ReplaceOccurrence(stored, find, ExactWord()) && field && field == mRunReturnField &&
        replaced.end <= mRunReturnRange.start) {
        const std::int32_t shift = static_cast<std::int32_t>(stored.size()) - (replaced.end - replaced.start);
        mRunReturnRange.start = std::max(0, mRunReturnRange.start + shift);
        mRunReturnRange.end = std::max(mRunReturnRange.start, mRunReturnRange.end + shift);
    }
    FocusFirstSelectedField();
}

std::string QSAVSpellSession::SelectBlanksBeforeWord()
{
    QSAVSpellSessionField* field = mWindow->GetFirstSelectedField();
    if (!field)
        return std::string();
    const QSGenericRange<int> word = field->GetSelection();
    const std::int32_t prefix = field->GetPrefixLength();
    std::string before;
    field->UseTextObject([&](QSTextInterface& text) {
        before = text.GetText(QSRangeSpec(0, std::max(word.start - prefix, 0)), false, true);
    });
    const std::size_t kept = before.find_last_not_of(" \t");
    const std::string blanks = before.substr(kept == std::string::npos ? 0 : kept + 1);
    if (!blanks.empty())
        mWindow->SelectRange(*field, {word.start - static_cast<std::int32_t>(blanks.size()), word.end});
    return blanks;
}

void QSAVSpellSession::ReplaceAll(const std::string&, const std::string& replacement)
{
    if (!mWindow)
        return;
    mWindow->ClearFocus();
    // One message either way: the count of replacements, or the session's
    // failure alone rather than after find and replace's "no instances".
    const std::string stored = StoredReplacement(replacement);
    const std::int32_t replaced = mWindow->ReplaceAllOccurrences(stored, mStoredWord, ExactWord());
    Tell(replaced < 1 ? std::string(kSpellCheckReplaceAllFailedMessage)
                      : GetReplacedMessage(replaced, mStoredWord, stored));
    FocusFirstSelectedField();
}

std::string QSAVSpellSession::StoredReplacement(const std::string& replacement) const
{
    return ReplacementInStoredCase(replacement, mStoredWord, mResult.word);
}

void QSAVSpellSession::AddToUserDictionary(const std::string&)
{
    QSAVSpellUserDictionary().AddWord(mStoredWord);
    // A learnt word left selected would be taken for the user's selection by
    // the next request, which would then check only that word and ask
    // whether to go on.
    if (!mResult.word.empty())
        SkipWord();
}

bool QSAVSpellSession::IsUserDictionaryAvailable() { return QSSpellCheckService::Instance().IsUserDictionaryAvailable(); }

void QSAVSpellSession::FocusFirstSelectedField()
{
    if (QSAVSpellSessionField* field = mWindow->GetFirstSelectedField())
        field->TakeFocus();
}
