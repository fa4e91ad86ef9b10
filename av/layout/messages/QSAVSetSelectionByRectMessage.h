// Tells the body selection context to select what a rectangle dragged out with the mouse covers.
#pragma once

#include "QSGenericRect.h"
#include "QSMessage.h"

#include <string>

inline constexpr const char kAVSetSelectionByRectName[] = "Set selection by rect";

class QSAVSetSelectionByRectMessage : public QSMessage {
public:
    explicit QSAVSetSelectionByRectMessage(const QSRect& rect) : mRect(rect) {}
    ~QSAVSetSelectionByRectMessage() override = default;

    std::string GetName() const override { return kAVSetSelectionByRectName; }
    QSRect GetRect() const { return mRect; }

private:
    QSRect mRect;
};
