// Copying a scrap to the system clipboard in both flavours, and taking one back from it.
#pragma once

#include "QSAVScriptTooLarge.h"

#include <cstddef>
#include <memory>

class QSAVScrapText;

// Another program's clipboard data larger than this is refused before it is copied.
inline constexpr std::size_t kAVMaxClipboardScrapBytes = static_cast<std::size_t>(kAVMaxTakenTextBytes);

// Replaces the clipboard with the scrap's native and plain-text flavours, each
// written when a reader first asks for it; the clipboard keeps the scrap until then,
// so it must not change. Throws QSException when the clipboard takes nothing.
void PutScrapOnClipboard(std::shared_ptr<const QSAVScrapText> scrap);
// Whether the clipboard holds a flavour a scrap can be read from, or may: the
// program that took it has not yet said what it holds.
bool ClipboardHasScrap();
// The scrap of the native flavour when present, else of the plain text; none
// when the clipboard holds neither, or when the writer gave up waiting for it.
// A program that has not yet said what it holds is waited for first. Another
// program's data is taken in one transfer; while it comes the wait cursor
// shows and, once the wait lasts, a window with Cancel. Throws QSException
// for data over the size limit or of more paragraphs than a script may hold
// (refused before any is made), for data the program holding the clipboard did
// not hand over (the writer is told nothing was pasted) and "Corrupted file" for
// a native image that does not hold a scrap.
std::unique_ptr<QSAVScrapText> TakeScrapFromClipboard(std::size_t maxBytes = kAVMaxClipboardScrapBytes);
