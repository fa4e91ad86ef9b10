// The focus object of a page header or footer field: the shared text focus, with a footer kept to one paragraph.
#pragma once

#include "QSAVTextFocus.h"

class QSAVHeaderTextFocus : public QSAVTextFocus {
public:
    // Enter does nothing in a footer (oneParagraph true); its text wraps as the header's does.
    QSAVHeaderTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner, bool oneParagraph);
    ~QSAVHeaderTextFocus() override;

    // Enter in a footer is marked handled, so nothing acts on it.
    void BeforeKey(QSKeyEvent& event) override;
    // A third click, and the drag after it, select by words as the second
    // does: the text is one paragraph, tabs and all, and a triple click that
    // took it whole would let the next key wipe it.
    void OnMultiClick(QSMouseEvent& event) override;
    void TrackMouse(QSMouseEvent& event) override;
    void EndTracking(QSMouseEvent& event) override;

    bool IsOneParagraph() const { return mOneParagraph; }

private:
    bool mOneParagraph;
};
