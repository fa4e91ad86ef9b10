// The undo records of a styled text: one record per undo group, holding the engine undo steps of its edits, with typing coalesced.
#include "QSStyledUndo.h"

#include "CharClass.h"
#include "QSKeyMap.h"
#include "QSException.h"
#include "QSNotificationNames.h"
#include "QSRangeSpec.h"
#include "QSStringResourceMgr.h"
#include "QSStringUtils.h"
#include "QSStyledText.h"
#include "QSTextUpdateSuspender.h"
#include "QSUndoable.h"
#include "TeDocument.h"
#include "TeUndo.h"

#include <array>
#include <utility>

namespace {

// The engine's caret verb that hides the caret before the text changes under it.
constexpr int kCaretHide = 4;

std::int32_t SecondValue(const std::string& text) { return text.empty() ? -1 : StringToInt(text); }

// Undo group kinds and the "Core" strings naming them.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 15> kNames{{
    {1, 21}, {2, 21}, {3, 21}, {4, 24}, {5, 25}, {6, 26}, {7, 27}, {8, 29}, {9, 31}, {10, 23}, {14, 28}, {15, 22},
    {22, 38}, {23, 39}, {24, 40},
}};

std::int32_t NameIndex(std::int32_t kind)
{
    for (const auto& [k, index] : kNames)
        if (k == kind)
            return index;
    return -1;
}

} // namespace

void RecordStyledInput(QSUndoable& undoable, std::int32_t verb, std::int32_t first, std::int32_t second)
{
    // Most texts record nothing (a pooled text loading a field to measure or print it records every
    // format it sets): the number is written out only for a manager that takes it.
    if (undoable.GetUndoMgr())
        undoable.RecordInput(verb, first, IntToString(second));
}

void RecordTypedKey(QSUndoable& undoable, std::int32_t code, char character)
{
    undoable.RecordInput(kUndoTyping, code, std::string(1, character));
}

void RecordTypedString(QSUndoable& undoable, const std::string& text) { undoable.RecordInput(kUndoTyping, -1, text); }

// ---- atoms

QSStyledUndoAtom::QSStyledUndoAtom(QSStyledText& text, std::int32_t verb, std::int32_t first, std::int32_t second,
                                   const std::string& typed)
    : mText(text)
{
    const TeMemHandle document = text.GetDocument();
    switch (verb) {
    case kUndoTyping:
        if (first != -1) {
            RecordKey(first, typed.empty() ? '\0' : typed.front());
        } else if (!typed.empty()) {
            RecordKey(kKeyPrintable, typed.front());
            if (typed.size() >= 2)
                AddTypedLength(static_cast<std::int32_t>(typed.size()) - 1);
        }
        break;
    case kUndoPaste:
        mStep = te_prepare_undo(document, kTeUndoPaste, static_cast<std::intptr_t>(first));
        break;
    case kUndoFormat:
        mStep = te_prepare_undo(document, kTeUndoFormats, 0);
        break;
    case kUndoDeletion: {
        TeRange range{first, second};
        mStep = te_prepare_undo(document, kTeUndoClear, first == -1 ? 0 : reinterpret_cast<std::intptr_t>(&range));
        break;
    }
    case kUndoInsertion:
        if (second == -1) {
            std::int32_t length = first;
            mStep = te_prepare_undo(document, kTeUndoInsertion, reinterpret_cast<std::intptr_t>(&length));
        } else {
            TeRange at{second, first};
            mStep = te_prepare_undo(document, kTeUndoInsertionAt, reinterpret_cast<std::intptr_t>(&at));
        }
        break;
    case kUndoEngineValue: {
        std::int32_t value = second;
        mStep = te_prepare_undo(document, kTeUndoEmbed, reinterpret_cast<std::intptr_t>(&value));
        break;
    }
    default:
        break;
    }
}

QSStyledUndoAtom::QSStyledUndoAtom(QSStyledText& text, TeMemHandle step) : mText(text), mStep(step) {}

QSStyledUndoAtom::~QSStyledUndoAtom() { te_dispose_undo(mStep); }

// Giving the engine the current step lets it extend the step instead of starting another.
void QSStyledUndoAtom::RecordKey(std::int32_t code, char character)
{
    if (mInsertionOffset == -1)
        mInsertionOffset = mText.GetSelectionRange().start;
    const TeMemHandle document = mText.GetDocument();
    if (code == kKeyDelete) {
        mStep = te_prepare_undo(document, kTeUndoBackspace, static_cast<std::intptr_t>(mStep));
        // The caret goes back by what the key erases: a character of several
        // bytes, or a selection. The step has recorded where that is.
        if (mStep) {
            mInsertionOffset = te_lock<TeUndoStep>(mStep)->begin;
            te_unlock_memory(mStep);
        } else {
            --mInsertionOffset;
        }
    } else if (code == kKeyFwdDelete) {
        mStep = te_prepare_undo(document, kTeUndoDelete, static_cast<std::intptr_t>(mStep));
    } else if (character != '\0' && (!cp1252::IsControl(character) || cp1252::IsSpace(character))) {
        mStep = te_prepare_undo(document, kTeUndoTyping, static_cast<std::intptr_t>(mStep));
        ++mInsertionOffset;
    }
}

void QSStyledUndoAtom::AddTypedLength(std::int32_t length)
{
    if (mStep) {
        auto* step = te_lock<TeUndoStep>(mStep);
        if (mInsertionOffset == step->end)
            step->end += length;
        te_unlock_memory(mStep);
    }
    mInsertionOffset += length;
}

bool QSStyledUndoAtom::IsTypingAt(std::int32_t offset)
{
    if (offset == -1)
        offset = mText.GetSelectionRange().start;
    const int verb = te_undo_verb(mStep);
    return (verb == kTeUndoTyping || verb == -kTeUndoTyping) && offset == mInsertionOffset;
}

QSUndoObject* QSStyledUndoAtom::Apply()
{
    if (!mStep)
        return nullptr;
    const TeMemHandle inverse = te_perform_undo(mText.GetDocument(), mStep, true, 0);
    mText.NotifyChange(1, false);
    // Asked for the step that redoes it, the engine gives none only when the
    // restoring failed: the text stands wherever the failure left it, and no
    // record of the history can be trusted with it any more. The undo manager
    // clears both stacks and the command reports the failure.
    if (!inverse)
        throw QSException("The text could not be restored: the undo history was cleared.", 0);
    return new QSStyledUndoAtom(mText, inverse);
}

// ---- records

QSStyledUndo::QSStyledUndo(std::int32_t kind, QSStyledText& text) : mKind(kind), mText(text) {}

QSStyledUndo::~QSStyledUndo() = default;

void QSStyledUndo::RecordInput(std::int32_t verb, std::int32_t first, const std::string& second)
{
    QSStyledUndoAtom* newest = Newest();
    if (verb == kUndoFormat && newest) {
        if (mFormatRecorded)
            return;
        mFormatRecorded = true;
    }
    if (verb == kUndoTyping && first == kKeyEnter)
        mLineEnded = true;
    if (verb == kUndoTyping && newest) {
        if (first != -1 && newest->CanContinueWith()) {
            newest->RecordKey(first, second.empty() ? '\0' : second.front());
            return;
        }
        if (first == -1 && newest->IsTypingAt(-1)) {
            newest->AddTypedLength(static_cast<std::int32_t>(second.size()));
            return;
        }
    }
    const std::int32_t secondValue = verb == kUndoTyping ? -1 : SecondValue(second);
    if (verb == kUndoInsertion && newest && newest->IsTypingAt(secondValue)) {
        newest->AddTypedLength(first);
        return;
    }
    auto atom = std::make_unique<QSStyledUndoAtom>(mText, verb, first, secondValue, second);
    if (atom->HasStep())
        mAtoms.push_back(std::move(atom));
}

bool QSStyledUndo::CanMerge(std::int32_t kind, QSUndoObject* newest)
{
    if (kind == 0)
        return true;
    auto* record = dynamic_cast<QSStyledUndo*>(newest);
    if (!record || kind < kUndoGroupTyping || kind > kUndoGroupDelete)
        return false;
    const bool deletion = record->mKind == kUndoGroupBackspace || record->mKind == kUndoGroupDelete;
    if (record->mKind == kind && record->mMergeAllowed) {
        // the same kind goes on
    } else if (deletion && kind == kUndoGroupTyping) {
        // Typing right after Backspace or Delete joins their record, which then takes no more of them.
        record->mMergeAllowed = false;
    } else {
        return false;
    }
    if (record->mLineEnded)
        return false;
    const QSGenericRange<int> selection = mText.GetSelectionRange();
    QSStyledUndoAtom* atom = record->Newest();
    return selection.start == selection.end && atom && selection.start == atom->GetInsertionOffset();
}

std::string QSStyledUndo::GetName()
{
    const std::int32_t index = NameIndex(mKind);
    return index < 0 ? std::string() : GetResourceString(QSStringResID{"Core", index});
}

QSUndoObject* QSStyledUndo::Apply()
{
    QSTextUpdateSuspender suspender(mText, true);
    te_caret_command(mText.GetDocument(), kCaretHide);
    std::vector<std::unique_ptr<QSStyledUndoAtom>> inverse;
    for (auto it = mAtoms.rbegin(); it != mAtoms.rend(); ++it) {
        std::unique_ptr<QSUndoObject> applied((*it)->Apply());
        if (auto* atom = dynamic_cast<QSStyledUndoAtom*>(applied.get())) {
            applied.release();
            inverse.emplace_back(atom);
        }
    }
    BeforeApplyFinishes();
    std::unique_ptr<QSUndoObject> made(mText.CreateUndoObject(mKind));
    auto* record = dynamic_cast<QSStyledUndo*>(made.get());
    if (record) {
        record->mAtoms = std::move(inverse);
        record->mFormatRecorded = mFormatRecorded;
    }
    mText.PostNotification(kSelectionChangedNotification, true);
    mText.PostNotification(kTextChangedNotification, true);
    mText.ScrollRangeIntoView(1, QSSelectionRangeSpec());
    mText.NotifyChange(1, false);
    return made.release();
}
