// The engine's default hook tables.
#include "TeHooks.h"

#include "TeBoundaries.h"
#include "TeCharClass.h"
#include "TeChunks.h"
#include "TeDeviceDrawing.h"
#include "TeFonts.h"
#include "TeHilite.h"
#include "TeLineBuilder.h"
#include "TeMultiByte.h"
#include "TePageDrawing.h"
#include "TeRuns.h"
#include "TeScrolling.h"
#include "TeSelection.h"
#include "TeTextDraw.h"

// Fills hook tables with the engine's built-in procedures, one function for each kind of table:
// document, character format and paragraph format. Each function first clears the whole table and
// then sets the slots that have a built-in, so a slot left out here stays null and its callers
// skip it. The clearing also drops hooks an application had put in, so a caller installs its own
// after these have run.
void te_default_doc_hooks(TeDocHooks* hooks)
{
    *hooks = TeDocHooks{};
    hooks->buildLines = te_default_build_lines;
    hooks->lineAdjust = te_default_line_adjust;
    hooks->finishLine = te_default_finish_line;
    hooks->pieceLimit = te_default_piece_limit;
    hooks->breakWalk = te_default_break_walk;
    hooks->hiliteRegion = te_default_hilite_region;
    hooks->drawHilite = te_default_draw_hilite;
    hooks->loadChunkText = te_default_load_chunk_text;
    hooks->splitPoint = te_default_split_point;
    hooks->caret = te_default_caret;
    hooks->idleBlink = te_default_idle_blink;
    hooks->hitTest = te_default_hit_test;
    hooks->fontSetup = te_default_font_setup;
    hooks->textOutput = te_default_text_output;
    hooks->autoScroll = te_default_auto_scroll;
    hooks->paragraphBounds = te_default_paragraph_bounds;
    hooks->pageArea = te_default_erase_page_area;
    hooks->smartQuotes = te_default_smart_quotes;
    hooks->paginationControl = te_default_pagination_control;
    hooks->beginEndDrawing = te_default_begin_end_drawing;
    hooks->dbcsBreakClasses = te_default_dbcs_break_classes;
    hooks->charType = te_default_char_type;
}

// The slots of the notices and messages stay null, as does prepareSave; they act once an
// application fills them.
void te_default_char_format_hooks(TeCharFormatHooks* hooks)
{
    *hooks = TeCharFormatHooks{};
    hooks->formatSetup = te_default_format_setup;
    hooks->selectFont = te_default_select_font;
    hooks->measure = te_default_measure;
    hooks->charClass = te_default_char_class;
    hooks->drawText = te_default_draw_text;
    hooks->insertionStyle = te_default_insertion_style;
    hooks->textIn = te_default_text_in;
    hooks->textOut = te_default_text_out;
}

// Tab measuring and symbol drawing alone have a built-in; the other four slots stay null.
void te_default_para_format_hooks(TeParaFormatHooks* hooks)
{
    *hooks = TeParaFormatHooks{};
    hooks->tabMeasure = te_default_tab_measure;
    hooks->drawSymbols = te_default_draw_symbols;
}
