// The owner of one styled-text engine document: its stored form in the core's binary streams and the range questions it answers.
#include "QSStyledWrapper.h"

#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSPaintSurface.h"
#include "QSPaintWindow.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSSmartBlank.h"
#include "QSStyledConversions.h"
#include "QSStyledEngine.h"
#include "TeBoundaries.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeEmbeds.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeKeyedFile.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "WindowHost.h"

#include <vector>

namespace {

// Hilite state 2 for both states: the text starts, and comes back from a read, inactive.
constexpr int kInactive = 2;

// What the file procedures reach through the engine's file reference.
struct WriteTarget {
    QSOStream* stream;
    std::int32_t base;  // the stream position of the engine's position 0
};

// The engine counts positions from the start of its own data, so the base is added to each one:
// with a base of 100, position 8 is byte 108 of the stream. Verbs other than the two writes are
// answered with 0 and change nothing.
std::uint16_t StreamWriteProc(void* data, int verb, std::int32_t* position, std::int32_t length, std::intptr_t file)
{
    if (verb != kTeFileBytes && verb != kTeFileHandle)
        return 0;
    auto& target = *reinterpret_cast<WriteTarget*>(file);
    // The engine writes in sequence; the one write that goes back (an item header told
    // another length) lands where the engine says, never at the end.
    const std::int32_t end = target.stream->GetPosition();
    const std::int32_t at = target.base + *position;
    if (at != end)
        target.stream->SetPosition(at);
    if (verb == kTeFileBytes) {
        target.stream->WriteBytes(data, length);
    } else {
        const TeMemHandle handle = *static_cast<TeMemHandle*>(data);
        // An empty block is neither locked nor written, and the position then stays where it was.
        if (length > 0) {
            target.stream->WriteBytes(te_lock_memory(handle), length);
            te_unlock_memory(handle);
        }
    }
    // After a write that went back, the stream returns to its old end so that whatever follows is
    // appended. With the end at 500, rewriting 8 bytes at 120 leaves the stream at 128, and it is
    // moved back to 500.
    if (at != end && target.stream->GetPosition() < end)
        target.stream->SetPosition(end);
    *position += length;
    return 0;
}

// Moves the stream to the engine's position, when that lies inside the object being read.
bool SeekTo(QSIStream& stream, std::int32_t position)
{
    // The limit itself is accepted: a seek to the very end is valid, and a read of length 0 from
    // there succeeds.
    if (position < 0 || position > stream.GetReadLimit())
        return false;
    if (stream.GetPosition() != position)
        stream.SetPosition(position);
    return true;
}

// Positions here are absolute stream positions, with no base added as in StreamWriteProc, because
// ReadFromStream starts the engine at the stream's current position. The end verb therefore
// reports the read limit as the end of the file.
std::uint16_t StreamReadProc(void* data, int verb, std::int32_t* position, std::int32_t length, std::intptr_t file)
{
    auto& stream = *reinterpret_cast<QSIStream*>(file);
    if (verb == kTeFileEnd) {
        *static_cast<std::int32_t*>(data) = stream.GetReadLimit();
        return 0;
    }
    if (verb != kTeFileBytes && verb != kTeFileHandle)
        return 0;
    // The size the engine asks for comes from the stored data: it is checked against what
    // is left before a block is made for it.
    if (length < 0 || !SeekTo(stream, *position) || length > stream.GetReadLimit() - *position)
        return kTeBadFile;
    void* buffer = data;
    TeMemHandle handle = kTeNullHandle;
    if (verb == kTeFileHandle) {
        handle = *static_cast<TeMemHandle*>(data);
        // The block is sized before it is locked, since the pointer must cover all the bytes about
        // to be read. For length 0 it is emptied and no pointer is taken.
        te_set_record_count(handle, length);
        buffer = length > 0 ? te_lock_memory(handle) : nullptr;
    }
    const std::int32_t before = stream.GetPosition();
    if (length > 0)
        stream.ReadBytes(buffer, length);
    if (handle && length > 0)
        te_unlock_memory(handle);
    // A short read shows as the stream having moved less than asked. The engine's position is
    // advanced only after a full read.
    if (stream.GetPosition() - before != length)
        return kTeBadFile;
    *position += length;
    return 0;
}

} // namespace

QSStyledDocLock::QSStyledDocLock(TeMemHandle document) : mDocument(document), mRecord(te_lock_document(document)) {}

QSStyledDocLock::~QSStyledDocLock() { te_unlock_document(mDocument); }

QSStyledWrapper::QSStyledWrapper()
    : mDocument(te_new_document(QSStyledEngine::GetGlobals(), kTeDeviceGlobalsTarget, kTeNullHandle, kTeNullHandle,
                                kTeNullHandle, 0))
{
    te_set_hilite_state(mDocument, kInactive, kInactive, 1);
    Attach();
}

QSStyledWrapper::QSStyledWrapper(TeMemHandle document, bool borrowed) : mDocument(document), mBorrowed(borrowed)
{
    if (!mBorrowed)
        Attach();
}

QSStyledWrapper::~QSStyledWrapper()
{
    if (!mBorrowed)
        te_dispose_document(mDocument);
}

// The document keeps a plain pointer to this object. Copying is deleted, so the address stays
// right for as long as the wrapper lives.
void QSStyledWrapper::Attach()
{
    QSStyledDocLock d(mDocument);
    d->application = this;
}

void QSStyledWrapper::EndRead()
{
    // A borrowed document keeps the back pointer and the active or inactive state it has.
    if (mBorrowed)
        return;
    Attach();
    te_set_hilite_state(mDocument, kInactive, kInactive, 1);
}

void QSStyledWrapper::WriteToStream(QSOStream& stream) const
{
    BeginWrite();
    // The stream may already hold other data, so its current position becomes the engine's
    // position 0.
    WriteTarget target{&stream, stream.GetPosition()};
    const auto file = reinterpret_cast<std::intptr_t>(&target);
    std::int32_t position = 0;
    std::uint16_t code = te_save_document(mDocument, &position, nullptr, 0, StreamWriteProc, file, 0);
    // The same position variable runs through all three steps, which places the embeds right after
    // the document's items and the terminator right after the embeds. Each step runs only when the
    // one before it returned 0.
    if (code == 0)
        code = te_save_embeds(mDocument, StreamWriteProc, StreamWriteProc, &position, file);
    if (code == 0)
        code = te_save_key(mDocument, &position, StreamWriteProc, file);
    // Throwing here skips both WriteExtraData and EndWrite, so EndWrite marks a completed write.
    // Reading differs: EndRead runs on failure too.
    if (code != 0)
        throw QSFileException(static_cast<std::int32_t>(code));
    WriteExtraData(stream);
    EndWrite();
}

void QSStyledWrapper::ReadFromStream(QSIStream& stream)
{
    BeginRead();
    // The destructor calls EndRead on every way out, after ReadExtraData when the read succeeds.
    // The scope is made after BeginRead, so a BeginRead that throws is not followed by EndRead.
    struct EndReadScope {
        QSStyledWrapper& wrapper;
        ~EndReadScope() { wrapper.EndRead(); }
    } endRead{*this};
    std::int32_t position = stream.GetPosition();
    // A failed read leaves the document as it was. Going on from wherever the damage
    // stopped the engine would read the extra data from the wrong place.
    if (te_read_document(mDocument, &position, nullptr, 0, StreamReadProc, reinterpret_cast<std::intptr_t>(&stream)) != 0)
        QSThrowCorruptedFile();
    // The engine stops after the terminator item's header and counts its data without
    // reading it: the stream follows the engine's position.
    if (!SeekTo(stream, position))
        QSThrowCorruptedFile();
    ReadExtraData(stream);
}

void QSStyledWrapper::CopyFrom(const QSStyledWrapper& other)
{
    if (&other == this)
        return;
    // The copy goes through the stored form in memory, so what a derived class adds in
    // WriteExtraData and takes back in ReadExtraData is copied with no further code here.
    QSMemObject memory(1024, 1024);
    {
        // The inner scope ends the output stream before the memory is rewound and read.
        QSOStream out(memory);
        out.WriteObject(other);
    }
    memory.SetPosition(0);
    QSIStream in(memory);
    in.ReadObject(*this);
}

std::int32_t QSStyledWrapper::GetTextLength() const { return te_text_length(mDocument); }

QSGenericRange<int> QSStyledWrapper::GetParagraphBoundsAt(std::int32_t offset)
{
    QSStyledDocLock d(mDocument);
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_paragraph(d.Get(), offset, &begin, &end);
    return QSGenericRange<int>(begin, end);
}

QSGenericRange<int> QSStyledWrapper::GetWordBoundsAt(std::int32_t offset)
{
    QSStyledDocLock d(mDocument);
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_word(d.Get(), offset, &begin, &end, false, false);
    return QSGenericRange<int>(begin, end);
}

QSGenericRange<int> QSStyledWrapper::GetLineBoundsAt(std::int32_t offset)
{
    QSStyledDocLock d(mDocument);
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_line(d.Get(), offset, &begin, &end);
    return QSGenericRange<int>(begin, end);
}

// The start of the first line placed in the container index or a later one, or -1.
namespace {

// Mark offsets count from their chunk's beginning: a mark at 40 in a chunk that begins at 1000
// stands for offset 1040. Each chunk's marks are walked up to the terminator, so the list must
// have one.
std::int32_t FirstLineInContainer(TeDocument* d, std::int32_t index)
{
    const std::int32_t chunks = te_chunk_count(d);
    for (std::int32_t i = 0; i < chunks; ++i) {
        const TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, i);
        const auto* marks = te_record<TeLineMark>(chunk->lineMarks, 0);
        for (std::int32_t m = 0; marks[m].flags != kTeMarkTerminator; ++m) {
            // Accepting a later container makes an empty one come out as an empty range. If
            // container 1 has no lines and container 2 starts at 300, GetContainerRange(1) finds
            // 300 for both its ends.
            if (marks[m].container >= index)
                return chunk->begin + marks[m].offset;
        }
    }
    return -1;
}

} // namespace

QSGenericRange<int> QSStyledWrapper::GetContainerRange(std::int32_t index)
{
    QSStyledDocLock d(mDocument);
    // The container of a line is read from the line marks, so the lines are computed before the
    // marks are searched.
    te_compute_lines_through(d.Get(), -1);
    const std::int32_t length = d->textLength;
    const std::int32_t start = FirstLineInContainer(d.Get(), index);
    // With no line in this container or a later one, the answer is an empty range at the end of
    // the text.
    if (start < 0)
        return QSGenericRange<int>(length, length);
    // When no later container has a line, the range runs to the end of the text.
    const std::int32_t end = FirstLineInContainer(d.Get(), index + 1);
    return QSGenericRange<int>(start, end < 0 ? length : end);
}

QSGenericRange<int> QSStyledWrapper::GetSelectionRange()
{
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    te_get_selection_range(mDocument, &lowest, &highest);
    return QSGenericRange<int>(lowest, highest);
}

QSGenericRange<int> QSStyledWrapper::GetTextRange() { return QSGenericRange<int>(0, GetTextLength()); }

std::int32_t QSStyledWrapper::ResolvePosition(const QSPositionSpec& position) { return position.Resolve(*this); }

std::int32_t QSStyledWrapper::GetOffsetAtPoint(const QSPoint& point)
{
    const TePoint p = QSPointToTePoint(point);
    return te_offset_at_point(mDocument, &p, nullptr);
}

QSGenericRange<int> QSStyledWrapper::GetVisibleRange()
{
    TeRect page{};
    TeRect visible{};
    te_get_area_bounds(mDocument, &page, &visible);
    // The visible rectangle becomes a range specifier that is resolved through this same object;
    // the page rectangle is filled by the call above but not used.
    return QSRectangleRangeSpec(TeRectToQSRect(visible)).GetRange(*this);
}

char QSStyledWrapper::GetCharAt(std::int32_t offset)
{
    if (offset < 0 || offset >= GetTextLength())
        return 0;
    QSStyledDocLock d(mDocument);
    return static_cast<char>(te_text_byte(d.Get(), offset));
}

bool QSStyledWrapper::IsWordBreakAt(std::int32_t offset)
{
    // Tested here as well as in GetCharAt, whose 0 for an outside offset would otherwise be
    // classified as if it were a character.
    if (offset < 0 || offset >= GetTextLength())
        return false;
    return IsWordBreakCharacter(GetCharAt(offset));
}

// The bytes are copied out and the engine block unlocked before the object is read, so an object
// whose reading throws does not leave the block locked. The block itself is not freed here.
void ReadObjectFromEngineMemory(QSStreamObject& object, TeMemHandle memory)
{
    const auto size = static_cast<std::int32_t>(te_memory_byte_size(memory));
    QSMemObject bytes(0, 256);
    if (size > 0) {
        bytes.Write(te_lock_memory(memory), size);
        te_unlock_memory(memory);
    }
    bytes.SetPosition(0);
    QSIStream in(bytes);
    in.ReadObject(object);
}

TeMemHandle WriteObjectToEngineMemory(const QSStreamObject& object)
{
    QSMemObject bytes(0, 256);
    {
        QSOStream out(bytes);
        out.WriteObject(object);
    }
    // The element size is 1, so the count passed is the number of bytes.
    return te_new_memory_from(QSStyledEngine::GetPool(), bytes.GetBytes(), 1, bytes.GetSize());
}

void InitDrawTargetForSurface(const QSPaintSurface& surface, TeDrawTarget& target)
{
    auto* window = dynamic_cast<gdi::WindowHost*>(surface.GetWindow());
    te_init_draw_target(QSStyledEngine::GetGlobals(), window, nullptr, &target);
}
