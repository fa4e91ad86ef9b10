// The small picture in the page margin beside the first field of a scene or shot, with its Toggle and Select menu.
#pragma once

#include "QSAVContainable.h"
#include "QSMessageDispatcher.h"
#include "QSMouseListener.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVSceneSeparatorInterface;
class QSPicture;

inline constexpr std::int32_t kAVSceneStartPicture = 188;
inline constexpr std::int32_t kAVShotStartPicture = 186;
inline constexpr std::int32_t kAVSceneMarkerMenu = 182;
inline constexpr std::int32_t kAVToggleSceneShotCommand = 34877;
inline constexpr std::int32_t kAVSelectSceneCommand = 179;
// The further value of a mouse event that asks for the context menu.
inline constexpr std::int32_t kAVContextMenuMouseEvent = 5;

// Lies on the page that shows its field; screen only, so it never prints.
// It is told of its own field's toggle directly, by whoever toggles it (the
// command, the window), and is not registered with the dispatcher: a script
// lays out one marker for each scene and shot, and registering each, then
// asking every one of them about every toggle, cost every layout.
class QSAVSceneMarkerContainable : public QSAVContainable, public QSMouseListener, public QSMessageHandler {
public:
    // Sends Select Scene through the dispatcher when there is one; takes the picture of the field's current kind.
    QSAVSceneMarkerContainable(QSMessageDispatcher* dispatcher, QSAVSceneSeparatorInterface* field,
                               QSAVContainer* parent);
    ~QSAVSceneMarkerContainable() override;

    // The picture right-aligned against the body, level with the field's first line.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics&) override {}
    // The strip of the left margin beside the field's first line; empty without a parent.
    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}
    // Where the field's first line stands below its top: the body that
    // places the field says so (the space before it holds above its text).
    // Kept here, the frame never asks a field that may be going. Where it
    // moves, both places are redrawn.
    void SetTextOffset(std::int32_t offset);

    void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice) override;

    std::vector<std::string> GetHandledMessageNames() const override;
    void HandleMessage(const QSMessage& message) override;

    QSPicture* GetPicture() const { return mPicture; }
    std::int32_t GetPictureID() const { return mPictureID; }

private:
    void TakePicture();

    QSAVSceneSeparatorInterface* mField;
    QSMessageDispatcher* mDispatcher;
    std::int32_t mPictureID = 0;
    QSPicture* mPicture = nullptr;
    std::int32_t mTextOffset = 0;
};
