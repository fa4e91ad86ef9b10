// The engine's default hook tables.
#include "TeHooks.h"

#include "TeCharClass.h"
#include "TeChunks.h"
#include "TeDefaultMetrics.h"
#include "TeRuns.h"

// Each function clears a whole hook table before filling the slots that have an engine default, so
// a slot not named here ends up null, whatever the table held before. Paragraph formats start with
// no hooks at all.
void te_default_doc_hooks(TeDocHooks* hooks)
{
    *hooks = TeDocHooks{};
    hooks->loadChunkText = te_default_load_chunk_text;
    hooks->splitPoint = te_default_split_point;
    hooks->fontSetup = te_default_font_setup;
    hooks->paragraphBounds = te_default_paragraph_bounds;
}

void te_default_char_format_hooks(TeCharFormatHooks* hooks)
{
    *hooks = TeCharFormatHooks{};
    hooks->formatSetup = te_default_format_setup;
    hooks->charClass = te_default_char_class;
    hooks->insertionStyle = te_default_insertion_style;
}

void te_default_para_format_hooks(TeParaFormatHooks* hooks)
{
    *hooks = TeParaFormatHooks{};
}
