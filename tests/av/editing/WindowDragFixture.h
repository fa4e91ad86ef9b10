// The drag singleton the program makes at start-up and the points a drag test presses at, for every editing-window fixture; an editing window over a script with both.
#pragma once

#include "QSAVTextField.h"
#include "QSDragAndDrop.h"
#include "WindowFixture.h"

#include <memory>
#include <vector>

namespace windowtest {

// The drag singleton the program makes at start-up, for the tests that drag.
struct DragSingleton {
    DragSingleton()
    {
        if (!QSDragAndDropSingleton::GetInstance())
            made = std::make_unique<QSDragAndDropSingleton>();
    }
    ~DragSingleton()
    {
        if (QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance())
            drag->SetSource(QSDragNullSource::Get());
    }
    std::unique_ptr<QSDragAndDropSingleton> made;
};

// A window point on the field's text just after the offset (past the end of
// a line when the offset ends it).
inline QSPoint PointOnText(const QSAVWindow& window, QSAVField* field, std::int32_t offset)
{
    auto* text = dynamic_cast<QSAVTextField*>(field);
    const QSRect caret = window.RectToWindow(window.RectFromWindow(text->GetCaretRect(offset)));
    return QSPoint(caret.left + 1, caret.top + caret.height / 2);
}

struct DragWindowScript : WindowScript {
    explicit DragWindowScript(const std::vector<Para>& script) : WindowScript(script) {}

    // A window point on the text of the field just after the offset.
    QSPoint PointAt(std::size_t field, std::int32_t offset) const { return PointOnText(*window, Field(field), offset); }

    DragSingleton singleton;
};

} // namespace windowtest
