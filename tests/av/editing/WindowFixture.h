// The editing window over a laid-out script with a platform double and a clock the test sets.
#pragma once

#include "BodyFieldFixture.h"
#include "QSAVPlatformWindow.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace windowtest {

using paginationtest::Para;

class PlatformDouble : public QSAVPlatformWindow {
public:
    void UpdateScrollBars() override { ++scrollBarUpdates; }
    void ScrollContent(const QSPoint& change) override { scrolled.push_back(change); }
    std::int32_t GetShowState() const override { return showState; }
    QSRect GetFrameRect() const override { return frameRect; }
    std::string GetPlatformData() const override { return "platform"; }
    QSRect GetClientRectOnScreen() const override { return QSRect(); }
    void* GetNativeWindow() const override { return nullptr; }
    void InvalidateRect(const QSRect& rect, bool) override { invalidated.push_back(rect); }

    int scrollBarUpdates = 0;
    std::int32_t showState = kNormal;
    QSRect frameRect;
    std::vector<QSPoint> scrolled;
    std::vector<QSRect> invalidated;
};

// Opens its zoom to tests and logs the undo groups it opens and closes.
class TestWindow : public QSAVWindow {
public:
    using QSAVWindow::QSAVWindow;
    using QSAVWindow::SetZoom;
    void BeginUndoGroup(std::int32_t kind) override
    {
        undoLog.push_back("begin " + std::to_string(kind));
        QSAVWindow::BeginUndoGroup(kind);
    }
    void EndUndoGroup() override
    {
        undoLog.push_back("end");
        QSAVWindow::EndUndoGroup();
    }
    std::vector<std::string> undoLog;
};

// A window over a script laid out with characters 6 points wide and lines 15
// high, or with the measurer given (the program's own).
struct WindowScript {
    explicit WindowScript(const std::vector<Para>& script, QSAVTextMeasurer* textMeasurer = nullptr)
    {
        for (const Para& p : script)
            Data().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        window = std::make_unique<TestWindow>(&fixture.document, &platform, [this] {
            const std::int64_t read = now;
            now += advancePerRead;
            return read;
        }, textMeasurer ? textMeasurer : &measurer);
        window->SetFrame(QSRect(0, 0, 800, 600));
        window->GetDocumentContainer()->RebuildFields();
    }
    ~WindowScript()
    {
        if (window)
            paginationtest::ExpectWholeParagraphs(*window->GetDocumentContainer());
        window.reset();
    }

    QSAVDataMgr& Data() { return fixture.document.GetDataMgr(); }
    QSAVField* Field(std::size_t n) const
    {
        QSAVField* field = window->GetDocumentContainer()->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextField();
        return field;
    }
    // The body paragraphs as "element:text", scene starts marked with "*".
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (QSAVField* f = Field(0); f; f = f->GetNextParagraphField())
            texts.push_back((f->IsSceneStart() ? "*" : "") + f->GetElementId() + ":" + f->GetText());
        return texts;
    }
    // The caret (or a range) in the field, which takes the focus.
    void Caret(QSAVField* field, std::int32_t start, std::int32_t end = -1)
    {
        window->GetBodyContext().SelectRangeInField(field, QSRangeSpec(start, end < 0 ? start : end));
        Focus(field);
    }
    void Focus(QSAVField* field)
    {
        QSAVFocusMgr& focus = window->GetFocusManager();
        focus.SetFocusObject(std::make_unique<bodytest::TypingFocus>(&focus, field), false);
    }
    // The whole texts of the fields, as a multi-field selection holds them.
    void SelectWhole(const std::vector<QSAVField*>& fields)
    {
        QSAVSelectionList list(fields.front()->GetSelectableID(), {0, 0});
        for (QSAVField* f : fields)
            list.AddRange(QSAVSelectionRange(f->GetSelectableID(), f->GetRangeOf(kAVRangeWholeText)));
        window->GetBodyContext().SetSelection(list);
        Focus(fields.front());
    }
    void SelectWhole(const std::vector<std::size_t>& indexes)
    {
        std::vector<QSAVField*> fields;
        for (std::size_t n : indexes)
            fields.push_back(Field(n));
        SelectWhole(fields);
    }
    // The field that holds the keyboard focus and its selected range there.
    std::string FocusText()
    {
        QSAVFocusable* focus = window->GetFocusManager().GetFocusObject();
        if (!focus || !focus->GetField())
            return "no focus";
        const QSGenericRange<int> range = focus->GetField()->ResolveRange(QSSelectionRangeSpec());
        return focus->GetField()->GetText() + " " + std::to_string(range.start) + "-" + std::to_string(range.end);
    }

    modeltest::DocumentFixture fixture;
    paginationtest::FixedMeasurer measurer{6, 15};
    PlatformDouble platform;
    std::int64_t now = 1000;
    // Milliseconds the clock moves on after each time the window reads it, for work that watches its own time.
    std::int64_t advancePerRead = 0;
    std::unique_ptr<TestWindow> window;
};

inline QSKeyEvent Key(std::int32_t code, bool shift = false) { return QSKeyEvent(false, false, shift, 0, QSKey(code)); }
inline QSKeyEvent Letter(char c) { return QSKeyEvent(false, false, false, 0, QSKey(c, 0)); }

// Keys through the window's own dispatch.
inline void Type(WindowScript& s, const std::string& text)
{
    for (char c : text) {
        QSKeyEvent key = Letter(c);
        s.window->HandleKeyDown(key);
    }
}

inline void Press(WindowScript& s, std::int32_t code)
{
    QSKeyEvent key = Key(code);
    s.window->HandleKeyDown(key);
}

} // namespace windowtest
