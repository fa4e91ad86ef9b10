// An editing window over a script with the drag singleton the program makes at start-up, and the points a drag test presses at.
#pragma once

#include "QSAVTextField.h"
#include "QSDragAndDrop.h"
#include "WindowFixture.h"

#include <memory>
#include <vector>

namespace windowtest {

struct DragWindowScript : WindowScript {
    explicit DragWindowScript(const std::vector<Para>& script) : WindowScript(script)
    {
        if (!QSDragAndDropSingleton::GetInstance())
            singleton = std::make_unique<QSDragAndDropSingleton>();
    }
    ~DragWindowScript()
    {
        if (QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance())
            drag->SetSource(QSDragNullSource::Get());
    }

    // A window point on the text of the field just after the offset.
    QSPoint PointAt(std::size_t field, std::int32_t offset) const
    {
        auto* text = dynamic_cast<QSAVTextField*>(Field(field));
        const QSRect caret = window->RectToWindow(window->RectFromWindow(text->GetCaretRect(offset)));
        return QSPoint(caret.left + 1, caret.top + caret.height / 2);
    }

    std::unique_ptr<QSDragAndDropSingleton> singleton;
};

} // namespace windowtest
