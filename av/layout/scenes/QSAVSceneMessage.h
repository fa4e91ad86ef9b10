// The messages about a field that starts a scene or shot, sent through the document's message dispatcher.
#pragma once

#include "QSMessage.h"

#include <string>

class QSAVLayoutField;

inline constexpr const char kAVSceneToggledMessageName[] = "Scene Separator Toggled";
inline constexpr const char kAVSelectSceneMessageName[] = "Select Scene";
inline constexpr const char kAVSceneMovedMessageName[] = "Scene Moved";

// Messages live on the sender's stack: a handler uses the field during the delivery only.
class QSAVSceneMessage : public QSMessage {
public:
    explicit QSAVSceneMessage(QSAVLayoutField* field) : mField(field) {}
    ~QSAVSceneMessage() override = default;

    QSAVLayoutField* GetField() const { return mField; }

private:
    QSAVLayoutField* mField;
};

// The field's scene start was switched between scene and shot.
class QSAVSceneToggledMessage : public QSAVSceneMessage {
public:
    using QSAVSceneMessage::QSAVSceneMessage;
    std::string GetName() const override { return kAVSceneToggledMessageName; }
};

// The window is asked to select the scene the field belongs to.
class QSAVSelectSceneMessage : public QSAVSceneMessage {
public:
    using QSAVSceneMessage::QSAVSceneMessage;
    std::string GetName() const override { return kAVSelectSceneMessageName; }
};

// Fitting moved the field, and with it its separator and marker.
class QSAVSceneMovedMessage : public QSAVSceneMessage {
public:
    using QSAVSceneMessage::QSAVSceneMessage;
    std::string GetName() const override { return kAVSceneMovedMessageName; }
};
