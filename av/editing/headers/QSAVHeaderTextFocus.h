// The focus object of a page header or footer field: the shared text focus, with a footer kept to one paragraph.
#pragma once

#include "QSAVTextFocus.h"

#include <string>

class QSAVHeaderTextFocus : public QSAVTextFocus {
public:
    // Enter does nothing in a footer (oneParagraph true); its text wraps as the header's does.
    QSAVHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner, bool oneParagraph);
    ~QSAVHeaderTextFocus() override;

    // Enter in a footer is marked handled, so nothing acts on it; the text
    // before the key is kept.
    void BeforeKey(QSKeyEvent& event) override;
    // A third click, and the drag after it, select by words as the second
    // does: the text is one paragraph, tabs and all, and a triple click that
    // took it whole would let the next key wipe it.
    void OnMultiClick(QSMouseEvent& event) override;
    void TrackMouse(QSMouseEvent& event) override;
    void EndTracking(QSMouseEvent& event) override;
    // A key after which the area is not as tall as its text is laid out lays the area out again.
    void GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged) override;

    bool IsOneParagraph() const { return mOneParagraph; }
    // The field's text before the last key: each key's text goes into the
    // item as it is typed, and a key that took the text past its area's
    // limit is taken back to this.
    const std::string& GetTextBeforeKey() const { return mTextBeforeKey; }

private:
    bool mOneParagraph;
    std::string mTextBeforeKey;
};
