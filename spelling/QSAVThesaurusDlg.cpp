// Thesaurus look-ups written as styled meanings text.
#include "QSAVThesaurusDlg.h"

#include "CharClass.h"
#include "QSApp.h"
#include "QSAVMeaningsView.h"
#include "QSAVThesaurusWordHistory.h"
#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSParagraphDesc.h"
#include "QSParagraphSpec.h"
#include "QSSpellCheckEngineImp.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Texts of the dialog's string table.
constexpr char kQueryNotFound[] = "Query not found.";
constexpr char kSuggestionsLabel[] = "Suggestions";
constexpr char kLabelEnd[] = ": ";
constexpr char kNumberEnd[] = ") ";
constexpr char kNothingFound[] = "Nothing found for the given word.";
constexpr char kListSeparator[] = ", ";
constexpr char kParagraphEnd[] = "\r";

constexpr char kPlainFontName[] = "Times New Roman";
constexpr std::int32_t kPlainSize = 12;
constexpr std::uint32_t kBoldOnly = kStyleBold;
constexpr std::uint32_t kUnderlineOnly = kStyleUnderline;

// The word lists of a meaning with their labels, in the order they are written.
struct ListLabel {
    const char* label;
    std::set<std::string> QSThesaurusMeaning::*words;
};
// WriteMeanings walks this table from top to bottom, so a new entry here is enough to have another
// word set written. The member pointer lets one loop reach each set, and a set that is empty for a
// meaning gets no label.
constexpr ListLabel kListLabels[] = {
    {"Synonyms", &QSThesaurusMeaning::synonyms},       {"Compare to", &QSThesaurusMeaning::compareTo},
    {"Related", &QSThesaurusMeaning::related},         {"Contrasting", &QSThesaurusMeaning::contrasting},
    {"Antonyms", &QSThesaurusMeaning::antonyms},
};

QSSpellCheckEngineImp* Engine() { return QSSpellCheckEngineImp::GetInstance(); }

std::string DefaultFontName()
{
    QSApp* app = QSApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string(kPlainFontName);
}

// The paragraph spec goes first because it would undo indents set before it. The negative first
// indent makes a hanging indent: the number starts at 15 - 15 = 0 and wrapped lines start at 15.
void ApplyMeaningParagraph(QSAVMeaningsView& view)
{
    view.ApplyParagraphDesc(QSParagraphDesc::FromParagraphSpec(QSParagraphSpec()));
    view.ApplyParagraphDesc(QSParagraphDesc::MakeWithLeftIndent(15));
    view.ApplyParagraphDesc(QSParagraphDesc::MakeWithFirstIndent(-15));
}

// The first line starts at 40 - 25 = 15, level with the wrapped lines of the meaning above, and
// the rest at 40. Only the indents are set, so other paragraph settings stay as they were.
void ApplyListParagraph(QSAVMeaningsView& view)
{
    view.ApplyParagraphDesc(QSParagraphDesc::MakeWithLeftIndent(40));
    view.ApplyParagraphDesc(QSParagraphDesc::MakeWithFirstIndent(-25));
}

void ApplyBold(QSAVMeaningsView& view) { view.ApplyFontDesc(QSFontDesc::MakeWithAllStyles(kBoldOnly)); }

// All-caps is switched on as an addition, so the bold that WriteMeanings applied for the number
// carries on into the heading. ApplyPlainStyle has to follow to end both.
void ApplyHeadingStyle(QSAVMeaningsView& view)
{
    view.ApplyFontDesc(QSFontDesc::MakeWithTextColor(QSColor::DarkBlue()));
    view.ApplyFontDesc(QSFontDesc::MakeWithStylesOn(kStyleAllCaps));
}

void ApplyDefinitionStyle(QSAVMeaningsView& view)
{
    view.ApplyFontDesc(QSFontDesc::MakeWithTextColor(QSColor::DarkRed()));
    view.ApplyFontDesc(QSFontDesc::MakeWithAllStyles(kUnderlineOnly));
}

// The characters that separate the words of the meanings text.
bool IsWordSeparator(char c) { return c == ',' || c == ':' || c == '\r' || c == '(' || c == ')'; }

} // namespace

QSAVThesaurusDlg::QSAVThesaurusDlg(const std::string& initialWord)
    : mCurrentWord(initialWord), mInitialWord(initialWord)
{
}

QSAVThesaurusDlg::~QSAVThesaurusDlg() = default;

// The history is shared through static calls, while AddHistoryWord fills this dialog's own list.
// Testing the history first keeps a word from being entered twice in either.
void QSAVThesaurusDlg::AddToHistory(const std::string& word)
{
    if (word.empty() || QSAVThesaurusWordHistory::Contains(word))
        return;
    QSAVThesaurusWordHistory::Add(word);
    AddHistoryWord(word);
}

void QSAVThesaurusDlg::InitDialog()
{
    if (QSSpellCheckEngineImp* engine = Engine()) {
        for (const std::string& language : engine->ListLanguages())
            AddLanguage(language);
        SelectLanguage(engine->GetThesaurusLanguage());
    }
    // Earlier words are listed before the initial word is added. If the history already holds that
    // word, AddToHistory leaves it alone and it is listed once.
    for (const std::string& word : QSAVThesaurusWordHistory::GetWords())
        AddHistoryWord(word);
    // ShowMeanings returns early for an empty word without touching the view, so the view is
    // emptied here for a dialog opened without a word.
    GetMeaningsView().ReplaceAllText(std::string());
    AddToHistory(mInitialWord);
    ShowMeanings(mInitialWord, GetMeaningsView());
    RefreshMeaningsView();
}

void QSAVThesaurusDlg::LookUp(const std::string& word)
{
    AddToHistory(word);
    ShowMeanings(word, GetMeaningsView());
    RefreshMeaningsView();
}

void QSAVThesaurusDlg::LookUpEnteredWord() { LookUp(GetWordText()); }

// A click puts the word in the word box but looks nothing up. A click that hits no word empties
// both the box and the current word.
void QSAVThesaurusDlg::LookUpClickedWord()
{
    mCurrentWord = GetClickedWord(GetMeaningsView());
    SetWordText(mCurrentWord);
    GetMeaningsView().Redraw();
}

// Steps through mListedWords, which is in ascending order because the words are recorded as they
// are written. With words at 10-13 and 15-20, going forward from a caret at 10 picks 10-13, and
// going forward again picks 15-20, since a selected word needs a start beyond its own.
void QSAVThesaurusDlg::PickListedWord(bool forward)
{
    QSAVMeaningsView& view = GetMeaningsView();
    const QSGenericRange<std::int32_t> selected = view.GetSelection();
    // With no word selected yet (a caret, as after a look-up) the word at or after the caret comes next.
    const bool chosen = selected.start < selected.end;
    const QSGenericRange<std::int32_t>* next = nullptr;
    if (forward) {
        const auto after = std::find_if(mListedWords.begin(), mListedWords.end(), [&](const auto& word) {
            return chosen ? word.start > selected.start : word.start >= selected.start;
        });
        next = after != mListedWords.end() ? &*after : nullptr;
    } else {
        // Searching from the back finds the nearest word that starts before the selection. A caret
        // in front of the first word has none, so it takes the first word instead.
        const auto before = std::find_if(mListedWords.rbegin(), mListedWords.rend(),
                                         [&](const auto& word) { return word.start < selected.start; });
        next = before != mListedWords.rend() ? &*before : nullptr;
        if (!next && !chosen && !mListedWords.empty())
            next = &mListedWords.front();
    }
    // At either end of the list the selection stays where it is; stepping does not wrap round.
    if (!next)
        return;
    view.Select(next->start, next->end);
    mCurrentWord = view.GetText(next->start, next->end);
    SetWordText(mCurrentWord);
    view.Redraw();
}

void QSAVThesaurusDlg::ChangeLanguage(const std::string& language)
{
    if (QSSpellCheckEngineImp* engine = Engine())
        engine->SetThesaurusLanguage(language);
    // Right after the dialog opens the word box is still empty, yet the
    // initial word's meanings are shown: those are looked up again.
    const std::string entered = GetWordText();
    // The argument may be mShownWord itself, passed by reference. ShowMeanings then assigns the
    // string to itself, which is harmless as long as nothing clears mShownWord before that.
    LookUp(entered.empty() ? mShownWord : entered);
}

// The full font spec goes first, to drop the colour and styles of the text before; size and name
// are then set on top of it, so this order decides which values last.
void QSAVThesaurusDlg::ApplyPlainStyle(QSAVMeaningsView& view)
{
    const QSFontSpec plain(DefaultFontName(), kPlainSize, 0, QSColor::GetSystemWindowText(),
                           QSColor::GetSystemWindow(), 0, 0);
    view.ApplyFontDesc(QSFontDesc::FromFontSpec(plain));
    view.ApplyFontDesc(QSFontDesc::MakeWithSize(kPlainSize));
    view.ApplyFontDesc(QSFontDesc::MakeWithName(kPlainFontName));
}

// Offsets are read back from the view around each insertion, not added up from string lengths. A
// list of "big" and "large" begun at 10 records 10-13 and 15-20, leaving the separator outside
// both ranges. The ranges are added to those already there, so one meaning's lists follow
// another's.
void QSAVThesaurusDlg::WriteWordList(QSAVMeaningsView& view, const std::set<std::string>& words)
{
    ApplyPlainStyle(view);
    bool first = true;
    for (const std::string& word : words) {
        if (!std::exchange(first, false))
            view.InsertText(kListSeparator);
        const std::int32_t start = view.GetSelection().end;
        view.InsertText(word);
        mListedWords.push_back({start, view.GetSelection().end});
    }
}

void QSAVThesaurusDlg::ShowMeanings(const std::string& word, QSAVMeaningsView& view)
{
    if (word.empty())
        return;
    // The word is kept even when nothing is found for it, so a change of language can try it
    // again.
    mShownWord = word;
    // The recorded ranges are offsets into the text about to be replaced, so they have to go with
    // it.
    mListedWords.clear();
    view.SuspendUpdates();
    view.ReplaceAllText(std::string());
    ApplyPlainStyle(view);
    WriteMeanings(view, word);
    view.ResumeUpdates();
}

// A missing engine is treated like an empty result and leads to the not-found text. Otherwise each
// meaning is written as a number, heading, qualifier and definition, followed by its labelled
// lists; parts that are empty are left out.
void QSAVThesaurusDlg::WriteMeanings(QSAVMeaningsView& view, const std::string& word)
{
    QSSpellCheckEngineImp* engine = Engine();
    const std::vector<QSThesaurusMeaning> meanings = engine ? engine->LookUpThesaurus(word) : std::vector<QSThesaurusMeaning>();
    if (meanings.empty()) {
        WriteNotFound(view, word);
        return;
    }
    int number = 1;
    for (const QSThesaurusMeaning& meaning : meanings) {
        ApplyMeaningParagraph(view);
        ApplyBold(view);
        view.InsertText(std::to_string(number++) + kNumberEnd);
        if (!meaning.heading.empty()) {
            ApplyHeadingStyle(view);
            view.InsertText(meaning.heading + kLabelEnd);
        }
        ApplyPlainStyle(view);
        if (!meaning.qualifier.empty())
            view.InsertText("(" + meaning.qualifier + kNumberEnd);
        if (!meaning.definition.empty()) {
            ApplyDefinitionStyle(view);
            view.InsertText(meaning.definition + kParagraphEnd);
        }
        ApplyListParagraph(view);
        for (const ListLabel& list : kListLabels) {
            const std::set<std::string>& words = meaning.*list.words;
            if (words.empty())
                continue;
            ApplyPlainStyle(view);
            ApplyBold(view);
            view.InsertText(std::string(list.label) + kLabelEnd);
            WriteWordList(view, words);
            view.InsertText(kParagraphEnd);
        }
        // Each list has already ended its own paragraph, so this one leaves an empty line before
        // the next meaning.
        view.InsertText(kParagraphEnd);
    }
}

// Suggestions go through WriteWordList too, so PickListedWord can step through them just like the
// words of a meaning.
void QSAVThesaurusDlg::WriteNotFound(QSAVMeaningsView& view, const std::string& word)
{
    view.ApplyFontDesc(QSFontDesc::MakeWithAllStyles(kUnderlineOnly));
    ApplyListParagraph(view);
    view.InsertText(std::string(kQueryNotFound) + kParagraphEnd);
    ApplyPlainStyle(view);
    view.InsertText(std::string(kSuggestionsLabel) + kLabelEnd);
    QSSpellCheckEngineImp* engine = Engine();
    const std::set<std::string> related = engine ? engine->ListRelatedEntries(word) : std::set<std::string>();
    if (related.empty())
        view.InsertText(kNothingFound);
    else
        WriteWordList(view, related);
}

// Widens the caret to the nearest separators on both sides. In "Synonyms: big, large" a caret at
// 11 widens to 9-13, and dropping the leading blank leaves 10-13, "big". A blank is no separator,
// so an entry of several words, such as "ice cream", is taken whole.
std::string QSAVThesaurusDlg::GetClickedWord(QSAVMeaningsView& view)
{
    const std::int32_t length = view.GetTextLength();
    const std::string text = view.GetText(0, length);
    const std::int32_t n = static_cast<std::int32_t>(text.size());
    std::int32_t caret = std::min(view.GetSelection().end, n);
    // A caret behind the last character steps back onto it. In an empty text it stays at 0, both
    // loops end at once and the answer is an empty string.
    if (caret == n && n > 0)
        caret = n - 1;
    if (caret < 0)
        caret = 0;
    std::int32_t start = caret;
    while (start > 0 && !IsWordSeparator(text[start - 1]))
        --start;
    std::int32_t end = caret;
    while (end < n && !IsWordSeparator(text[end]))
        ++end;
    // Accented letters are letters: "été" is taken whole.
    while (start < end && !cp1252::IsAlphaNumeric(text[start]))
        ++start;
    // Nothing but blanks or punctuation lay between the separators; the view's selection is left
    // as it was.
    if (start >= end)
        return std::string();
    view.Select(start, end);
    return text.substr(start, end - start);
}
