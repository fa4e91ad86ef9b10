// Reading and writing the stored toolbar layout.
#include "QWToolbarLayout.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"

namespace {

// A value missing from the stored object means the object was cut short.
void RequireValue(const QSIStream& stream)
{
    if (!stream.CanRead())
        QSThrowCorruptedFile();
}

} // namespace

void WriteToolbarLayout(QSOStream& stream, const QWToolbarLayout& layout)
{
    stream.WriteBool(layout.largeButtons);
    // Holds the place of a value that reading discards; leaving it out would shift every value
    // after it.
    stream.WriteBool(false);
    stream.WriteBool(layout.showTooltips);
    stream.WriteObject(QSStreamObjectVector<QWToolbarButton>(layout.catalogue));
    stream.WriteObject(QSStreamObjectVector<QWToolbarState>(layout.states));
    stream.WriteInt32(layout.nextToolbarId);
}

void ReadToolbarLayout(QSIStream& stream, QWToolbarLayout& layout)
{
    // Values are gathered in a local layout and moved out only at the end, so an exception on the
    // way leaves the caller's layout untouched.
    QWToolbarLayout read;
    bool unused = false;
    // Checked before each value, so a stream that ends early is reported as corrupted instead of
    // leaving defaults in the remaining fields.
    RequireValue(stream);
    stream.ReadBool(read.largeButtons);
    RequireValue(stream);
    stream.ReadBool(unused);
    RequireValue(stream);
    stream.ReadBool(read.showTooltips);
    RequireValue(stream);
    QSStreamObjectVector<QWToolbarButton> catalogue(read.catalogue);
    stream.ReadObject(catalogue);
    RequireValue(stream);
    QSStreamObjectVector<QWToolbarState> states(read.states);
    stream.ReadObject(states);
    RequireValue(stream);
    stream.ReadInt32(read.nextToolbarId);
    if (read.states.empty())
        QSThrowCorruptedFile();
    layout = std::move(read);
}
