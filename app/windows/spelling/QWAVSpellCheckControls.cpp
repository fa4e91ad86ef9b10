// The Spelling dialog's state table.
#include "QWAVSpellCheckControls.h"

#include "QSSpellCheckInterface.h"
#include "QWAVSpellCheckDialog.h"
#include "QWContextHelpDialog.h"

namespace {

// Turns the status of a spelling result into the dialog's labels, enabled controls and button
// texts, using a fixed table with one row a status. For first brings the status into range, then
// copies its row and narrows two answers: learning also needs a user dictionary, and the session
// stays active only while there is a problem. The status is used directly as the row index, so the
// rows must stay in the order of the QSAVSpellResult values.
struct StatusRow {
    const char* label;
    bool skipAll;
    bool learn;  // when a user dictionary is available
    bool replace;
    bool replaceAll;
    bool combo;
    bool suggestions;
};

// By status: misspelled, repeated word, capitalisation, no problem.
constexpr StatusRow kStatusRows[] = {
    {"Misspelled word:", true, true, true, true, true, true},
    {"Repeated word:", true, true, true, false, true, false},
    {"Capitalize word:", false, true, true, false, true, true},
    {"Ready:", false, false, false, false, false, false},
};

} // namespace

QWAVSpellCheckControls QWAVSpellCheckControls::For(std::int32_t status, bool sessionActive,
                                                   bool userDictionaryAvailable)
{
    // This must come before the lookup: a status of -1 or 7 would read outside the four rows, and
    // is shown as "Ready:" instead.
    if (status < QSAVSpellResult::kMisspelled || status > QSAVSpellResult::kNoProblem)
        status = QSAVSpellResult::kNoProblem;
    const StatusRow& row = kStatusRows[status];
    QWAVSpellCheckControls controls;
    controls.label = row.label;
    controls.skipAll = row.skipAll;
    controls.learn = row.learn && userDictionaryAvailable;
    controls.replace = row.replace;
    controls.replaceAll = row.replaceAll;
    controls.combo = row.combo;
    controls.suggestions = row.suggestions;
    controls.sessionActive = sessionActive && status != QSAVSpellResult::kNoProblem;
    // Uses the narrowed flag, not the argument: a running session that reports no problem already
    // reads "Re&sume".
    controls.skipText = controls.sessionActive ? "&Skip" : "Re&sume";
    return controls;
}

std::string QWAVSpellCheckControls::ReplaceTextFor(std::int32_t status)
{
    return status == QSAVSpellResult::kRepeatedWord ? "&Delete" : "&Replace";
}

mfc::HelpTable QWAVSpellCheckControls::HelpTable(bool sessionActive)
{
    using D = QWAVSpellCheckDialog;
    // Topics are offsets from one base, so Skip is base + 13 during a session and base + 73 when
    // it resumes.
    const auto topic = [](std::uint32_t plus) { return kSpellingHelpBase + plus; };
    return {
        {D::kWord, topic(10)},       {D::kCombo, topic(11)},
        {D::kSkip, topic(sessionActive ? 13 : 73)},
        {D::kSkipAll, topic(14)},    {D::kLearn, topic(17)},
        {D::kReplace, topic(15)},    {D::kReplaceAll, topic(16)},
        {D::kOptions, topic(63)},    {D::kUserDictionary, topic(64)},
        {D::kClose, topic(18)},      {0, 0},
    };
}
