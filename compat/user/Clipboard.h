// The system clipboard as Windows offers it: numbered formats, registered by name, each holding a block of bytes.
#pragma once

// Quirks kept in mind here:
// - Qt replaces the whole clipboard content on each set, while Windows adds one format
//   after another between an empty and the next one; SetClipboardData copies the
//   formats already there into the new content.
// - A format put for later (delayed rendering) is a QMimeData of ours answering
//   formats() from its list and retrieveData() by rendering once; copying the
//   content for the next SetClipboardData shares the pieces, so no copy renders.
//   Other programs ask through the same retrieveData, and so does Qt when it hands
//   the clipboard to a clipboard manager as the program ends.
// - Registered formats travel as private MIME types, so other programs of this system
//   find them and nothing else mistakes them for its own.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace user {

// The plain-text format: Windows-1252 bytes, converted at the clipboard edge.
constexpr unsigned CF_TEXT = 1;

// The number of a format registered by name; the same name gives the same number for
// the run. Numbers start at 0xC000, as on Windows. An empty name gives 0.
unsigned RegisterClipboardFormat(const std::string& name);
// Whether the clipboard holds data in the format. The answer is kept until Qt says the
// clipboard changed (this program or another took it), so asking it often costs nothing.
// Another program that takes the clipboard is asked what it holds at once, on a thread of its
// own; until it answers, no format is known to be there.
bool IsClipboardFormatAvailable(unsigned format);
// Whether another program holds the clipboard and has not yet said what it holds (the question
// goes out when it takes the clipboard, or at the first question after the program starts).
bool IsClipboardAnswerPending();
// Adds (or replaces) the data of one format, keeping the others. False for an unknown
// format or when there is no clipboard.
bool SetClipboardData(unsigned format, const std::string& bytes);
// Makes a format's bytes when a reader first asks for them. It must own everything
// it reads: the command that put it may have changed or closed its document since.
using ClipboardRenderer = std::function<std::string()>;
// Adds (or replaces) one format whose bytes are made only when a reader first asks
// for them (a paste, another program, the window system as the program ends), then
// kept; asking whether the format is there makes nothing. A renderer that throws
// gives empty data. False as SetClipboardData.
bool SetClipboardDataLater(unsigned format, ClipboardRenderer render);
// The data of one format, or nothing when it is absent.
std::optional<std::string> GetClipboardData(unsigned format);
// The number of bytes GetClipboardData would answer (for text, the bytes of its UTF-8 form, as
// it travels between programs: never fewer than the Windows-1252 bytes it becomes), or nothing
// when the format is absent. Lets a reader refuse another program's oversized data before
// copying it.
std::optional<std::size_t> GetClipboardDataSize(unsigned format);
// What a take of the clipboard found.
enum class ClipboardTake {
    Taken,     // the bytes are the format's data
    Absent,    // the clipboard holds no data in the format
    TooLarge,  // its data is larger than the limit; nothing of it is kept
    NotGiven,  // the program holding the clipboard did not hand the data over
    Cancelled, // the writer gave up waiting for it
};
struct TakenClipboardData {
    ClipboardTake result = ClipboardTake::Absent;
    std::string bytes;
    // Text only: letters the code page cannot hold became "?" in the bytes.
    bool lettersReplaced = false;
};
// While another program hands its data over, the program waits on the user-interface thread and
// calls this every few hundredths of a second; it answers false when the writer gives up waiting.
// Without one the wait ends only with the transfer, which gives up on its own when the other
// program does not answer.
using TransferWait = std::function<bool()>;
// Waits until the program holding the clipboard has said what it holds, so that
// IsClipboardFormatAvailable knows; at once when it has, or it is this program. Calls wait as
// TakeClipboardData does; false when the writer gave up waiting.
bool WaitForClipboardAnswer(const TransferWait& wait = {});
// The data of one format for a paste, refused when larger than maxBytes. Another program's data
// on X11 comes in one transfer on a thread of its own (text in whichever UTF-8 or Latin-1 form its
// owner offers), refused by the size its owner announces or by the bytes received so far (text
// counted as the UTF-8 it travels as, as GetClipboardDataSize counts it), and that always ends
// so the owner serves other programs afterwards; an owner that does not answer within five
// seconds gives NotGiven. This program's own data, and data where there is no X11, is measured
// as GetClipboardDataSize does.
TakenClipboardData TakeClipboardData(unsigned format, std::size_t maxBytes, const TransferWait& wait = {});
// The data of one format another program's drag hands over at its X11 drop, asked for with the
// drop message's time (0, CurrentTime, where the source sent none; see X11DropWatch.h) and taken
// and refused as TakeClipboardData takes another program's data, except that data whose announced
// size is over the limit is not read at all; a source that does not hand it over gives NotGiven.
// Nothing where the program does not run on X11, or where the source hands the
// format over in no form the program takes this way: Qt's drag data then holds what there is.
std::optional<TakenClipboardData> TakeDroppedData(unsigned format, std::size_t maxBytes, unsigned long dropTime,
                                                  const TransferWait& wait = {});
// Removes every format. False when there is no clipboard.
bool EmptyClipboard();
// The MIME type a format travels under between programs (in drags too):
// "text/plain" for the text format; empty for an unknown format.
std::string GetClipboardFormatMimeType(unsigned format);

} // namespace user
