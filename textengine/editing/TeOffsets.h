// Keeping every stored offset in step with the text after bytes were inserted or removed.
#pragma once

#include <cstdint>

struct TeDocument;

// After delta bytes were inserted (delta > 0) or removed (delta < 0) at the offset, in the chunk of
// the given index: the chunk's end and the later chunks, the position-cache keys, the format runs,
// the range list, the selection ends and anchor, the marked ranges and the link spans move; the
// remembered caret point is forgotten and hook 26 is told. Line marks are the caller's.
void te_keep_offsets(TeDocument* document, std::int32_t chunkIndex, std::int32_t offset, std::int32_t delta);
