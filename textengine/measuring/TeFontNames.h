// The names of a font entry as stored: terminated names become counted ones of at most 62 characters.
#pragma once

struct TeFontEntry;

void te_normalize_font_names(TeFontEntry* font);
