// Clipboard transfer of memory objects.
#include "QWClipboard.h"

#include "Clipboard.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSTypeCode.h"

#include <limits>
#include <string>

namespace {

// Moves bytes between memory objects and the clipboard, with a type code's number as the clipboard
// format. Data going out is what lies after the object's position, either copied at once or
// written by a callback when it is rendered; a refusal throws. Data coming in becomes a new object
// positioned at its start.
constexpr std::int32_t kGrowBy = 256;

unsigned GetFormat(const QSTypeCode& type) { return static_cast<unsigned>(type.GetCode()); }

constexpr char kNotTakenMessage[] = "The clipboard could not take the data.";

// The bytes after the object's position, which is left where it was.
std::string BytesAfterPosition(QSMemObject& object)
{
    const std::int32_t position = object.GetPosition();
    // The position must not lie beyond the size. With size 10 and position 4, six bytes are taken;
    // at the end of the object the result is empty.
    const std::int32_t count = object.GetSize() - position;
    std::string bytes(static_cast<std::size_t>(count), '\0');
    if (count > 0)
        object.Read(bytes.data(), count);
    object.SetPosition(position);
    return bytes;
}

} // namespace

QSTypeCode QWClipboard::RegisterFormat(const std::string& name)
{
    return QSTypeCode(static_cast<std::int32_t>(user::RegisterClipboardFormat(name)));
}

bool QWClipboard::HasFormat(const QSTypeCode& type) { return user::IsClipboardFormatAvailable(GetFormat(type)); }

bool QWClipboard::IsAnswerPending() { return user::IsClipboardAnswerPending(); }

bool QWClipboard::WaitForAnswer(const std::function<bool()>& keepWaiting)
{
    return user::WaitForClipboardAnswer(keepWaiting);
}

void QWClipboard::PutMemObject(const QSTypeCode& type, QSMemObject& object)
{
    if (!user::SetClipboardData(GetFormat(type), BytesAfterPosition(object)))
        throw QSException(kNotTakenMessage, 0);
}

void QWClipboard::PutLater(const QSTypeCode& type, std::function<void(QSMemObject&)> write)
{
    // The callback is moved into the closure, so whatever it refers to must stay alive until the
    // data is rendered. It must also leave the object's position at the first byte to hand over,
    // since only the bytes from there on are taken.
    auto render = [write = std::move(write)] {
        QSMemObject object(0, kGrowBy);
        write(object);
        return BytesAfterPosition(object);
    };
    if (!user::SetClipboardDataLater(GetFormat(type), std::move(render)))
        throw QSException(kNotTakenMessage, 0);
}

std::unique_ptr<QSMemObject> QWClipboard::GetMemObject(const QSTypeCode& type)
{
    const std::optional<std::string> data = user::GetClipboardData(GetFormat(type));
    // Absent data and empty data both give an empty object, never null.
    return MemObjectOf(data ? *data : std::string());
}

std::unique_ptr<QSMemObject> QWClipboard::MemObjectOf(const std::string& data)
{
    auto object = std::make_unique<QSMemObject>(0, kGrowBy);
    // Another program's data: its size must fit a memory object before it is copied.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        QSThrowCorruptedFile();
    if (!data.empty())
        object->Write(data.data(), static_cast<std::int32_t>(data.size()));
    object->SetPosition(0);
    return object;
}

void QWClipboard::Empty() { user::EmptyClipboard(); }
