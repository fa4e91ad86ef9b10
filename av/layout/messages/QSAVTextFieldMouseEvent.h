// A mouse press in a text field, handed to the focus manager so that the field takes the focus and gets the press.
#pragma once

#include "QSEvent.h"
#include "QSMessage.h"

#include <string>

class QSAVField;

inline constexpr const char kAVTextFieldMouseEventName[] = "Text field mouse event";

// Carries its own copy of the event, which receivers may convert in place.
class QSAVTextFieldMouseEvent : public QSMessage {
public:
    QSAVTextFieldMouseEvent(QSAVField* textField, const QSMouseEvent& event) : mField(textField), mEvent(event) {}
    ~QSAVTextFieldMouseEvent() override = default;

    std::string GetName() const override { return kAVTextFieldMouseEventName; }
    QSAVField* GetField() const { return mField; }
    QSMouseEvent& GetMouseEvent() { return mEvent; }
    const QSMouseEvent& GetMouseEvent() const { return mEvent; }

private:
    QSAVField* mField;
    QSMouseEvent mEvent;
};
