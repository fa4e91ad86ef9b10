// The text facet for editing: keys, mouse and scrolling as well as drawing and measuring.
#pragma once

#include "QSTextDraw.h"

class QSKeyEvent;
class QSMouseEvent;

class QSTextEdit : public QSTextDraw {
public:
    QSTextEdit() = default;
    ~QSTextEdit() override;

    void ApplyDisplayMode() override;
    // The text also becomes inactive.
    void EndUse() override;
    virtual void MouseDrag(QSMouseEvent& event);
    virtual void MouseDragStart(QSMouseEvent& event);
    virtual void MouseDown(QSMouseEvent& event);
    virtual void MouseDragEnd(QSMouseEvent& event);
    virtual void MouseUp(QSMouseEvent& event);
    virtual void HandleKey(QSKeyEvent& event);
    virtual QSPoint GetScrollPosition();
    virtual void SetEditable(bool editable);

    void Redraw();
    void ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind);
    void ScrollToBarValues(const QSPoint& values);
    QSPoint GetScrollMaximum();
    std::int32_t GetVerticalScrollUnit();
    std::int32_t GetHorizontalScrollUnit();
};
