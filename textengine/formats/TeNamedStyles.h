// Named character and paragraph styles, and the tab stops of paragraphs.
#pragma once

#include "TeFormats.h"
#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

// Declares the calls that create, change, apply, find and flatten named styles, and those that
// read and edit tab stops. The te_add calls hand out a positive key, and the other style calls
// take that key; characters and paragraphs are numbered separately. A search without a result is
// told by 0, null or an inverted span.
struct TeDocument;

// Character styles.
std::int32_t te_add_named_style(TeDocument* document, const TeCharFormat* format, const TeFontEntry* font);
void te_change_named_style(TeDocument* document, std::int32_t key, const TeCharFormat* format, const TeFontEntry* font,
                           int drawMode);
void te_apply_named_style(TeDocument* document, const TeRange* range, std::int32_t key, int drawMode);
std::int32_t te_find_matching_named_style(TeDocument* document, const TeCharFormat* values, const TeCharFormat* mask);
std::int32_t te_count_named_styles(TeDocument* document, std::int32_t* highestKey);
std::int32_t te_count_named_para_styles(TeDocument* document, std::int32_t* highestKey);
void te_named_style_span(TeRange* out, TeDocument* document, bool paragraphs, std::int32_t key);
// With key 0 the style named inside the format is used; fontOut may be null.
void te_resolve_named_style(TeDocument* document, const TeCharFormat* format, TeCharFormat* out, TeFontEntry* fontOut,
                            std::int32_t key);

// Paragraph styles.
std::int32_t te_add_named_para_style(TeDocument* document, const TeParaFormat* format);
void te_change_named_para_style(TeDocument* document, std::int32_t key, const TeParaFormat* format, int drawMode);
void te_apply_named_para_style(TeDocument* document, const TeRange* range, std::int32_t key, int drawMode);
// Copy the record before calling anything that adds or drops formats, since the pointer leads into
// the document's list.
TeParaFormat* te_find_named_para_style(TeDocument* document, std::int32_t key);

// Tabs. The lists are the caller's handles: tabs hold TeTab records, masks 32-bit values.
void te_get_tabs(TeDocument* document, const TeRange* range, TeMemHandle tabs, TeMemHandle masks, std::int32_t* left);
// masks may be null; otherwise it needs count entries.
void te_set_tabs_list(TeDocument* document, const TeRange* range, const TeTab* tabs, const std::int32_t* masks,
                      std::int32_t count, int drawMode);
void te_set_tabs(TeDocument* document, const TeRange* range, const TeTab* tab, int drawMode);
std::int32_t te_find_tab(std::int32_t count, const TeTab* tabs, const TeTab* tab);
void te_delete_tab(std::int32_t index, TeParaFormat* format);
// The format is edited in place, so pass a copy if other runs share it.
bool te_merge_tab(const std::int32_t* maskWord, TeParaFormat* format, const TeTab* tab);
