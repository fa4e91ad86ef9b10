// The stored view record of one editing window: how its frame was shown, where, which format and at what zoom.
#pragma once

#include "QSGenericRect.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <string>

// Show states of the frame.
inline constexpr std::int32_t kAVWindowNormal = 0;
inline constexpr std::int32_t kAVWindowMinimized = 1;
inline constexpr std::int32_t kAVWindowMaximized = 2;

class QSAVWindowData : public QSStreamObject {
public:
    // Normal, an empty rectangle, no view name, zoom 100, compatibility 0, no platform data.
    QSAVWindowData();
    QSAVWindowData(const QSAVWindowData&) = default;
    QSAVWindowData& operator=(const QSAVWindowData&) = default;
    ~QSAVWindowData() override;

    // "Mode", "Location", "ViewName", "ScaleFactor", "Compatibility",
    // "PlatformData"; an absent value keeps its default.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    std::int32_t GetMode() const { return mMode; }
    void SetMode(std::int32_t mode) { mMode = mode; }
    // The frame's normal position, also while it is minimised or maximised.
    QSRect GetLocation() const { return mLocation; }
    void SetLocation(const QSRect& location) { mLocation = location; }
    // The name of the format the window showed.
    const std::string& GetViewName() const { return mViewName; }
    void SetViewName(const std::string& name) { mViewName = name; }
    std::int32_t GetScaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(std::int32_t percent) { mScaleFactor = percent; }
    // Carried through reading and writing unchanged.
    std::int32_t GetCompatibility() const { return mCompatibility; }
    void SetCompatibility(std::int32_t value) { mCompatibility = value; }
    std::string GetPlatformData() const { return mPlatformData; }
    void SetPlatformData(const std::string& data) { mPlatformData = data; }

private:
    std::int32_t mMode = kAVWindowNormal;
    QSRect mLocation;
    std::string mViewName;
    std::int32_t mScaleFactor = 100;
    std::int32_t mCompatibility = 0;
    std::string mPlatformData;
};
