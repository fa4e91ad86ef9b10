// The editing window's clipboard, deletion and paragraph-selection commands.
#include "QSAVWindow.h"

#include <utility>
#include <vector>

#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVFocusable.h"
#include "QSAVMessageNames.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVSpellCheck.h"
#include "QSAVSpellableText.h"
#include "QSAVSuspendedUpdates.h"
#include "QSAVTextField.h"
#include "QSAVTextObjectLease.h"
#include "QSAVUndoGroupScope.h"
#include "QSAVUndoObject.h"
#include "QSCommand.h"
#include "QSException.h"
#include "QSNestedRangeSpec.h"
#include "QSRangeSpec.h"
#include "QSTextCalculate.h"
#include "QSWaitCursor.h"

std::unique_ptr<QSAVScrapText> QSAVWindow::CreateScrapOfSelection()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return nullptr;
    std::unique_ptr<QSAVScrapText> scrap = context->CreateScrap();
    if (!scrap)
        return nullptr;
    // The drop command knows the window only as its drag site: the same address on both sides.
    scrap->SetSourceWindow(static_cast<QSAVDragWindowInterface*>(this));
    return scrap;
}

// Nothing selected leaves the clipboard as it was: emptying it first would
// throw away what the user copied last for a command that copies nothing.
void QSAVWindow::Copy()
{
    std::unique_ptr<QSAVScrapText> scrap = CreateScrapOfSelection();
    if (scrap && scrap->GetDataMgr().GetItemCount() > 0)
        PutScrapOnClipboard(std::move(scrap));
}

void QSAVWindow::Cut()
{
    const QSAVSuspendedUpdates suspended(*this);
    QSWaitCursor wait;
    Copy();
    QSAVUndoGroupScope group(*this, kAVUndoCut);
    DeleteSelection(true);
}

void QSAVWindow::Clear()
{
    const QSAVSuspendedUpdates suspended(*this);
    QSAVUndoGroupScope group(*this, kAVUndoClear);
    DeleteSelection(true);
}

void QSAVWindow::PasteScrap(QSAVScrap* scrap, bool wholeParagraphs)
{
    // Where the layout shows no paragraph the paste goes, as a typed key
    // does, into the layout's first one, added in the paste's own step.
    const bool addsParagraph = !mFocusMgr.GetFocusObject() && ShowsNoParagraph();
    if (!mFocusMgr.GetFocusObject() && !addsParagraph)
        return;
    // The clipboard is read, and may be refused, before the selection goes:
    // a paste that fails leaves the script as it was.
    std::unique_ptr<QSAVScrapText> fromClipboard;
    if (!scrap) {
        // Another program may take a while to hand over its data.
        QSWaitCursor wait;
        fromClipboard = TakeScrapFromClipboard();
        if (!fromClipboard)
            return;
        scrap = fromClipboard.get();
    }
    // The script must still save into a file that opens again.
    if (mDocument)
        QSAVScriptTooLarge::CheckAdding(*mDocument, scrap->GetDataMgr(), QSAVScriptTooLarge::Refusal::Paste);
    QSAVUndoGroupScope group(*this, kAVUndoPaste);
    if (addsParagraph && !AddFirstParagraphWhereNoneShown())
        return;
    // The paste replaces the selection: what heads the script's first shot
    // is judged once the pasted paragraphs, which come before what followed
    // the selection, are in.
    const bool replaces = !IsSelectionCollapsed();
    const std::int32_t firstVideo = GetFirstVideoID();
    const std::int32_t madeFrom = mDocument ? mDocument->GetDataMgr().GetNextUniqueID() : 0;
    if (replaces)
        DeleteSelection(false, false);
    QSAVField* field = FocusedField();
    if (!field)
        return;
    QSAVSelectionContext* context = field->GetSelectionContext();
    mFocusMgr.ClearFocus();
    const QSAVPasteOutcome outcome = field->PasteScrap(*scrap, wholeParagraphs);
    if (replaces)
        KeepFirstVideoASceneStart(firstVideo, madeFrom);
    if (context)
        ActivateSelectionContext(*context, true);
    InvalidateFont();
    ShowCutAlert(outcome);
    ShowLettersReplacedAlert(outcome, fromClipboard && fromClipboard->HasLettersReplaced());
}

void QSAVWindow::SelectAll()
{
    const QSAVSuspendedUpdates suspended(*this);
    QSAVTextFieldSelectionContext* context = FocusedContext();
    if (!context)
        return;
    mFocusMgr.ClearFocus();
    if (context == mBodyContext.get())
        mBodyContext->SelectAll();
    if (!mFocusMgr.GetFocusObject()) {
        if (QSAVField* last = context->GetLastSelectedField())
            last->TakeFocus(mFocusMgr, false);
    }
    InvalidateFont();
}

void QSAVWindow::SelectParagraph(bool scroll)
{
    QSAVField* first = mBodyContext->GetFirstSelectedField();
    if (!first)
        return;
    mFocusMgr.ClearFocus();
    SelectWholeParagraphOf(first, false);
    ActivateSelectionContext(*mBodyContext, scroll);
}

void QSAVWindow::SelectPreviousParagraph()
{
    QSAVField* first = mBodyContext->GetFirstSelectedField();
    QSAVField* previous = first ? first->GetPreviousParagraphField() : nullptr;
    if (!previous)
        return;
    SelectWholeParagraphOf(previous, false);
    ActivateSelectionContext(*mBodyContext, true);
}

void QSAVWindow::SelectNextParagraph()
{
    QSAVField* first = mBodyContext->GetFirstSelectedField();
    QSAVField* next = first ? first->GetNextParagraphField() : nullptr;
    if (!next)
        return;
    SelectWholeParagraphOf(next, true);
    ActivateSelectionContext(*mBodyContext, true);
}

// The first piece from 0 to the length of the text it shows, decoration
// included (or its whole-text range), every further piece of the paragraph whole.
void QSAVWindow::SelectWholeParagraphOf(QSAVField* field, bool firstPieceWhole)
{
    const std::vector<QSAVField*> pieces = CollectParagraphPieces(field);
    if (pieces.empty())
        return;
    QSAVField* head = pieces.front();
    const QSGenericRange<int> range = firstPieceWhole
                                          ? head->GetRangeOf(kAVRangeWholeText)
                                          : QSGenericRange<int>(0, head->GetTextLength());
    mBodyContext->SelectRangeInField(head, QSRangeSpec(range));
    QSAVSelectionList list = mBodyContext->GetSelection();
    for (std::size_t k = 1; k < pieces.size(); ++k)
        list.AddRange(QSAVSelectionRange(pieces[k]->GetSelectableID(), pieces[k]->GetRangeOf(kAVRangeWholeText)));
    if (pieces.size() > 1)
        mBodyContext->SetSelection(list);
}

void QSAVWindow::SelectStartOfFirstField()
{
    QSAVField* first = mContainer->GetFirstField();
    if (!first)
        return;
    const std::int32_t start = first->GetRangeOf(kAVRangeTextStart).start;
    mBodyContext->SelectRangeInField(first, QSRangeSpec(start, start));
}

std::vector<std::pair<QSAVTextField*, QSGenericRange<int>>> QSAVWindow::ParagraphPartsOverPieces() const
{
    std::vector<std::pair<QSAVTextField*, QSGenericRange<int>>> parts;
    const QSAVTextFieldSelectionContext* context = FocusedContext();
    const std::optional<QSAVParagraphRange> within = context ? context->GetParagraphRange() : std::nullopt;
    if (!within)
        return parts;
    for (const QSAVSelectionRange& range : PutOnPieces(*within, context->GetDocumentContainer())) {
        if (auto* piece = dynamic_cast<QSAVTextField*>(context->FindField(range.selectableID)))
            parts.emplace_back(piece, range.range);
    }
    return parts;
}

// A range of one paragraph over a page break (a word the break splits, as a
// right click selects it) is read on every piece that shows some of it.
std::string QSAVWindow::GetFocusedFieldText()
{
    auto* field = dynamic_cast<QSAVTextField*>(FocusedField());
    if (!field)
        return "";
    std::vector<std::pair<QSAVTextField*, QSGenericRange<int>>> parts = ParagraphPartsOverPieces();
    if (parts.empty())
        parts = {{field, field->GetSelectedRange()}};
    std::string text;
    for (const auto& [piece, range] : parts) {
        QSAVTextObjectLease lease;
        piece->LoadIntoTextObject(lease.Get());
        text += lease->GetText(QSRangeSpec(range), false, true);
    }
    return text;
}

// The focused field's text object holds the live selection and its marks; a
// range of one paragraph over a page break is unmarked on every piece it lies on.
void QSAVWindow::UnmarkFocusedSelection()
{
    auto* field = dynamic_cast<QSAVTextField*>(FocusedField());
    if (!field)
        return;
    const std::vector<std::pair<QSAVTextField*, QSGenericRange<int>>> parts = ParagraphPartsOverPieces();
    if (parts.empty()) {
        bool changed = false;
        field->UseTextObject([&](QSTextInterface& text) {
            changed = SetSpellingMark(text, text.ResolveRange(QSSelectionRangeSpec()), false);
        });
        if (changed)
            field->ShowChangedMarks();
        return;
    }
    for (const auto& [piece, range] : parts) {
        bool changed = false;
        piece->UseTextObject([&, range = range](QSTextInterface& text) {
            changed = SetSpellingMark(text, text.ResolveRange(QSRangeSpec(range)), false);
        });
        if (changed)
            piece->ShowChangedMarks();
    }
}

// The word is looked for in the paragraph's whole text, whatever piece the
// caret is on: at a page break the end of one page's part is the place where
// the next part begins, before the word it starts with, as within one page;
// and a word the break splits is one word. It is selected on the pieces that
// show it and the last of them takes the focus.
bool QSAVWindow::SelectParagraphWordAtCaret()
{
    QSAVTextFieldSelectionContext* context = FocusedContext();
    const std::optional<QSAVParagraphRange> selected = context ? context->GetParagraphRange() : std::nullopt;
    QSAVTextField* first = selected ? selected->FindFirstPiece(*mContainer) : nullptr;
    if (!first)
        return false;
    QSGenericRange<int> word;
    {
        QSAVTextObjectLease paragraph;
        first->LoadParagraphIntoTextObject(paragraph.Get());
        paragraph->SetSelection(QSRangeSpec(selected->GetItemRange()), false);
        word = paragraph->ResolveRange(QSWordRangeSpec(false, QSSelectionRangeSpec()));
    }
    mFocusMgr.ClearFocus();
    QSAVField* moving = context->SelectParagraphRange(*first, word.start, word.end);
    if (!moving)
        return false;
    ActivateSelectionContext(*context, false);
    moving->TakeFocus(mFocusMgr, true);
    return true;
}

std::string QSAVWindow::GetWordAtCaret()
{
    if (SelectParagraphWordAtCaret())
        return GetFocusedFieldText();
    QSAVTextFieldSelectionContext* context = FocusedContext();
    auto* field = context ? dynamic_cast<QSAVTextField*>(context->GetFirstSelectedField()) : nullptr;
    if (!field)
        return "";
    QSAVTextObjectLease lease;
    field->LoadIntoTextObject(lease.Get());
    const QSGenericRange<int> word = lease->ResolveRange(QSWordRangeSpec(false, QSSelectionRangeSpec()));
    context->SelectRangeInField(field, QSRangeSpec(word));
    ActivateSelectionContext(*context, true);
    return lease->GetText(QSRangeSpec(word), false, true);
}

// One undo step that marks the document modified: the replacement is an
// edit of the script like any other, not a silent change of the text.
void QSAVWindow::ReplaceWordAtCaret(const std::string& text)
{
    SelectParagraphWordAtCaret();
    QSAVFocusable* focus = mFocusMgr.GetFocusObject();
    auto* field = focus ? dynamic_cast<QSAVTextField*>(focus->GetField()) : nullptr;
    if (!field)
        return;
    QSAVUndoGroupScope group(*this, kAVUndoPaste);
    QSAVTextFieldSelectionContext* context = FocusedContext();
    const std::optional<QSAVParagraphRange> over =
        context && context->HasSeveralRanges() ? context->GetParagraphRange() : std::nullopt;
    auto* first = dynamic_cast<QSAVTextField*>(field->GetFirstPiece());
    if (!first)
        return;
    QSGenericRange<int> inserted;
    if (over) {
        // A word the page break splits: replaced in the paragraph's text. The
        // new word takes the element's font, without the old one's mark.
        const QSGenericRange<int> word = over->GetItemRange();
        const std::string stored = first->GetText().substr(static_cast<std::size_t>(word.start),
                                                          static_cast<std::size_t>(word.end - word.start));
        const std::string replacement = ReplacementInStoredCase(text, GetFocusedFieldText(), stored);
        mFocusMgr.ClearFocus();
        first->ReplaceParagraphText(word, replacement);
        inserted = {word.start, word.start + static_cast<std::int32_t>(replacement.size())};
    } else {
        focus->LoseFocus();
        QSAVTextObjectLease lease;
        field->LoadIntoTextObject(lease.Get());
        const QSGenericRange<int> word = lease->ResolveRange(QSWordRangeSpec(false, QSSelectionRangeSpec()));
        const std::string replacement = ReplacementInStoredCase(text, lease->GetText(QSRangeSpec(word), false, true),
                                                                lease->GetText(QSRangeSpec(word), true, true));
        lease->ReplaceText(replacement, QSRangeSpec(word), true, false);
        const QSGenericRange<int> shown(word.start, word.start + static_cast<std::int32_t>(replacement.size()));
        // The new word takes over the old one's runs, misspelling mark included;
        // the mark belonged to the old word, and idle spelling judges the new one
        // once the caret leaves it.
        SetSpellingMark(lease.Get(), shown, false);
        lease->SetSelection(QSRangeSpec(shown), false);
        field->StoreFromTextObject(lease.Get());
        inserted = {field->ToItemOffset(shown.start), field->ToItemOffset(shown.end)};
        mFocusMgr.DiscardFocus();
    }
    // Laid out from the paragraph's first piece: a word in the first line of
    // a later page's part may now fit at the end of the page before.
    first->RepaginateFrom(kAVRepaginateAfterEdit);
    if (context) {
        if (QSAVField* moving = context->SelectParagraphRange(*first, inserted.start, inserted.end)) {
            ActivateSelectionContext(*context, false);
            moving->TakeFocus(mFocusMgr, false);
        }
    }
    if (mDocument)
        mDocument->SetModified(true);
    QSAVDocumentMessenger::CurrentNotificationCenter().PostByName(kAVDocumentChangedName, nullptr);
    InvalidateFont();
}

void QSAVWindow::UpdatePasteCommand(const QSCommandUIObject& command) const { command.Enable(ClipboardHasScrap()); }

void QSAVWindow::UpdateSelectionCommand(const QSCommandUIObject& command) const
{
    command.Enable(mFocusMgr.GetFocusObject() && !IsSelectionCollapsed());
}
