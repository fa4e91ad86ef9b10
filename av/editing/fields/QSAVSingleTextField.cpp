// The body field of one script paragraph (video, character, parenthetical, dialogue): its element's prefix and suffix around the text, splitting, joining and inserting paragraphs.
#include "QSAVSingleTextField.h"

#include "CharClass.h"
#include "QSAVConstants.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVDataItemSplit.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDrawPrepMgr.h"
#include "QSAVEditTarget.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVElementDecoration.h"
#include "QSAVFieldChain.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVInserter.h"
#include "QSAVPasteBlanks.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSAVSingleTextFieldPaginationController.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVSpellCheck.h"
#include "QSAVTextObjectLease.h"
#include "QSAVTextMeasurer.h"
#include "QSRangeSpec.h"
#include "QSSpellCheckService.h"
#include "QSStringResource.h"
#include "QSStringUtils.h"
#include "QSAVTextRanges.h"
#include "Saturate.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

QSAVSingleTextField* AsSingle(QSAVField* field) { return field ? field->AsSingleTextField() : nullptr; }

} // namespace

QSAVSingleTextField::QSAVSingleTextField(const QSAVDataItemHandle& handle, const QSAVBodyTextFieldRules& rules,
                                         QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVTextField(handle, previous, container), mRules(rules)
{
    if (!mRules.GetPrefix().empty())
        SetSelectedRange({0, 0});
}

QSAVSingleTextField::~QSAVSingleTextField()
{
    if (QSAVEditingWindowInterface* window = GetEditingWindow()) {
        // Repagination makes the later pieces of a paragraph anew while one of
        // them may hold the focus: the window puts the caret back from here.
        QSAVFocusMgr& focusMgr = window->GetEditingFocusMgr();
        if (focusMgr.GetFocusedField() == this)
            focusMgr.FocusedFieldGoesAway(QSAVTextPlace::At(*this, GetSelectedRange().end));
        if (QSAVSelectionContext* context = window->GetBodySelectionContext())
            context->RemoveField(*this);
    }
}

// Only body paragraphs are the body field's neighbours.
QSAVField* QSAVSingleTextField::GetPreviousField() const { return AsSingle(QSAVTextField::GetPreviousField()); }
QSAVField* QSAVSingleTextField::GetPreviousPiece() const { return AsSingle(QSAVTextField::GetPreviousPiece()); }
QSAVField* QSAVSingleTextField::GetNextField() const { return AsSingle(QSAVTextField::GetNextField()); }
QSAVField* QSAVSingleTextField::GetNextPiece() const { return AsSingle(QSAVTextField::GetNextPiece()); }

QSAVField* QSAVSingleTextField::FindPreviousFieldOfElement(const std::string& element, const QSAVField* start) const
{
    return AsSingle(QSAVTextField::FindPreviousFieldOfElement(element, start));
}

QSAVField* QSAVSingleTextField::FindNextFieldOfElement(const std::string& element, const QSAVField* start) const
{
    return AsSingle(QSAVTextField::FindNextFieldOfElement(element, start));
}

// A paragraph's start by the pieces' links (a piece pagination makes is
// linked in after the one it continues), its end by the range: while
// pagination cuts a paragraph, the piece it cut has no continuation yet and
// must already be measured without the suffix.
bool QSAVSingleTextField::ShowsParagraphStart() const { return IsFirstPiece(); }

bool QSAVSingleTextField::ShowsParagraphEnd() const
{
    return !IsPartial() || GetHandle().GetRange().end >= GetHandle().GetTextLength();
}

std::int32_t QSAVSingleTextField::ShownPrefixLength() { return ShowsParagraphStart() ? Size(mRules.GetPrefix()) : 0; }

std::int32_t QSAVSingleTextField::ShownSuffixLength() { return ShowsParagraphEnd() ? Size(mRules.GetSuffix()) : 0; }

std::string QSAVSingleTextField::AddPrefix(const std::string& text)
{
    return ShowsParagraphStart() ? AddPrefixOnce(text, mRules.GetPrefix()) : text;
}

std::string QSAVSingleTextField::AddSuffix(const std::string& text)
{
    return ShowsParagraphEnd() ? AddSuffixOnce(text, mRules.GetSuffix()) : text;
}

std::string QSAVSingleTextField::GetFieldText()
{
    const std::string piece = GetPieceText();
    return mDecorated ? AddSuffix(AddPrefix(piece)) : piece;
}

// A decoration is put on only where the stored text does not already carry
// it, so a typed bracket beside the element's own one would vanish from the
// line (and the caret land past the next character) if both were dropped:
// "(" typed into an empty Parenthetical's "()" must show "(()". Only the
// decoration that decorating the stored text gives back is dropped.
void QSAVSingleTextField::SetFieldText(const std::string& text)
{
    const std::string prefix = ShowsParagraphStart() ? mRules.GetPrefix() : std::string();
    const std::string suffix = ShowsParagraphEnd() ? mRules.GetSuffix() : std::string();
    if (mDecorated) {
        QSAVTextField::SetFieldText(UndecorateElementText(text, prefix, suffix));
        return;
    }
    std::string stored = text;
    if (!prefix.empty() && StartsWith(stored, prefix))
        stored.erase(0, prefix.size());
    if (!suffix.empty() && EndsWith(stored, suffix))
        stored.erase(stored.size() - suffix.size());
    QSAVTextField::SetFieldText(stored);
}

bool QSAVSingleTextField::IsTypedDecoration(char typed, const QSGenericRange<int>& replaced)
{
    const std::string prefix = mRules.GetPrefix();
    const std::string suffix = mRules.GetSuffix();
    const bool opens = prefix.size() == 1 && typed == prefix[0] && ShowsParagraphStart();
    const bool closes = suffix.size() == 1 && typed == suffix[0] && ShowsParagraphEnd();
    if (!opens && !closes)
        return false;
    const QSGenericRange<int> text = GetRangeOf(kAVRangeWholeText);
    if (opens ? replaced.start != text.start : replaced.end != text.end)
        return false;
    if (prefix.size() != 1 || suffix.size() != 1 || prefix == suffix)
        return true;
    // Counted in what stays once the key has replaced the selection.
    std::string written = GetHandle().GetText();
    const std::int32_t from = ToItemOffset(replaced.start);
    written.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(ToItemOffset(replaced.end) - from));
    const auto opened = std::count(written.begin(), written.end(), prefix[0]);
    const auto closed = std::count(written.begin(), written.end(), suffix[0]);
    return opens ? closed <= opened : opened <= closed;
}

// The prefix actually put in front: a stored text that already begins with
// it is shown as it is, so offsets then map one to one.
// The lengths below are asked for every field a long selection covers: they copy the
// piece's text only where a prefix or suffix may show on it.
std::int32_t QSAVSingleTextField::DecorationBefore()
{
    if (!mDecorated || ShownPrefixLength() == 0)
        return 0;
    const std::string piece = GetPieceText();
    return Size(AddPrefix(piece)) - Size(piece);
}

std::int32_t QSAVSingleTextField::GetTextLength()
{
    const QSGenericRange<int> range = GetPieceRange();
    if (!mDecorated || ShownPrefixLength() + ShownSuffixLength() == 0)
        return range.end - range.start;
    // The length of GetFieldText, read on the piece in place: a text that begins with the
    // prefix or ends with the suffix already shows without it.
    const std::string_view piece = GetHandle().GetTextPartView(range);
    const std::string prefix = ShowsParagraphStart() ? mRules.GetPrefix() : std::string();
    const std::string suffix = ShowsParagraphEnd() ? mRules.GetSuffix() : std::string();
    const bool prefixed = !prefix.empty() && !piece.starts_with(prefix);
    // A suffix longer than the piece may end in the prefix put before it.
    if (prefixed && piece.size() < suffix.size())
        return Size(GetFieldText());
    const bool suffixed = !suffix.empty() && !piece.ends_with(suffix);
    return static_cast<std::int32_t>(piece.size()) + (prefixed ? Size(prefix) : 0) + (suffixed ? Size(suffix) : 0);
}

QSGenericRange<int> QSAVSingleTextField::ClampForSet(QSGenericRange<int> range)
{
    if (mRules.GetPrefix().empty() && mRules.GetSuffix().empty())
        return range;
    const std::int32_t p = ShownPrefixLength();
    const std::int32_t last = std::max(GetTextLength() - ShownSuffixLength(), 0);
    if (range.start < range.end) {
        if (p >= range.start) {
            range.start = p;
            range.end = std::max(range.end, p);
        }
        if (range.end >= last)
            range.end = last;
    } else {
        if (p >= range.start)
            range.start = range.end = p;
        if (range.end >= last)
            range.start = range.end = last;
    }
    return range;
}

QSGenericRange<int> QSAVSingleTextField::ClampResolved(QSGenericRange<int> range)
{
    const std::int32_t p = ShownPrefixLength();
    const std::int32_t last = std::max(GetTextLength() - ShownSuffixLength(), 0);
    if (range.start >= range.end) {
        if (p >= range.start)
            range.start = range.end = p;
        if (range.end >= last)
            range.start = range.end = last;
        return range;
    }
    if (p >= range.start)
        range.start = p;
    if (range.end >= last)
        range.end = last;
    // A range that lay wholly inside the decoration shrinks to a caret
    // instead of turning round, so a caller can always take end - start.
    range.end = std::max(range.end, range.start);
    return range;
}

QSGenericRange<int> QSAVSingleTextField::ResolveRange(const QSRangeSpec& range)
{
    return ClampResolved(QSAVTextField::ResolveRange(range));
}

void QSAVSingleTextField::SetSelectedRange(const QSGenericRange<int>& range)
{
    QSAVTextField::SetSelectedRange(ClampForSet(range));
}

QSAVSelectionContext* QSAVSingleTextField::GetSelectionContext()
{
    QSAVEditingWindowInterface* window = GetEditingWindow();
    return window ? window->GetBodySelectionContext() : nullptr;
}

QSGenericRange<int> QSAVSingleTextField::GetRangeOf(std::int32_t kind)
{
    const std::int32_t p = ShownPrefixLength();
    const std::int32_t last = GetTextLength() - ShownSuffixLength();
    if (kind == kAVRangeTextStart)
        return {p, p};
    if (kind == kAVRangeWholeText)
        return {p, last};
    return {last, last};
}

std::unique_ptr<QSAVFocusable> QSAVSingleTextField::CreateFocus(QSAVFocusMgr& focusMgr)
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (!container || !container->GetWindow())
        return nullptr;
    return std::make_unique<QSAVSingleTextFieldFocus>(this, NewFocusPaintSurface(*this), &focusMgr);
}

// The paragraph's start and end: a piece's own edge at a page break is inside the paragraph.
bool QSAVSingleTextField::IsCaretAtTextStart()
{
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    return selected.start >= selected.end && IsFirstPiece() && selected.end <= ShownPrefixLength();
}

bool QSAVSingleTextField::IsCaretAtTextEnd()
{
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    return selected.start >= selected.end && !GetNextPiece() && selected.end >= GetTextLength() - ShownSuffixLength();
}

QSParagraphDesc QSAVSingleTextField::GetParagraphDesc() const { return mRules.GetParagraphSpec().ToParagraphDesc(); }

std::int32_t QSAVSingleTextField::GetSpaceBefore() { return mRules.GetParagraphSpec().GetSpaceBefore(); }
std::int32_t QSAVSingleTextField::GetSpaceAfter() { return mRules.GetParagraphSpec().GetSpaceAfter(); }
std::int32_t QSAVSingleTextField::GetLeftIndent() { return mRules.GetParagraphSpec().GetLeftIndent(); }
std::int32_t QSAVSingleTextField::GetRightIndent() { return mRules.GetParagraphSpec().GetRightIndent(); }

QSAVPaginationController* QSAVSingleTextField::GetPaginationController()
{
    return &QSAVSingleTextFieldPaginationController::Get();
}

QSAVFieldRules* QSAVSingleTextField::GetRules() const { return &mRules; }

QSAVMeasuredText QSAVSingleTextField::GetMeasuredTextStart(std::int32_t atMost) const
{
    auto* self = const_cast<QSAVSingleTextField*>(this);
    QSAVMeasuredText measured = QSAVTextField::GetMeasuredTextStart(atMost);
    // The shown text as GetFieldText gives it, from the piece's text read once.
    if (mDecorated) {
        std::string shown = self->AddPrefix(measured.text);
        measured.decorationBefore = Size(shown) - Size(measured.text);
        measured.text = measured.startOnly ? std::move(shown) : self->AddSuffix(shown);
    }
    measured.font = mRules.GetFontSpec();
    measured.paragraph = GetParagraphDesc();
    return measured;
}

std::int32_t QSAVSingleTextField::ComputeTextHeight(std::int32_t width, std::int32_t limit)
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    QSAVTextMeasurer* measurer = container ? container->GetTextMeasurer() : nullptr;
    if (!measurer)
        return 0;
    const std::int32_t textWidth = SaturateToInt32(std::int64_t{width} - GetLeftIndent() - GetRightIndent());
    return AskAboutShownText(
        [&](const QSAVMeasuredText& text) { return measurer->GetTextHeightWithin(text, textWidth, limit); });
}

// The split-off text runs from the offset to the end of the paragraph's
// stored text, whatever pieces show it: taking it from the item at once
// keeps the element's prefix and suffix out of it, and never leaves a later
// piece's range pointing past text an earlier deletion moved.
QSAVDataItem QSAVSingleTextField::SplitOffText(std::int32_t offset)
{
    const std::int32_t p = ShownPrefixLength();
    if (offset == p && ShowsParagraphStart())
        return QSAVDataItem();
    const std::int32_t start = ToItemOffset(std::max(offset, p));
    const std::int32_t end = Size(GetText());
    const bool holdsText = start < end;
    QSAVDataItem item;
    if (holdsText) {
        const std::string text = GetText().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        item = QSAVDataItem(GetHandle().GetType(), text, false,
                            ApplyStyleRunsFromOffset(GetHandle().GetAllStyleRuns(), start, end - start), 0,
                            GetHandle().GetParagraphDesc());
        ReplaceItemText(start, end, std::string());
        RepaginateFrom(kAVRepaginateAfterEdit);
    } else {
        item.SetType(GetElementId());
    }
    item.SetSceneSeparator(IsSceneStart());
    return item;
}

QSAVField* QSAVSingleTextField::InsertSplitOff(const QSAVDataItem& item, QSAVField* after)
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (!container)
        return nullptr;
    QSAVInserter inserter(*container);
    QSAVField* field = inserter.InsertDataItem(item, item.IsSceneSeparator() ? 1 : 0, after);
    if (!field)
        return nullptr;
    QSAVEditingWindowInterface* window = GetEditingWindow();
    if (window)
        window->OnSceneStartChanged(*this);
    if (QSAVSelectionContext* context = field->GetSelectionContext())
        context->PlaceCaretAtStart(field);
    return field;
}

QSAVField* QSAVSingleTextField::SplitAt(std::int32_t offset)
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (!container)
        return nullptr;
    QSAVRepaginationBatch batch(*container);
    const QSAVDataItem item = SplitOffText(offset);
    if (item.GetData().empty())
        return this;
    return InsertSplitOff(item, this);
}

QSAVField* QSAVSingleTextField::SplitForPaste()
{
    const QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    const QSAVDataItem item = SplitOffText(selected.end);
    if (item.GetData().empty())
        return this;
    // The second half of a shot's Video paragraph follows the shot's audio.
    QSAVField* after = this;
    if (GetFieldId() == 0) {
        if (QSAVField* last = FindLastBeforeNextVideo(this))
            after = last;
    }
    return InsertSplitOff(item, after);
}

QSAVField* QSAVSingleTextField::InsertItemTextAtCaret(const QSAVDataItemHandle& item, bool splitFirst, bool addBlanks)
{
    QSGenericRange<int> words;
    return InsertItemTextAtCaret(item, splitFirst, addBlanks, words);
}

// The blanks go by the paragraph's stored text on both sides, whatever piece
// shows it: at a page break the next word stands on the next piece. The
// piece's range takes in the inserted text, so the caret after it stays on
// this piece until the paragraph is laid out again.
QSAVField* QSAVSingleTextField::InsertItemTextAtCaret(const QSAVDataItemHandle& item, bool splitFirst, bool addBlanks,
                                                      QSGenericRange<int>& words, QSAVBlankRule rule)
{
    QSGenericRange<int> selected = ResolveRange(QSSelectionRangeSpec());
    const bool split = splitFirst && selected.end < GetTextLength();
    if (split)
        SplitAt(selected.start);
    selected = ResolveRange(QSSelectionRangeSpec());
    const std::int32_t caret = selected.end;
    const std::int32_t at = ToItemOffset(caret);
    QSAVBlankedText blanked{item.GetText(), 0};
    if (addBlanks)
        blanked = WithPasteBlanks(GetText(), at, at, item.GetText(), rule);
    const std::string& text = blanked.text;
    const std::int32_t leading = blanked.leading;
    ReplacePieceText(at, at, text);
    // The scrap's runs may hold any stored range: keep them to the pasted text
    // first, so that moving them to where it landed stays inside this text.
    QSAVStyleRunVector runs = MoveRuns(item.GetAllStyleRuns(), 0, Size(item.GetText()));
    for (QSTextStyleRun& run : runs) {
        const QSGenericRange<int> range = run.GetRange();
        run.SetRange({range.start + at + leading, range.end + at + leading});
    }
    AddItemStyleRuns(runs);
    words = {at + leading, at + leading + Size(item.GetText())};
    SetSelectedRange({caret + Size(text), caret + Size(text)});
    return split ? GetNextField() : this;
}

bool QSAVSingleTextField::AppendParagraph(QSAVField* field)
{
    if (!field)
        return false;
    SetSelectedRange(GetRangeOf(kAVRangeTextEnd));
    InsertItemTextAtCaret(field->GetHandle(), false, true);
    return true;
}

void QSAVSingleTextField::RemoveIfEmpty()
{
    if (!IsRemovableWhenEmpty())
        return;
    QSAVField* neighbour = GetPreviousField() ? GetPreviousField() : GetNextField();
    DeleteDataItem();
    delete this;
    if (neighbour)
        neighbour->RepaginateFrom(kAVRepaginateAfterEdit);
}

QSAVField* QSAVSingleTextField::FindPreviousSameElement()
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    const QSAVFieldRulesMgr* rules = container ? container->GetFieldRulesMgr() : nullptr;
    for (QSAVField* field = GetPreviousParagraphField(); field; field = field->GetPreviousParagraphField()) {
        if (field->GetFieldId() == GetFieldId())
            return field;
        if (!rules || rules->GetRelation(field->GetFieldId(), GetFieldId()) != kAVAncestor)
            return nullptr;
    }
    return nullptr;
}

bool QSAVSingleTextField::CanJoinWithPreviousScene()
{
    for (QSAVField* field = this; field; field = field->GetPreviousParagraphField()) {
        if (field->IsSceneStart())
            return field->GetPreviousParagraphField() && AsSingle(field);
    }
    return false;
}

void QSAVSingleTextField::RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr)
{
    QSAVField* field = target.GetField();
    const bool kept = field && !target.GetRemoveIfEmpty();
    const bool relayout = kept && target.GetRelayout();
    // A key typed at the foot of a page pushes the word it ends onto the next
    // page, and the caret with it: the target is then the next piece.
    const bool moved = kept && focusMgr.GetFocusedField() != field;
    // The focus hands its text back before the target's range is selected:
    // going later, it would store its own caret over it.
    if (relayout || moved)
        focusMgr.ClearFocus();
    QSAVTextField::RestoreAfterEdit(target, focusMgr);
    if (moved && !relayout) {
        field->TakeFocusAfterEdit(focusMgr, true);
        return;
    }
    // After a removal the field may be gone.
    if (!relayout)
        return;
    QSAVSelectionContext* context = field->GetSelectionContext();
    if (QSAVField* next = field->GetNextField())
        next->InvalidateLayout(true);
    {
        // A paragraph split over pages gets its later pieces made anew, the
        // target among them: the selection is carried over in the paragraph's
        // own offsets, else it would go with the old piece and the keys typed
        // next would find no focus. Only the context is asked afterwards.
        std::optional<QSAVSelectionPreserver> keep;
        if (auto* text = dynamic_cast<QSAVTextFieldSelectionContext*>(context))
            keep.emplace(*text);
        static_cast<QSAVField*>(field->GetFirstPiece())->RepaginateFrom(kAVRepaginateAfterEdit);
    }
    if (QSAVField* selected = context ? context->GetLastSelectedField() : nullptr)
        selected->TakeFocusAfterEdit(focusMgr, true);
}

QSAVAffixSuspender::QSAVAffixSuspender(QSAVSingleTextField* field) : mField(field)
{
    if (!mField)
        return;
    mWasDecorated = mField->IsDecorated();
    mField->SetDecorated(false);
}

QSAVAffixSuspender::~QSAVAffixSuspender()
{
    if (mField)
        mField->SetDecorated(mWasDecorated);
}

namespace {

constexpr std::int32_t kBodyMenu = 196;
constexpr std::size_t kMaxSuggestions = 9;
// The spelling entries' texts, from the program's string list when it holds them.
constexpr std::int32_t kNoSuggestionsText = 32912;
constexpr std::int32_t kLearnText = 32913;

// A four-character command tag: the first character in the highest byte.
constexpr std::int32_t Tag(const char (&text)[5])
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])));
}

// The selection starts or ends inside a word: with one more character on
// each side that has one, a letter meets a letter across an edge.
bool CutsAWord(const std::string& text, const QSGenericRange<int>& selected)
{
    const auto length = static_cast<std::int32_t>(text.size());
    const auto letter = [&](std::int32_t at) {
        return at >= 0 && at < length && cp1252::IsAlpha(text[static_cast<std::size_t>(at)]);
    };
    const std::int32_t from = selected.start > 0 ? selected.start - 1 : selected.start;
    const std::int32_t to = selected.end < length ? selected.end + 1 : selected.end;
    const bool atStart = from < selected.start && letter(from) && letter(from + 1);
    const bool atEnd = to > selected.end && letter(to - 1) && (to - from == 1 || letter(to - 2));
    return atStart || atEnd;
}

} // namespace

// The menu offers spelling exactly where idle spelling marks: the same check
// of the word in its sentence, with the words the document lets pass.
bool QSAVSingleTextField::FindSpellingProblemIn(const QSGenericRange<int>& range, std::vector<std::string>& suggestions,
                                                bool inParagraph)
{
    QSAVTextObjectLease lease;
    if (inParagraph)
        LoadParagraphIntoTextObject(lease.Get());
    else
        LoadIntoTextObject(lease.Get());
    QSAVDocumentContainer* container = GetDocumentContainer();
    QSAVSpellCheck check(container ? &container->GetSpellCheckDocData() : nullptr);
    check.SetTextObject(&lease.Get());
    const QSSpellProblem problem = check.FindNextProblem(QSRangeSpec(range));
    check.SetTextObject(nullptr);
    if (problem.status == QSSpellProblem::kNone)
        return false;
    suggestions = GetSpellingSuggestions(lease->GetText(QSRangeSpec(problem.start, problem.end), true, true),
                                         problem.status);
    return true;
}

std::int32_t QSAVSingleTextField::GetContextMenu(std::vector<QSContextMenuItem>& items)
{
    // A selection over a page break is judged in the paragraph's whole text, as within one page.
    const std::optional<QSGenericRange<int>> over = GetParagraphRangeOverPieces();
    const std::string text = over ? GetText() : GetFieldText();
    const QSGenericRange<int> selected = over ? *over : ClipRange(GetSelectedRange(), GetTextLength());
    if (CutsAWord(text, selected))
        return kBodyMenu;
    std::string selectedText = text.substr(static_cast<std::size_t>(selected.start),
                                           static_cast<std::size_t>(selected.end - selected.start));
    TrimLeft(selectedText, GetDefaultTrimCharacters());
    TrimRight(selectedText, GetDefaultTrimCharacters());
    if (selectedText.empty() || selectedText.find_first_of("\t\r ") != std::string::npos)
        return kBodyMenu;
    std::vector<std::string> suggestions;
    if (!FindSpellingProblemIn(selected, suggestions, over.has_value()))
        return kBodyMenu;
    QSSpellCheckService& spelling = QSSpellCheckService::Instance();
    if (suggestions.size() > kMaxSuggestions)
        suggestions.resize(kMaxSuggestions);
    if (suggestions.empty()) {
        items.push_back({GetNumberedText(kNoSuggestionsText, "No Spelling Suggestions"), Tag("NoSg"), false, {}});
        return 0;
    }
    std::int32_t tag = Tag("SP_1");
    for (const std::string& suggestion : suggestions)
        items.push_back({suggestion, tag++, true, {}});
    items.push_back({"", 0, true, {}});
    items.push_back({GetNumberedText(kLearnText, "Learn"), Tag("LERN"), spelling.IsUserDictionaryAvailable(), {}});
    return 0;
}
