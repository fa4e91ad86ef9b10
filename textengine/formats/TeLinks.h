// Hypertext links: named spans of text that switch display styles by state and move with the text.
#pragma once

#include "TeDocument.h"
#include "TeKeyedPacking.h"
#include "TeMemory.h"

#include <cstdint>

enum TeLinkVerb : int {
    kTeLinkPress = 0,
    kTeLinkPressModified = 1,
    kTeLinkRelease = 2,
    kTeLinkRemoved = 3,
};

enum TeLinkList : int {
    kTeLinkSources = 0,
    kTeLinkTargets = 1,
};

// The first span whose end is above the offset (the sentinel at the latest); count = spans before it.
TeLinkSpan* te_find_link(TeMemHandle list, std::int32_t offset, std::int32_t* count);
// Keeps the spans in step after change bytes were inserted (> 0) or removed (< 0) at the offset.
void te_fix_links(TeDocument* document, TeMemHandle list, std::int32_t offset, std::int32_t change);
// Every span of the list (offset -1) or the one holding the offset takes the style of the state.
void te_set_link_state(std::int32_t offset, TeMemHandle document, int which, int state, bool redraw);
void te_default_link_proc(TeDocument* document, const TeLinkSpan* span, int verb, std::int32_t begin,
                          const char* name);
// The procedure of link targets read from a file: does nothing.
void te_ignore_link(TeDocument* document, const TeLinkSpan* span, int verb, std::int32_t begin, const char* name);
// The offset at which the display line holding the offset begins.
std::int32_t te_line_start_of(std::int32_t offset, TeDocument* document);
// The span's name, wherever it is kept.
const char* te_link_name(const TeLinkSpan* span);

// The spans in the file format's records; the result is the count, the size their in-memory size.
std::int32_t te_write_links(TePacker* packer, TeMemHandle list, std::int32_t* size);
void te_read_links(TeDocument* document, TeUnpacker* unpacker, TeLinkProc procedure, std::int32_t count,
                   TeMemHandle list);
