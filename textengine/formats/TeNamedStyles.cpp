// Named styles and tab stops.
#include "TeNamedStyles.h"

#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Keeps named styles in the same lists as ordinary formats: a record with a positive key is a
// style, and a record with the negated key is a format made from it. Changing a style rewrites its
// record in place, then passes the new values to the formats made from it, field by field, where
// they still agree with the old style. Applying a style goes through the range setters that direct
// formatting uses. Tab stops live inside paragraph formats, so an edit builds a changed copy per
// run with te_apply_to_runs and leaves other users of the shared record alone.
template <class Format>
std::int32_t countKeys(TeMemHandle list, std::int32_t* highest)
{
    std::int32_t count = 0;
    std::int32_t top = 0;
    const std::int32_t n = te_record_count(list);
    const auto* formats = static_cast<const Format*>(te_record_pointer(list, 0, false));
    for (std::int32_t i = 0; i < n; ++i) {
        // Zero is plain text and a negative key is a format made from a style, so neither counts.
        // Keys 3, -3, 0 and 7 give a count of 2 and a highest key of 7.
        if (formats[i].namedStyleKey > 0) {
            ++count;
            top = std::max(top, formats[i].namedStyleKey);
        }
    }
    if (highest) {
        *highest = top;
    }
    return count;
}


// A mask of the fields in which format still equals the old style; the key does not count.
template <class Format>
Format stillEqualMask(const Format& format, const Format& oldStyle, int kind)
{
    Format mask{};
    std::memset(static_cast<void*>(&mask), 0xFF, sizeof(Format));
    Format asStyle = oldStyle;
    // The format carries -5 where its style carries 5. Without this line the keys would differ
    // between two records that belong together.
    asStyle.namedStyleKey = format.namedStyleKey;
    te_merge_mask(&format, &asStyle, &mask, kind, 0);
    // Keeps the key out of the later copy. Otherwise the style's positive key would land in the
    // format, and the list would hold two styles with one key.
    mask.namedStyleKey = 0;
    return mask;
}

// A changed format may need another related (scaled) format: its size or small capitals changed,
// or a related index came along with the fields copied from the style.
void rederiveRelated(TeDocument* d, std::int32_t index, const TeCharFormat& before)
{
    // A related index counts as an old use only if the format had small capitals; -1 stands for no
    // earlier related format.
    const std::int32_t oldRelated = before.styles[kTeStyleSmallCaps] ? before.relatedIndex : -1;
    const TeCharFormat changed = *te_char_format_record(d, index);
    const std::int32_t related = te_related_format_index(d, nullptr, kTeVerbChanged, &changed);
    // The record is looked up again by index, so no pointer is held across the call that finds the
    // related format.
    te_char_format_record(d, index)->relatedIndex = related;
    te_move_related_uses(d, index, oldRelated);
}

// Last step of a style change. The change count rises even if no text uses the style. The marked
// span runs from the first use to the last, so unaffected text between two uses is marked as well.
void finishStyleChange(TeDocument* d, bool paragraphs, std::int32_t key)
{
    ++d->changeCount;
    TeRange span{};
    te_named_style_span(&span, d, paragraphs, key);
    // A style without any use gives the inverted span {textLength, 0}, which fails this test.
    if (span.start < span.end) {
        te_mark_chunks_changed(d, span.start, span.end);
    }
}

// Context for changeTabs. masks[i] belongs to tabs[i], and null masks mean that every tab applies.
// Both arrays are borrowed and must outlive the te_apply_to_runs call.
struct TabChange {
    const TeTab* tabs;
    const std::int32_t* masks;
    std::int32_t count;
};

// Run procedure for tabs: takes the format index of a run and returns the one it should have. It
// edits a copy, because other runs may refer to the same record. Returning oldIndex tells the
// caller that nothing changed.
std::int32_t changeTabs(TeDocument* d, std::int32_t oldIndex, void* context)
{
    const auto* change = static_cast<const TabChange*>(context);
    TeParaFormat format = *te_para_format_record(d, oldIndex);
    bool changed = false;
    for (std::int32_t i = 0; i < change->count; ++i) {
        // The |= does not short-circuit, so the remaining tabs are still merged after the first
        // one has changed the format.
        changed |= te_merge_tab(change->masks ? &change->masks[i] : nullptr, &format, &change->tabs[i]);
    }
    return changed ? te_add_para_format(d, nullptr, kTeVerbChanged, &format) : oldIndex;
}

// Bounds the stored count, so that the loops and the memmove working with it stay within
// kTeMaxTabs entries.
std::int32_t tabCountOf(const TeParaFormat* format)
{
    return std::clamp<std::int32_t>(format->tabCount, 0, kTeMaxTabs);
}

// Splits ranges into their paragraphs. The body runs before the test, so an empty range still
// yields the paragraph around it. With paragraph ends at 5 and 12, the range 0 to 12 gives {0, 5}
// and {5, 12}. The loop advances by the end that te_paragraph_bounds reports.
std::vector<TeRange> paragraphsOf(TeDocument* d, const std::vector<TeRange>& ranges)
{
    std::vector<TeRange> paragraphs;
    for (const TeRange& r : ranges) {
        std::int32_t at = r.start;
        do {
            TeRange p{at, at};
            te_paragraph_bounds(d, &p);
            paragraphs.push_back(p);
            at = p.end;
        } while (at < r.end && at < d->textLength);
    }
    return paragraphs;
}

// Full comparison, used once two tabs are known to share a position: it tells a real replacement
// from setting the same tab again.
bool sameTab(const TeTab& a, const TeTab& b)
{
    return a.kind == b.kind && a.value == b.value && a.position == b.position && a.value2 == b.value2;
}

} // namespace

// ---------------------------------------------------------------- character styles

std::int32_t te_count_named_styles(TeDocument* d, std::int32_t* highestKey)
{
    return countKeys<TeCharFormat>(d->charFormats, highestKey);
}

// Paragraph styles are numbered apart from character styles, so the same key can exist in both
// lists and means nothing without knowing which list it belongs to.
std::int32_t te_count_named_para_styles(TeDocument* d, std::int32_t* highestKey)
{
    return countKeys<TeParaFormat>(d->paraFormats, highestKey);
}

// The new key is one above the highest in use: 1 in a list without styles, 5 where the keys are 1
// and 4, so gaps are not refilled. If the font cannot be added, the style keeps the font index
// that came with the format.
std::int32_t te_add_named_style(TeDocument* d, const TeCharFormat* format, const TeFontEntry* font)
{
    std::int32_t highest = 0;
    te_count_named_styles(d, &highest);
    TeCharFormat style = *format;
    style.namedStyleKey = highest + 1;
    style.listFlags = kTeListNamedStyle;
    if (font) {
        const std::int32_t fontIndex = te_add_font(d, font);
        if (fontIndex != 0xFFFF) {
            style.fontIndex = static_cast<std::int16_t>(fontIndex);
        }
    }
    // The index of the new record is not passed on. Callers hold the key, which stays the same
    // when dropping another format renumbers the list.
    te_add_char_format(d, nullptr, kTeVerbNamedStyle, &style);
    ++d->changeCount;
    return style.namedStyleKey;
}

// Formats made from the style follow it in the fields they had not changed themselves. If the
// style goes from size 12 to 14, a format with size 12 becomes 14, while one that was set to 10
// stays at 10. An unknown key, or one that is not positive, changes nothing.
void te_change_named_style(TeDocument* d, std::int32_t key, const TeCharFormat* format, const TeFontEntry* font, int)
{
    std::int32_t styleIndex = 0;
    TeCharFormat* style = te_find_named_style(d, key, &styleIndex);
    if (!style || key <= 0) {
        return;
    }
    // Taken before the overwrite, because the formats made from this style are compared with the
    // old values further down.
    const TeCharFormat oldStyle = *style;
    // Copies the leading kTeCharCompareBytes; what lies behind them stays as the record had it.
    // The caller's format may carry another key, so the right one is put back afterwards.
    std::memcpy(static_cast<void*>(style), format, kTeCharCompareBytes);
    style->namedStyleKey = key;
    if (font) {
        const std::int32_t fontIndex = te_add_font(d, font);
        // Looked up anew, so that no record pointer is carried across the adding of a font.
        style = te_char_format_record(d, styleIndex);
        if (fontIndex != 0xFFFF) {
            style->fontIndex = static_cast<std::int16_t>(fontIndex);
        }
    }
    te_refresh_char_metrics(d, style);
    rederiveRelated(d, styleIndex, oldStyle);
    // Read after the font, metrics and related index are settled, so the formats below receive
    // finished values.
    const TeCharFormat newStyle = *te_char_format_record(d, styleIndex);
    // Fixed before the loop: a record appended while it runs is not visited.
    const std::int32_t count = te_record_count(d->charFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        TeCharFormat* f = te_char_format_record(d, i);
        // A positive unitValue marks the format of an embedded object, which does not follow later
        // changes of the style.
        if (f->namedStyleKey != -key || f->unitValue > 0) {
            continue;
        }
        // The mask and the old related index both need the state before te_apply_masked writes to
        // the record.
        const TeCharFormat before = *f;
        const TeCharFormat mask = stillEqualMask(before, oldStyle, kTeMaskChar);
        te_apply_masked(f, &newStyle, &mask, static_cast<std::int32_t>(kTeCharCompareBytes));
        te_refresh_char_metrics(d, f);
        rederiveRelated(d, i, before);
    }
    finishStyleChange(d, false, key);
}

void te_apply_named_style(TeDocument* d, const TeRange* range, std::int32_t key, int drawMode)
{
    const TeCharFormat* found = te_find_named_style(d, key, nullptr);
    if (!found || key <= 0) {
        return;
    }
    // A copy, because setting the format adds and drops records in the list that found points
    // into.
    const TeCharFormat style = *found;
    TeCharFormat mask{};
    te_fill_char_mask(&mask, 0xFF);
    const std::uint32_t saved = d->attributes2;
    // With this flag set, changeCharFormat narrows the full mask for embedded objects and for text
    // made from another style. It is put back afterwards, or later direct formatting would be
    // narrowed too.
    d->attributes2 |= kTeAttr2ApplyingStyle;
    te_set_char_format(d, range, &style, &mask, drawMode);
    d->attributes2 = saved;
}

// Returns the key of the first style in list order that agrees with the values under the mask, or
// 0 if none does. A null mask compares all fields except those cleared below.
std::int32_t te_find_matching_named_style(TeDocument* d, const TeCharFormat* values, const TeCharFormat* givenMask)
{
    TeCharFormat mask{};
    if (givenMask) {
        mask = *givenMask;
    } else {
        te_fill_char_mask(&mask, 0xFF);
    }
    // Text never carries a style's positive key, so comparing keys would rule out matches. The
    // fields cleared after it take no part either; the use count, for one, says nothing about how
    // text looks.
    mask.namedStyleKey = 0;
    mask.metrics[kTeMetricPointSize] = 0;
    mask.relatedIndex = 0;
    mask.fontHandle = 0;
    mask.fontTableIndex = 0;
    mask.ascent = mask.descent = mask.leading = 0;
    mask.listFlags = 0;
    mask.useCount = 0;
    const std::int32_t count = te_record_count(d->charFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeCharFormat* style = te_char_format_record(d, i);
        if (style->namedStyleKey <= 0) {
            continue;
        }
        if (te_char_format_matches(style, values, &mask)) {
            return style->namedStyleKey;
        }
    }
    return 0;
}

// Smallest span that covers all runs of the style. Without a use the result stays at {textLength,
// 0}, so callers must test start < end.
void te_named_style_span(TeRange* out, TeDocument* d, bool paragraphs, std::int32_t key)
{
    const TeMemHandle runs = paragraphs ? d->paraRuns : d->charRuns;
    *out = TeRange{d->textLength, 0};
    const std::int32_t count = te_record_count(runs);
    const auto* records = static_cast<const TeFormatRun*>(te_record_pointer(runs, 0, false));
    // A run ends where the next one begins, so the last record only supplies an end. It lies
    // behind the text, hence the cut to textLength: with 20 characters and runs at 5, 12 and the
    // closing 22, a style used from 5 on gives {5, 20}.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const std::int32_t formatKey = paragraphs ? te_para_format_record(d, records[i].index)->namedStyleKey
                                                  : te_char_format_record(d, records[i].index)->namedStyleKey;
        // Both the style's own key and its negation count as uses. Key 0 is refused, as it would
        // match all unstyled text.
        if (key != 0 && (formatKey == key || formatKey == -key)) {
            out->start = std::min(out->start, records[i].offset);
            out->end = std::max(out->end, std::min(records[i + 1].offset, d->textLength));
        }
    }
}

// Flattens a format and a style into one self-contained format, which is handed back without being
// added to the document. A zero field in the style means that it sets nothing there, so the
// format's own value stays. With key 0 the style named in the format itself is used.
void te_resolve_named_style(TeDocument* d, const TeCharFormat* format, TeCharFormat* out, TeFontEntry* fontOut,
                            std::int32_t key)
{
    TeCharFormat copy = *format;
    const std::int32_t wanted = key ? key : format->styles[kTeStyleBasedOn];
    if (const TeCharFormat* style = te_find_named_style(d, wanted, nullptr); style && wanted > 0) {
        if (style->fontIndex) {
            copy.fontIndex = style->fontIndex;
        }
        for (int i = 0; i < 32; ++i) {
            if (i == kTeStyleBasedOn || style->styles[i] == 0) {
                continue;
            }
            // -1 in the style toggles: a format that has the attribute loses it, and one without
            // it gets 1. Any other nonzero value replaces the format's.
            copy.styles[i] = style->styles[i] == -1 ? static_cast<std::int16_t>(copy.styles[i] ? 0 : 1) : style->styles[i];
        }
        for (int i = 0; i < 12; ++i) {
            if (style->metrics[i]) {
                copy.metrics[i] = style->metrics[i];
            }
        }
        // A colour that is all zero counts as not set.
        if (!te_words_zero(&style->textColor, sizeof(TeColor))) {
            copy.textColor = style->textColor;
        }
        if (!te_words_zero(&style->backColor, sizeof(TeColor))) {
            copy.backColor = style->backColor;
        }
    }
    // The result already contains the style, so its links to a style and to a related format are
    // removed.
    copy.styles[kTeStyleBasedOn] = 0;
    copy.relatedIndex = 0;
    if (copy.fontIndex == -1) {
        copy.fontIndex = 0;
    }
    // Comes after the font and the sizes are final, since the metrics depend on them.
    te_refresh_char_metrics(d, &copy);
    *out = copy;
    if (fontOut) {
        *fontOut = *te_font_record(d, copy.fontIndex);
    }
}

// ---------------------------------------------------------------- paragraph styles

std::int32_t te_add_named_para_style(TeDocument* d, const TeParaFormat* format)
{
    std::int32_t highest = 0;
    te_count_named_para_styles(d, &highest);
    TeParaFormat style = *format;
    // Keys begin at 1, because 0 means no style and the negated key must differ from the key
    // itself.
    style.namedStyleKey = highest + 1;
    style.listFlags = kTeListNamedStyle;
    te_add_para_format(d, nullptr, kTeVerbNamedStyle, &style);
    ++d->changeCount;
    return style.namedStyleKey;
}

// The pointer leads into the format list and holds until that list changes. A negative key finds a
// format made from the style, which is why the callers also test for key <= 0.
TeParaFormat* te_find_named_para_style(TeDocument* d, std::int32_t key)
{
    // Unstyled formats carry 0, so searching for it would return the first ordinary format as if
    // it were a style.
    if (key == 0) {
        return nullptr;
    }
    const std::int32_t count = te_record_count(d->paraFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        TeParaFormat* format = te_para_format_record(d, i);
        if (format->namedStyleKey == key) {
            return format;
        }
    }
    return nullptr;
}

// Same scheme as for character styles, but a paragraph format has no metrics or related format to
// work out again, so copying the masked fields is enough.
void te_change_named_para_style(TeDocument* d, std::int32_t key, const TeParaFormat* format, int)
{
    TeParaFormat* style = te_find_named_para_style(d, key);
    if (!style || key <= 0) {
        return;
    }
    const TeParaFormat oldStyle = *style;
    std::memcpy(static_cast<void*>(style), format, kTeParaCompareBytes);
    style->namedStyleKey = key;
    const TeParaFormat newStyle = *style;
    const std::int32_t count = te_record_count(d->paraFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        TeParaFormat* f = te_para_format_record(d, i);
        if (f->namedStyleKey == -key) {
            // Compared with the saved old style, since the record in the list already holds the
            // new values.
            const TeParaFormat mask = stillEqualMask(*f, oldStyle, kTeMaskPara);
            te_apply_masked(f, &newStyle, &mask, static_cast<std::int32_t>(kTeParaCompareBytes));
        }
    }
    finishStyleChange(d, true, key);
}

// The mask stays full for every run: changeParaFormat does no narrowing, so paragraph settings
// made by hand are replaced by the style's.
void te_apply_named_para_style(TeDocument* d, const TeRange* range, std::int32_t key, int drawMode)
{
    const TeParaFormat* found = te_find_named_para_style(d, key);
    if (!found || key <= 0) {
        return;
    }
    const TeParaFormat style = *found;
    TeParaFormat mask{};
    te_fill_para_mask(&mask, 0xFF);
    te_set_para_format(d, range, &style, &mask, drawMode);
}

// ---------------------------------------------------------------- tabs

std::int32_t te_find_tab(std::int32_t count, const TeTab* tabs, const TeTab* tab)
{
    // Position alone identifies a tab. The list is not kept sorted, so it is searched from the
    // front; a return value equal to count means not found.
    for (std::int32_t i = 0; i < count; ++i) {
        if (tabs[i].position == tab->position) {
            return i;
        }
    }
    return count;
}

void te_delete_tab(std::int32_t index, TeParaFormat* format)
{
    const std::int32_t count = tabCountOf(format);
    // Also catches the not-found result of te_find_tab, which equals the count.
    if (index < 0 || index >= count) {
        return;
    }
    // The two areas overlap, so memmove is required. Deleting index 1 of 4 moves two tabs, from 2
    // and 3 to 1 and 2, and the freed slot 3 is then cleared.
    std::memmove(&format->tabs[index], &format->tabs[index + 1], sizeof(TeTab) * static_cast<std::size_t>(count - index - 1));
    format->tabs[count - 1] = TeTab{};
    format->tabCount = static_cast<std::int16_t>(count - 1);
}

// Adds, replaces or deletes one tab and reports whether the format changed. Kind 0 asks for
// deletion of the tab at that position. A null mask word applies the tab, while a mask word of 0
// skips it.
bool te_merge_tab(const std::int32_t* maskWord, TeParaFormat* format, const TeTab* tab)
{
    const std::int32_t count = tabCountOf(format);
    if (count >= kTeMaxTabs || (maskWord && *maskWord == 0)) {
        return false;
    }
    const std::int32_t at = te_find_tab(count, format->tabs, tab);
    if (at == count) {
        if (tab->kind == 0) {
            return false;
        }
        format->tabs[count] = *tab;
        format->tabCount = static_cast<std::int16_t>(count + 1);
        return true;
    }
    if (tab->kind == 0) {
        te_delete_tab(at, format);
        return true;
    }
    // Reporting no change here spares the caller from adding a format equal to the old one.
    if (sameTab(format->tabs[at], *tab)) {
        return false;
    }
    format->tabs[at] = *tab;
    return true;
}

void te_set_tabs_list(TeDocument* d, const TeRange* range, const TeTab* tabs, const std::int32_t* masks,
                      std::int32_t count, int drawMode)
{
    // Tabs belong to whole paragraphs, so the ranges are widened to paragraph bounds, and a bare
    // caret stands for its paragraph.
    const std::vector<TeRange> ranges = te_selection_ranges(d, range, true, false);
    TabChange change{tabs, masks, count};
    const bool changed = te_apply_to_runs(d, true, ranges, changeTabs, &change);
    te_finish_format_change(d, ranges, changed, drawMode);
}

void te_set_tabs(TeDocument* d, const TeRange* range, const TeTab* tab, int drawMode)
{
    te_set_tabs_list(d, range, tab, nullptr, 1, drawMode);
}

// Collects the tabs of all paragraphs in the range, one for each position. A mask of -1 means that
// all paragraphs having tabs share that tab, and 0 that some do not. Paragraphs without tabs are
// left out: if two of three have tabs, a tab found in both gets -1 and one found in a single
// paragraph gets 0.
void te_get_tabs(TeDocument* d, const TeRange* range, TeMemHandle tabsOut, TeMemHandle masksOut, std::int32_t* left)
{
    te_reset_memory(tabsOut, sizeof(TeTab), 4);
    if (masksOut) {
        te_reset_memory(masksOut, 4, 4);
    }
    const std::vector<TeRange> ranges = te_selection_ranges(d, range, true, false);
    std::vector<TeTab> found;
    std::vector<std::int32_t> occurrences;
    std::int32_t paragraphsWithTabs = 0;
    for (const TeRange& p : paragraphsOf(d, ranges)) {
        const TeParaFormat* format = te_para_format_at(d, p.start);
        const std::int32_t count = tabCountOf(format);
        paragraphsWithTabs += count > 0 ? 1 : 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const TeTab& tab = format->tabs[i];
            // The first tab seen at a position is the one returned. A different tab at the same
            // position is not counted, so the number of occurrences falls short and the mask
            // becomes 0.
            const auto known = std::find_if(found.begin(), found.end(), [&](const TeTab& t) { return t.position == tab.position; });
            if (known == found.end()) {
                found.push_back(tab);
                occurrences.push_back(1);
            } else if (sameTab(*known, tab)) {
                ++occurrences[static_cast<std::size_t>(known - found.begin())];
            }
        }
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        *static_cast<TeTab*>(te_append_records(tabsOut, 1, false)) = found[i];
        if (masksOut) {
            *static_cast<std::int32_t*>(te_append_records(masksOut, 1, false)) = occurrences[i] >= paragraphsWithTabs ? -1 : 0;
        }
    }
    // Removes whatever locks the appends have left, so the caller gets its handles back unlocked.
    te_unlock_completely(tabsOut);
    if (masksOut) {
        te_unlock_completely(masksOut);
    }
    if (left) {
        TeRect page{};
        // Tab positions count from this left edge: the page's own, moved by the header value
        // unless that is negative.
        te_page_rect_at(d, ranges.empty() ? 0 : ranges.front().start, -2, &page);
        *left = page.left + (d->headerValue >= 0 ? d->headerValue : 0);
    }
}
