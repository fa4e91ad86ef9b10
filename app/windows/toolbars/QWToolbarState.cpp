// Stored toolbar states.
#include "QWToolbarState.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"

#include <algorithm>

// Holds one toolbar's description and moves it to and from a stream as an untagged sequence of
// fields, so reading and writing must keep the same order.
QWToolbarState::QWToolbarState(const std::string& name, std::vector<QWToolbarButton> buttons,
                               std::int32_t toolbarId, bool userDefined)
    : name(name), buttons(std::move(buttons)), toolbarId(toolbarId), userDefined(userDefined)
{
}

void QWToolbarState::ReadFromStream(QSIStream& stream)
{
    stream.ReadString(name);
    // Nothing is copied back after the read, so the wrapper has to work on the member itself.
    QSStreamObjectVector<QWToolbarButton> stored(buttons);
    stream.ReadObject(stored);
    stream.ReadInt32(toolbarId);
    stream.ReadBool(userDefined);
}

void QWToolbarState::WriteToStream(QSOStream& stream) const
{
    stream.WriteString(name);
    stream.WriteObject(QSStreamObjectVector<QWToolbarButton>(buttons));
    stream.WriteInt32(toolbarId);
    stream.WriteBool(userDefined);
}

bool operator==(const QWToolbarState& a, const QWToolbarState& b)
{
    // Passing both ends makes lists of different lengths unequal instead of reading past the
    // shorter one. Buttons are compared by IsSameButton, not field by field.
    return a.name == b.name && a.toolbarId == b.toolbarId && a.userDefined == b.userDefined &&
           std::equal(a.buttons.begin(), a.buttons.end(), b.buttons.begin(), b.buttons.end(),
                      [](const QWToolbarButton& x, const QWToolbarButton& y) { return x.IsSameButton(y); });
}
