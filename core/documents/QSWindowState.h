// The placement of a document window as the platform document hands it to the core: rectangle, show state and a flag.
#pragma once

#include "QSGenericRect.h"
#include "QSStreamObject.h"

#include <cstdint>

// Show states of a described window.
enum QSWindowShowState : std::int32_t {
    kWindowShowNormal = 0,
    kWindowShowMaximized = 1,
    kWindowShowMinimized = 2,
    kWindowShowNone = 3,  // there is no frame window to describe
};

// Stored as four edges (left, top, right, bottom), the show state and the flag
// as the stream's boolean.
class QSWindowState : public QSStreamObject {
public:
    QSWindowState() = default;
    QSWindowState(std::int32_t showState, const QSRect& rect, bool flag)
        : mRect(rect), mShowState(showState), mFlag(flag) {}

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    const QSRect& GetRect() const { return mRect; }
    std::int32_t GetShowState() const { return mShowState; }
    // True when the state describes a real window.
    bool GetFlag() const { return mFlag; }

    bool operator==(const QSWindowState& other) const
    {
        return mRect == other.mRect && mShowState == other.mShowState && mFlag == other.mFlag;
    }

private:
    QSRect mRect;
    std::int32_t mShowState = kWindowShowNone;
    bool mFlag = false;
};
