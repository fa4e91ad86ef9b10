// The focus object of a text field: a live text-edit object loaded with the field's text that takes its keys and clicks and stores every edit back.
#pragma once

#include "QSAVDrawPrepMgr.h"
#include "QSAVFocusable.h"
#include "QSAVTextObjectLease.h"
#include "QSAVTextPlace.h"
#include "QSFontDesc.h"
#include "QSGenericRect.h"
#include "QSParagraphDesc.h"

#include <cstdint>
#include <memory>
#include <optional>

class QSAVSelectionContext;
class QSAVTextField;
class QSPaintSurface;
class QSRangeSpec;

// The text-edit object is borrowed from the edit pool for the focus's whole
// life, so typing never reloads the field: only GainFocus loads, and each
// key stores the result back through the field (the item's handle announces
// a change only when something differs).
//
// The text draws on the window of the surface it is given: its edits, its
// hilite and, while it is active, its caret. Its draw preparation keeps it
// where the field is now before each of those.
//
// The hooks in the middle of the class are what the focus objects of the
// different kinds of text field change.
class QSAVTextFocus : public QSAVFocusable {
public:
    QSAVTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner);
    // Resets the text object and gives it back to the pool.
    ~QSAVTextFocus() override;

    // Mouse: presses come from the focus manager, in document coordinates.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override;
    void BeginTracking(QSMouseEvent& event) override;
    void TrackMouse(QSMouseEvent& event) override;
    void EndTracking(QSMouseEvent& event) override;

    void GainFocus(bool scroll) override;
    // Stores text, runs, alignment and selection into the field.
    void LoseFocus() override;
    // Left and top edges of the field's document bounds included, right and bottom excluded.
    bool ContainsPoint(const QSMouseEvent& event) override;
    void ClickAtOffset(QSMouseEvent& event, std::int32_t offset) override;
    // The caret blink.
    void Idle() override;
    void FollowField() override { PrepareDrawing(); }
    void ForgetField() override;
    void LetGoIfFieldMoved() override;
    // The field shows another part of its paragraph than the text object
    // holds: the text is stale and is never stored back.
    bool IsStale() const;
    // When the key makes the focused field go away (a continuation piece
    // replaced by repagination), this focus is deleted before the call
    // returns, the caret goes back where the writer was typing and the
    // surviving piece takes the focus; the target is then empty.
    void HandleKeyEvent(QSAVEditTarget& target, QSKeyEvent& event) override;

    // The text height changed through an edit of the focus.
    virtual void OnTextHeightChanged() {}
    // After gaining the focus and before each mouse press: typing after a
    // click or a change of focus starts a new undo record.
    virtual void OnActivated();
    // Whether the loaded text wraps at the field's width.
    virtual bool WrapsText() const { return true; }
    // At the end of losing the focus.
    virtual void OnFocusLost() {}
    // Marking the event handled keeps it from the text object.
    virtual void BeforeKey(QSKeyEvent&) {}
    // Lets the text object handle the key and stores the result; whether the
    // field needs new layout.
    virtual bool HandleKeyInText(QSKeyEvent& event);
    // The field and its current selection; no flag but the relayout one.
    virtual void GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged);
    // 1 (arrow) over the object's selection, 3 (text cursor) elsewhere.
    virtual std::int32_t GetCursorKind(const QSMouseEvent& event);
    // Where the text object is laid out, in window coordinates: the field's text rectangle.
    virtual QSRect GetTextRect();
    virtual void OnShiftClick(QSMouseEvent& event);
    virtual void ExtendSelectionInField(QSMouseEvent& event);
    virtual void ExtendSelectionAcrossFields(QSMouseEvent& event);
    virtual void OnSingleClick(QSMouseEvent& event);
    virtual void OnMultiClick(QSMouseEvent& event);

    QSAVTextField* GetTextField() const;
    QSTextEdit& GetTextObject() { return mLease.Get(); }
    QSAVSelectionContext* GetSelectionContext() const;
    // Measures the caret where the field is now, however the window scrolled
    // or the field moved since the text last drew.
    void ScrollCaretIntoView();
    // Where the text object's caret stands in the paragraph's stored text,
    // counted in the piece the text object holds: a repagination may have
    // cut the field's own range elsewhere since.
    QSAVTextPlace GetTextCaretPlace();
    // Applies the valid attributes to the range, recorded by the text's own
    // undo, and stores the text back.
    void SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range);
    QSFontDesc GetFontDesc(const QSRangeSpec& range);
    QSParagraphDesc GetParagraphDesc(const QSRangeSpec& range);
    void SetBackspaceFlag(bool set) { mBackspace = set; }
    bool GetBackspaceFlag() const { return mBackspace; }

protected:
    // The text's selection, from its anchor to the end it moved, becomes the
    // selection of the field's context (QSAVTextFieldSelectionContext::SelectFromText).
    void SelectFromText(QSAVPlaceCause cause);
    // The text loaded anew keeps the end of the selection the selection context names as its anchor.
    void KeepTextAnchor();
    // The field keeps the caret out of the decoration it shows around the
    // writer's text: the text object takes the field's caret when it
    // differs, or the next key would type into the decoration.
    void KeepTextSelectionInField();
    // The event's point, from document coordinates into the text's window coordinates.
    QSMouseEvent ToTextCoordinates(const QSMouseEvent& event) const;
    std::int32_t OffsetUnder(const QSMouseEvent& event);

private:
    // Sets the text where its field now is.
    void PrepareDrawing();
    // What the text object holds now: the piece's item offsets and the decoration before them.
    void NoteShownPiece();

    QSAVTextEditLease mLease;
    // After the lease, so it goes first: it makes the text inactive while it
    // still draws on the window, which takes its caret away.
    std::unique_ptr<QSAVDrawPrepMgr> mPrep;
    bool mBackspace = false;
    QSGenericRange<int> mShownPiece;
    std::int32_t mShownDecoration = 0;
    bool mShownPartial = false;
};
