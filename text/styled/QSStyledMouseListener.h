// The mouse as a styled text tracks it: selecting by pressing and dragging, with the embeds and drag handlers that take a gesture over.
#pragma once

#include "QSTextListeners.h"

#include <memory>

class QSMouseEvent;
class QSStyledText;

// Takes one mouse event: a click an embed handles, or the drags of a gesture someone else tracks.
class QSTextClickHandler {
public:
    virtual ~QSTextClickHandler();
    virtual void Handle(QSMouseEvent& event) = 0;
};

// Made by the text object for its text, which it registers with at once.
class QSStyledMouseListener : public QSTextMouseListener {
public:
    explicit QSStyledMouseListener(QSStyledText& text);
    QSStyledMouseListener(const QSStyledMouseListener&) = delete;
    QSStyledMouseListener& operator=(const QSStyledMouseListener&) = delete;
    ~QSStyledMouseListener() override;

    void HandleMouseDown(QSMouseEvent& event) override;
    // Nothing after a press an embed handled.
    void HandleMouseDrag(QSMouseEvent& event) override;
    // A Control-click that leaves an insertion point selects its sentence.
    void HandleMouseUp(QSMouseEvent& event) override;

    // Set while a press is tracked (an embed under the pointer): it gets the press and the drags are ignored.
    void SetClickHandler(std::unique_ptr<QSTextClickHandler> handler) { mClickHandler = std::move(handler); }
    // Gets the drags of the gesture instead of the engine, until the release.
    void SetDragHandler(std::unique_ptr<QSTextClickHandler> handler) { mDragHandler = std::move(handler); }

private:
    QSStyledText& mText;
    std::unique_ptr<QSTextClickHandler> mClickHandler;
    std::unique_ptr<QSTextClickHandler> mDragHandler;
    bool mIgnoreDrag = false;
};
