// After a keyed read: the checks that turn what a file says into a sound document, and the exchange
// of contents that lets a failed read leave the document as it was.
#pragma once

#include "TeMemory.h"

struct TeDocument;

// Swaps the contents a file can replace (text, runs, formats, fonts, selection, links, areas and
// lists) between two documents, each block moving to its new owner's memory id.
void te_exchange_contents(TeDocument* a, TeDocument* b);
// Structural damage (chunks that do not cover the text, runs without a sentinel) raises the bad-file
// code; offsets and indexes out of range are brought into range; use counts are counted afresh.
void te_check_read_document(TeDocument* document);
// The fixing pass: scale, resolution, fonts and metrics, relayout marks, version.
void te_fix_read_document(TeDocument* document, TeMemHandle handlers);
// The scalar fields a read may change, copied back from the record as it was before.
void te_restore_read_fields(TeDocument* document, const TeDocument* before);
