// A script's body fields as the editing-window tests find them: by the text they start with, and the window point of a place in their text.
#pragma once

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"

#include <QPoint>

#include <cstdint>
#include <string>

namespace testsupport {

// The body field whose text starts with the text given, or none.
inline QSAVField* FieldStarting(QSAVWindow& window, const std::string& text)
{
    for (QSAVField* f = window.GetDocumentContainer()->GetFirstField(); f; f = f->GetNextField())
        if (f->GetText().rfind(text, 0) == 0)
            return f;
    return nullptr;
}

// The text offset's caret rectangle in the window, as the field shows it.
inline QPoint PointAfter(QSAVField& field, std::int32_t offset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    const QSRect caret = text->GetCaretRect(offset);
    const QSRect shown = field.RectToWindow(field.RectFromWindow(caret));
    return QPoint(shown.left + 1, shown.top + shown.height / 2);
}

} // namespace testsupport
