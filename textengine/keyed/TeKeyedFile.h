// Saving a document as keyed items and reading it back: the operations the text layer calls.
#pragma once

#include "TeKeyedHandlerTable.h"
#include "TeMemory.h"

#include <cstdint>

// Each returns 0 or the code that ended it; the position is the caller's, advanced by every transfer.
// A null key list means every key of the table; a null procedure the defaults of each key.
std::uint16_t te_save_document(TeMemHandle document, std::int32_t* position, const std::int16_t* keys,
                               std::int32_t count, TeFileProc write, std::intptr_t file, std::int32_t documentValue);
// The terminator item, written once after the embedded objects.
std::uint16_t te_save_key(TeMemHandle document, std::int32_t* position, TeFileProc write, std::intptr_t file);
// One item: the 20 header characters through the header procedure, the packed data through the
// data procedure; a data procedure that wrote another amount gets the header rewritten to say so.
// Returns the first code a procedure gave.
std::uint16_t te_write_item(TeFileProc header, TeFileProc data, std::int32_t* position, std::intptr_t file,
                            std::int16_t key, std::int32_t value, TeMemHandle packed);
// Reads items up to the terminator. The document changes only when the whole read succeeds: after
// any failure (a damaged or truncated file included) it is left as it was.
std::uint16_t te_read_document(TeMemHandle document, std::int32_t* position, const std::int16_t* keys,
                               std::int32_t count, TeFileProc read, std::intptr_t file);
