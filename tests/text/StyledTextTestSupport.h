// Helpers of the styled-text tests: the engine set up once, an engine-graphics factory with a graphics that measures by fixed rules, recorders of notices and change events.
#pragma once

#include "AppDouble.h"
#include "GdiCanvas.h"
#include "QSAVTextObjectLease.h"
#include "QSDeviceContextGraphics.h"
#include "QSEvent.h"
#include "QSGraphics.h"
#include "QSGraphicsImp.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSPaintWindow.h"
#include "QWPaintSurface.h"
#include "WindowHost.h"
#include "QSPreference.h"
#include "QSRangeSpec.h"
#include "QSRegion.h"
#include "QSStyledEngine.h"
#include "QSStyledFactory.h"
#include "QSStyledText.h"
#include "StyledEngineEnvironment.h"
#include "QSTextListeners.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace styledtest {

// What the graphics double was asked to draw, as readable lines.
inline std::vector<std::string>& DrawLog()
{
    // One log shared by every graphics double, whichever one the engine draws with. It lasts for
    // the whole process, so the fixture empties it before each test.
    static std::vector<std::string> log;
    return log;
}

// Measures by fixed rules: a character is 7 units wide, a font's ascent four fifths of its size
// and its descent one fifth. Draws on a bitmap device of its own, so engine drawing through it works.
class GraphicsDouble : public QSGraphicsImp, public QSDeviceContextGraphics {
public:
    // The canvas has the same size that GetDeviceRect reports.
    GraphicsDouble() : mCanvas(400, 300) {}
    void BlendGraphic(const QSRect&, const QSColor&, const QSColor&) override {}
    // Reports success without making a bitmap, so callers go on as if they had one.
    bool CreateOffscreenBitmap(const QSRect&) override { return true; }
    void DrawLine(const QSPoint&, const QSPoint&, const QSPen&) override {}
    void DrawEllipse(const QSRect&, const QSPen&, const QSBrush&) override {}
    void DrawGraphics(std::int32_t, const QSRect&) override {}
    void CopyBits(QSGraphics&, const QSRect&, const QSRect&) override {}
    // Logs whether the region has an area, as 1 or 0, and only the red part of the brush colour:
    // "region 1 255" is a filled region with full red.
    void DrawRegion(const QSRegion& region, const QSPen&, const QSBrush& brush) override
    {
        DrawLog().push_back("region " + std::to_string(region.HasArea()) + " " +
                            std::to_string(brush.GetColor().GetRed()));
    }
    void DrawRectangle(const QSRect&, const QSPen&, const QSBrush&) override {}
    void DrawRoundRect(const QSRect&, const QSPoint&, const QSPen&, const QSBrush&) override {}
    void FillRect(const QSRect&, const QSColor&) override {}
    void Draw3dRect(const QSRect&, const QSColor&, const QSColor&) override {}
    // Logs the text, the top left corner and the font, such as "text Hi at 3,4 in Arial 12". The
    // right and bottom edges and the integer argument are left out, so a test can't see them here.
    void DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t, const QSFontSpec& font) override
    {
        DrawLog().push_back("text " + text + " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                            " in " + font.GetName() + " " + std::to_string(font.GetSize()));
    }
    void DrawString(const std::string&, const QSPoint&, const QSFontSpec&) override {}
    std::int32_t GetBitsPerPixel() override { return 32; }
    QSRect GetClipRect() override { return QSRect(); }
    std::int32_t GetDrawMode() override { return 2; }
    QSFontMetrics GetFontMetrics(const QSFontSpec& font) override
    {
        // The descent is divided first and the ascent is the rest, so the two add up to the font
        // size despite rounding: size 12 gives 10 and 2, size 9 gives 8 and 1.
        return QSFontMetrics{font.GetSize() - font.GetSize() / 5, font.GetSize() / 5, 0};
    }
    QSPoint GetOrigin() override { return QSPoint(); }
    QSRect GetDeviceRect() override { return QSRect(0, 0, 400, 300); }
    QSPoint GetViewportOrigin() override { return QSPoint(); }
    // The scale is kept and handed back, but it has no effect on the measures.
    std::int32_t GetScalePercent() override { return mZoom; }
    // Text comes back whole, however narrow the width given.
    std::string AbbreviateText(const std::string& text, std::int32_t, const QSFontSpec&, bool) override { return text; }
    void InvertRegion(const QSRegion&) override {}
    bool IsPrinting() override { return false; }
    void SetClipRegion(const QSRegion*) override {}
    void SetDrawMode(std::int32_t) override {}
    void SetOrigin(const QSPoint&) override {}
    void SetOriginXY(std::int32_t, std::int32_t) override {}
    void SetViewportOrigin(const QSPoint&) override {}
    void SetScalePercent(std::int32_t percent) override { mZoom = percent; }
    // The rectangle is ignored, so text measures as one line and does not wrap.
    QSSize MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect&) override
    {
        return MeasureText(text, font);
    }
    // Counts bytes, and every byte is equally wide: "abc" at size 12 is 21 by 12.
    QSSize MeasureText(const std::string& text, const QSFontSpec& font) override
    {
        return QSSize(7 * static_cast<std::int32_t>(text.size()), font.GetSize());
    }
    // A real device context for engine drawing. The canvas keeps owning it, so the pointer is good
    // only while this graphics lives.
    gdi::DeviceContext* GetCDC() override { return mCanvas.dc.get(); }

    testsupport::GdiCanvas& Canvas() { return mCanvas; }

private:
    testsupport::GdiCanvas mCanvas;
    std::int32_t mZoom = 100;
};

class StyledFactoryDouble : public QSStyledFactory {
public:
    // Makes a new graphics for each call and keeps no pointer to it; the handle is ignored.
    QSGraphicsImp* CreateGraphics(TeMemHandle) override { return new GraphicsDouble; }
};

// Preferences held in a map: only booleans are kept.
class PreferenceDouble : public QSPreferenceImp {
public:
    // Holds the factory's map by reference, so a boolean set through one preference is seen by the
    // others of that factory, and the factory must outlive them all.
    explicit PreferenceDouble(std::map<std::string, bool>& values) : QSPreferenceImp(""), mValues(values) {}
    void GetString(const std::string&, std::string&) override {}
    void GetInteger(const std::string&, int&) override {}
    void GetFont(const std::string&, QSFontDesc&) override {}
    void GetRect(const std::string&, QSRect&) override {}
    void GetColor(const std::string&, QSColor&) override {}
    // A missing name leaves the caller's value as it was, so its default stands. The count is
    // asked first because indexing the map would add the name, and Exists would then report it.
    void GetBoolean(const std::string& name, bool& value) override
    {
        if (mValues.count(name))
            value = mValues[name];
    }
    void GetFileSpec(const std::string&, QSFileSpec&) override {}
    void GetDirectorySpec(const std::string&, QSDirectorySpec&) override {}
    bool Exists(const std::string& name) override { return mValues.count(name) > 0; }
    void SetInteger(const std::string&, int) override {}
    void SetFont(const std::string&, const QSFontDesc&) override {}
    void SetRect(const std::string&, const QSRect&) override {}
    void SetColor(const std::string&, const QSColor&) override {}
    void SetBoolean(const std::string& name, bool value) override { mValues[name] = value; }
    void SetFileSpec(const std::string&, const QSFileSpec&) override {}
    void SetDirectorySpec(const std::string&, const QSDirectorySpec&) override {}
    void SetString(const std::string&, const std::string&) override {}

private:
    std::map<std::string, bool>& mValues;
};

// The map is public so that a test can put booleans in before the code under test asks for them,
// or look at what was stored.
class PreferencesFactoryDouble : public QSPreferencesFactory {
public:
    QSPreferenceImp* NewPreference() override { return new PreferenceDouble(values); }
    std::string GetPreferencesKeyPath() override { return ""; }
    std::map<std::string, bool> values;
};

// Counts the notifications a text posts, by name, and remembers their senders.
class NoticeRecorder : public QSObserver {
public:
    // Names no subject when it registers and stores the sender of each notice instead, so a test
    // with several texts can tell which one posted.
    NoticeRecorder()
    {
        for (const char* name : {kTextChangedNotification, kSelectionChangedNotification, kFontChangedNotification,
                                 kParagraphStyleChangedNotification, kAppearanceChangedNotification,
                                 kScrollPositionChangedNotification})
            QSNotificationCenter::GetCenter().AddObserver(this, name, nullptr);
    }
    // The centre holds a plain pointer to this recorder, so it has to be taken out before the
    // recorder is gone.
    ~NoticeRecorder() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override
    {
        ++counts[notification.GetName()];
        // Only the last sender of each name is kept. It is a bare pointer, fit for comparing once
        // the text is destroyed but not for use.
        senders[notification.GetName()] = notification.sender;
    }
    // A name that has not been posted gives 0.
    int Count(const char* name) { return counts[name]; }
    // The sender of the last notification of that name.
    QSSubject* SenderOf(const char* name) { return senders[name]; }
    void Clear()
    {
        counts.clear();
        senders.clear();
    }

    std::map<std::string, int> counts;
    std::map<std::string, QSSubject*> senders;
};

// Records the flags of every text event a text sends.
class EventRecorder : public QSTextEventListener {
public:
    // Flags are kept in the order of the events, one entry for each event, and are not merged.
    void HandleTextEvent(QSTextEvent& event) override { flags.push_back(event.GetValue()); }
    std::vector<std::int32_t> flags;
};

// The application and factory doubles are members, so they exist before SetUp starts the engine
// and stay until the test is over. A test that needs a text calls MakeText, with a listener or an
// undo manager if it wants to watch the edits.
class StyledTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ShutDownStyledEngineAtTheEnd();
        QSStyledEngine::SetUp();
        // Drops what earlier tests drew, so a test sees only its own lines.
        DrawLog().clear();
    }

    // A text holding the bytes, the caret at the end. A page wide enough that nothing wraps.
    std::unique_ptr<QSStyledText> MakeText(const std::string& bytes = "", QSTextEventListener* listener = nullptr,
                                           QSUndoMgr* undo = nullptr)
    {
        // The constructor takes the undo manager first, the reverse of the order here.
        auto text = std::make_unique<QSStyledText>(undo, listener);
        // Both rectangles are set before the text goes in, so the text is laid out for the wide
        // page from the start.
        text->SetPageRect(QSRect(0, 0, 2000, 2000));
        text->SetVisibleRect(QSRect(0, 0, 2000, 2000));
        // The listener and undo manager are already attached at this point, so the filling can
        // reach them. A test that counts events or records should clear them first.
        if (!bytes.empty())
            text->InsertText(bytes, QSRangeSpec(0));
        return text;
    }

    // Declared before the factory, so it is built first and destroyed last.
    testsupport::AppDouble app;
    StyledFactoryDouble factory;
};

// For keys known by their code, such as Enter or the arrows. Note the order: control comes before
// shift, and the flag between them in the event stays false.
inline QSKeyEvent Key(std::int32_t code, bool control = false, bool shift = false)
{
    return QSKeyEvent(control, false, shift, 0, QSKey(code));
}

// For keys known by their character; the code is 0. No modifier is set even for a capital, so 'J'
// arrives as the character alone.
inline QSKeyEvent Typed(char c) { return QSKeyEvent(false, false, false, 0, QSKey(c, 0)); }

// A short form for the ranges that tests expect.
inline QSGenericRange<int> Range(std::int32_t start, std::int32_t end) { return QSGenericRange<int>(start, end); }

} // namespace styledtest

namespace styledtest {

// A window that devices draw on: a back buffer, a place on the screen, and the rectangles it was
// asked to repaint.
class HostWindow : public QSPaintWindow, public gdi::WindowHost {
public:
    HostWindow(int width, int height) : mBuffer(gdi::Bitmap::Create(width, height)) {}
    // The corner is away from zero, so code that mixes up screen and client coordinates gives a
    // visibly wrong place: client point (10, 10) is (110, 60) on the screen.
    QSRect GetClientRectOnScreen() const override { return QSRect(100, 50, mBuffer.Width(), mBuffer.Height()); }
    // Nothing is painted in answer; the request is only noted, in order, for the test to look at.
    void InvalidateClientRect(const QSRect& rect) override { invalidated.push_back(rect); }
    gdi::Bitmap BackBuffer() override { return mBuffer; }
    // Counts the changes and ignores where they were.
    void BackBufferChanged(const gdi::Rect&) override { ++drawn; }
    void CaretChanged() override {}

    std::vector<QSRect> invalidated;
    int drawn = 0;

private:
    gdi::Bitmap mBuffer;
};

// The window is passed as a bare pointer and stays the caller's, so it should be declared before
// the surface and outlive it.
inline QSPaintSurface SurfaceOf(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin = QSPoint())
{
    return QSPaintSurface(new QWPaintSurface(window, rect, origin, 1.0));
}

} // namespace styledtest
