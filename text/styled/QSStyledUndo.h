// The undo records of a styled text: one record per undo group, holding the engine undo steps of its edits, with typing coalesced.
#pragma once

#include "QSUndoObject.h"
#include "TeMemory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSStyledText;
class QSUndoable;

// The edits a text records (the first value given to the undo manager).
enum QSStyledUndoVerb : std::int32_t {
    kUndoTyping = 0,      // a key, or a typed string
    kUndoPaste = 1,       // another text's document pasted
    kUndoFormat = 2,      // formats about to change
    kUndoDeletion = 3,    // start and end, or -1 for the selection
    kUndoInsertion = 4,   // a length and the position, or -1
    kUndoEngineValue = 5, // a value for the engine
};

// The kinds of the undo groups a text opens.
inline constexpr std::int32_t kUndoGroupTyping = 1;
inline constexpr std::int32_t kUndoGroupBackspace = 2;
inline constexpr std::int32_t kUndoGroupDelete = 3;
inline constexpr std::int32_t kUndoGroupArrow = 6;
inline constexpr std::int32_t kUndoGroupDeleteWord = 10;

// The undo manager carries an edit as two integers and a string: the verb, the first value, and
// the second value as decimal text (a typed key's character, or the typed string, for verb 0).
void RecordStyledInput(QSUndoable& undoable, std::int32_t verb, std::int32_t first, std::int32_t second);
void RecordTypedKey(QSUndoable& undoable, std::int32_t code, char character);
void RecordTypedString(QSUndoable& undoable, const std::string& text);

// One engine undo step; atoms never stand on the undo stacks themselves.
class QSStyledUndoAtom : public QSUndoObject {
public:
    // The step for one edit; HasStep is false for an edit the engine records nothing for.
    QSStyledUndoAtom(QSStyledText& text, std::int32_t verb, std::int32_t first, std::int32_t second,
                     const std::string& typed);
    // Holds the step given (the inverse of an applied one).
    QSStyledUndoAtom(QSStyledText& text, TeMemHandle step);
    ~QSStyledUndoAtom() override;

    // Performs the step; the atom that reverses it.
    QSUndoObject* Apply() override;
    bool IsEmpty() override { return true; }
    bool CanMerge(std::int32_t, QSUndoObject*) override { return false; }

    bool HasStep() const { return mStep != kTeNullHandle; }
    // A typed key into the step (Backspace, Delete, or a printable or blank character).
    void RecordKey(std::int32_t code, char character);
    void AddTypedLength(std::int32_t length);
    // A typing step whose next character is expected at the offset (-1: the selection's start).
    bool IsTypingAt(std::int32_t offset);
    bool CanContinueWith() { return IsTypingAt(-1); }
    std::int32_t GetInsertionOffset() const { return mInsertionOffset; }

private:
    QSStyledText& mText;
    TeMemHandle mStep = kTeNullHandle;
    std::int32_t mInsertionOffset = -1;
};

class QSStyledUndo : public QSUndoObject {
public:
    QSStyledUndo(std::int32_t kind, QSStyledText& text);
    ~QSStyledUndo() override;

    // Undo and redo alike: the atoms from the newest, then the record that reverses them.
    QSUndoObject* Apply() override;
    std::string GetName() override;
    void RecordInput(std::int32_t verb, std::int32_t first, const std::string& second) override;
    bool IsEmpty() override { return mAtoms.empty(); }
    // Typing goes on in one record while the caret stays where the last character went.
    bool CanMerge(std::int32_t kind, QSUndoObject* newest) override;

    std::int32_t GetKind() const { return mKind; }
    std::size_t GetAtomCount() const { return mAtoms.size(); }

protected:
    // Runs after the atoms were applied, before the reversing record is made.
    virtual void BeforeApplyFinishes() {}

private:
    QSStyledUndoAtom* Newest() const { return mAtoms.empty() ? nullptr : mAtoms.back().get(); }

    std::int32_t mKind;
    bool mFormatRecorded = false;
    bool mLineEnded = false;
    bool mMergeAllowed = true;
    QSStyledText& mText;
    std::vector<std::unique_ptr<QSStyledUndoAtom>> mAtoms;
};
