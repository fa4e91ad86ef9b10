// The private scratch file that purged blocks are written to.
#pragma once

#include <cstdint>

// Opens a new scratch file "Virtual.Mem.XXXXXX" in the temporary folder, readable and writable by
// this user only, and removes its name at once so that nothing is left behind. -1 on failure.
std::int32_t te_open_scratch_file();
void te_close_scratch_file(std::int32_t file);
