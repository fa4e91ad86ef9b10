// The names and numbers under which scraps travel: the private clipboard format, plain text, and the two drag flavours.
#pragma once

#include "QSTypeCode.h"

#include <cstdint>
#include <string>

// The private clipboard format of scraps, registered by this name.
inline constexpr const char kAVScrapClipboardFormatName[] = "Tavrin AV 1";
// The standard plain-text clipboard format.
inline constexpr std::int32_t kAVPlainTextFormat = 1;
// The drag flavour that hands a drop the scrap object itself.
inline constexpr const char kAVScrapDragFlavorName[] = "AV Scrap Text Drag Flavor";

// Registers the private clipboard format; the application calls it once at
// start-up. Calling it again gives the same number.
void RegisterAVScrapFlavors();
// The private format's type code (registered on first use when start-up has not done it).
QSTypeCode GetAVScrapClipboardFormat();
QSTypeCode GetAVPlainTextFormat();

// The identity of an editing window within the running process, as a scrap
// carries it: never 0, never handed to another window while this one is
// known, and never a way back to the window. ForgetWindowIdentity is called
// when the window goes, so that a later window at the same address is another.
std::uint32_t GetWindowIdentity(const void* window);
void ForgetWindowIdentity(const void* window);
