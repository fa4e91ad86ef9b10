// The focus object of a body paragraph: keeps the caret and drags out of the element's prefix and follows a paragraph that pagination breaks into pieces while the writer types.
#pragma once

#include "QSAVTextFocus.h"

#include <cstdint>
#include <optional>

class QSAVSingleTextField;

class QSAVSingleTextFieldFocus : public QSAVTextFocus {
public:
    QSAVSingleTextFieldFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner);
    ~QSAVSingleTextFieldFocus() override;

    // A drag over the prefix stops at its end.
    void TrackMouse(QSMouseEvent& event) override;
    // Repaginates the paragraph from its first piece. On a continuation
    // piece, which the repagination may have replaced, it throws
    // QSAVFocusFieldDeleted with the caret's place.
    void OnTextHeightChanged() override;
    // A Backspace that emptied the paragraph removes it.
    void OnFocusLost() override;
    // Left at the start of the text goes to the arrow-key handler, which
    // moves into the previous field; Delete at its end takes nothing; a
    // typed or deleting key over the prefix or suffix leaves them alone, and
    // so does Control with Backspace or Delete at the text's edges; the
    // element's bracket typed where the field shows it is taken in.
    void BeforeKey(QSKeyEvent& event) override;
    void GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged) override;
    void OnSingleClick(QSMouseEvent& event) override;
    void OnMultiClick(QSMouseEvent& event) override;

    // The prefix of the focused paragraph's element; 0 for another kind of field.
    std::int32_t GetPrefixLength() const;
    // The point (document coordinates) lies over the prefix of a field that shows the paragraph's start.
    bool IsInPrefix(const QSMouseEvent& event);
    void PlaceCaretAfterPrefix();
    // Whether the key may move text between the pieces of a broken paragraph.
    static bool IsReflowKey(const QSKeyEvent& event, bool layoutChanged);

private:
    QSAVSingleTextField* GetSingleField() const;
    void GetPieceEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged);
    bool IsTypedDecoration(const QSKeyEvent& event);
    bool KeepSelectionOffDecoration(const QSGenericRange<int>& text);
    // The end of the text object's selection that Shift with an arrow moves (a caret's offset).
    std::int32_t MovingEnd();
    void KeepWordDeletionOffDecoration(QSKeyEvent& event, const QSGenericRange<int>& text);

    // Where the writer types in the paragraph's text while a key that changed the text's height is handled.
    std::optional<QSAVTextPlace> mCaret;
};
