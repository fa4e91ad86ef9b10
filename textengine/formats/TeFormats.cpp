// Adding, finding and counting formats and fonts; masks over format records.
#include "TeFormats.h"

#include "MulDiv.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Keeps a document's character formats, paragraph formats and fonts as lists of distinct records
// that the rest of the engine names by index. Adding a format first brings it into a standard
// form, then searches for an equal record, and only if none is found appends it and tells its
// notice hook. Use counts are raised and lowered apart from adding, and a format with small
// capitals passes each use on to a scaled related format. The mask functions work on the same
// records as raw bytes: a Segment is a byte range split into units of one field's width, and a
// nonzero unit in a mask marks a field that counts.
struct Segment {
    std::size_t begin;
    std::size_t end;
    std::size_t unit;
};

// The ranges follow the record's layout and join without gaps. A field added to the record must
// match the unit of the range it falls in; a four-byte field in a two-byte range would be judged
// in halves, and a mask could then count only one of them.
constexpr Segment kCharSegments[] = {
    {0, offsetof(TeCharFormat, flags), 2},
    {offsetof(TeCharFormat, flags), offsetof(TeCharFormat, hooks), 4},
    {offsetof(TeCharFormat, hooks), offsetof(TeCharFormat, listFlags), sizeof(TeHookProc)},
    {offsetof(TeCharFormat, listFlags), sizeof(TeCharFormat), 4},
};

constexpr Segment kParaSegments[] = {
    {0, offsetof(TeParaFormat, tabs), 2},
    {offsetof(TeParaFormat, tabs), offsetof(TeParaFormat, hooks), 4},
    {offsetof(TeParaFormat, hooks), offsetof(TeParaFormat, listFlags), sizeof(TeHookProc)},
    {offsetof(TeParaFormat, listFlags), sizeof(TeParaFormat), 4},
};

// The ranges begin at the flags because the two names before them are compared as text by
// mergeFontNames.
constexpr Segment kFontSegments[] = {
    {offsetof(TeFontEntry, flags), offsetof(TeFontEntry, encoding), 2},
    {offsetof(TeFontEntry, encoding), sizeof(TeFontEntry), 4},
};

// Mode 0 narrows a mask: a counted unit is cleared where the records differ, so 12 against 14
// turns FFFF into 0000. Mode 1 widens it: units that are equal become FF, and unequal ones are
// left as they were.
void mergeUnits(const unsigned char* a, const unsigned char* b, unsigned char* mask, const Segment& s, int mode)
{
    for (std::size_t at = s.begin; at + s.unit <= s.end; at += s.unit) {
        const bool equal = std::memcmp(a + at, b + at, s.unit) == 0;
        const bool counted = !te_words_zero(mask + at, static_cast<std::int32_t>(s.unit));
        if (mode == 0 && counted && !equal) {
            std::memset(mask + at, 0, s.unit);
        } else if (mode == 1 && equal) {
            std::memset(mask + at, 0xFF, s.unit);
        }
    }
}

// Names are compared as text, so bytes left over behind a name do not matter and a terminated name
// can equal a length-prefixed one. Each name field of 64 bytes is marked or cleared as a whole.
void mergeFontNames(const TeFontEntry* a, const TeFontEntry* b, TeFontEntry* mask, int mode)
{
    const bool nameEqual = te_font_names_equal(a->name, a->flags & kTeFontNameTerminated, b->name,
                                               b->flags & kTeFontNameTerminated);
    const bool altEqual = te_font_names_equal(a->altName, a->flags & kTeFontAltTerminated, b->altName,
                                              b->flags & kTeFontAltTerminated);
    for (auto [field, equal] : {std::pair{mask->name, nameEqual}, std::pair{mask->altName, altEqual}}) {
        if (mode == 0 && !equal) {
            std::memset(field, 0, 64);
        } else if (mode == 1 && equal) {
            std::memset(field, 0xFF, 64);
        }
    }
}

template <class T>
T* recordAt(TeMemHandle list, std::int32_t index)
{
    // An index out of range yields record 0 instead of null, so a caller cannot detect a bad index
    // from the result.
    if (index < 0 || index >= te_record_count(list)) {
        index = 0;
    }
    return static_cast<T*>(te_record_pointer(list, index, false));
}

// Compares the leading compareBytes as raw memory and returns the first match, or -1. Two formats
// that mean the same but differ in one of those bytes count as different, which is why formats are
// put into standard form before the search.
template <class T>
std::int32_t findEqual(TeMemHandle list, const T& format, std::size_t compareBytes)
{
    const std::int32_t count = te_record_count(list);
    const auto* records = static_cast<const T*>(te_record_pointer(list, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::memcmp(&records[i], &format, compareBytes) == 0) {
            return i;
        }
    }
    return -1;
}

template <class T>
std::int32_t appendRecord(TeMemHandle list, const T& format)
{
    *static_cast<T*>(te_append_records(list, 1, false)) = format;
    te_unlock_memory(list);
    return te_record_count(list) - 1;
}

// A format without hooks takes the defaults; a plain format keeps its named style's key negated.
template <class Format, class Hooks>
void prepareForList(Format& format, const Hooks& defaults)
{
    // Only a wholly empty hook set is replaced; a format with even one hook set keeps its set as
    // it is.
    if (te_words_zero(&format.hooks, sizeof(format.hooks))) {
        format.hooks = defaults;
    }
    // A plain format made from style 7 stores -7, so te_find_named_style with key 7 finds the
    // definition and not the formats derived from it.
    if (format.namedStyleKey > 0 && !(format.listFlags & kTeListNamedStyle)) {
        format.namedStyleKey = -format.namedStyleKey;
    }
}

// The index of an equal format, or of the format appended with its first use count and told
// through its notice hook; only the kept list flags stay. The notice may add formats, which
// moves the list: the record is looked up again after it.
template <class Format>
std::int32_t addOrFind(TeDocument* d, TeDocument* source, int verb, TeMemHandle list, Format format,
                       std::size_t compareBytes)
{
    const std::int32_t found = findEqual(list, format, compareBytes);
    // A format found here keeps its use count and its notice hook is not called. Callers that
    // start using the index add the use themselves.
    if (found >= 0) {
        return found;
    }
    // A named style holds one use of its own, so clean-up does not drop it while no text uses it.
    // A plain format starts unused.
    format.useCount = (format.listFlags & kTeListNamedStyle) ? 1 : 0;
    const std::int32_t index = appendRecord(list, format);
    Format* stored = static_cast<Format*>(te_record_pointer(list, index, false));
    if (stored->hooks.formatNotice) {
        stored->hooks.formatNotice(source, d, verb, list, stored);
    }
    stored = static_cast<Format*>(te_record_pointer(list, index, false));
    // The other list flags are cleared only after the notice, so the hook still sees the flags the
    // format was added with.
    stored->listFlags &= kTeListKeptBits;
    return index;
}

std::int32_t relatedPercent(const TeCharFormat& format)
{
    // A small capitals style of -1 stands for the usual 75 percent; other values are the
    // percentage itself.
    return format.styles[kTeStyleSmallCaps] == -1 ? 75 : format.styles[kTeStyleSmallCaps];
}

// Adds the format that small capitals are drawn with: the same format at a reduced size, with its
// own counts and style key cleared. A size of 12 at -1 gives 12 * 75 / 100 = 9, and a size of 0 is
// taken as the default size first.
std::int32_t makeRelated(TeDocument* d, TeDocument* source, int verb, const TeCharFormat& format)
{
    TeCharFormat related = format;
    // Clearing small capitals also ends the recursion: te_add_char_format, called below, would
    // otherwise ask for a related format of this one, and so on.
    related.styles[kTeStyleAllCaps] = related.styles[kTeStyleLowerCase] = related.styles[kTeStyleSmallCaps] = 0;
    related.flags = 0;
    related.namedStyleKey = 0;
    related.useCount = 0;
    related.listFlags = 0;
    related.relatedIndex = 0;
    const std::int32_t size = format.metrics[kTeMetricPointSize] ? format.metrics[kTeMetricPointSize] : kTeDefaultPointSize;
    related.metrics[kTeMetricPointSize] = MulDiv(size, relatedPercent(format), 100);
    return te_add_char_format(d, source, verb, &related);
}

// Counts never go below zero: clean-up drops a format at zero, and a negative count would keep it for good.
void dropUse(std::int32_t& useCount)
{
    if (useCount > 0) {
        --useCount;
    }
}

void normaliseIndents(TeParaFormat& format)
{
    format.leftIndent = std::max(format.leftIndent, 0);
    format.rightIndent = std::max(format.rightIndent, 0);
    // The first line may hang out to the left but not past the margin: a left indent of 20 with a
    // first indent of -30 gives -20.
    if (format.leftIndent + format.firstIndent < 0) {
        format.firstIndent = -format.leftIndent;
    }
}

} // namespace

// A name field comes in two forms: a zero-terminated string, or a length byte followed by the
// characters, as 5 and then "Arial". Both reads stay within the 64 bytes, even with no terminator
// or with a length byte above 63.
std::string te_font_name_text(const unsigned char* field, bool terminated)
{
    if (terminated) {
        return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 64));
    }
    const std::size_t length = std::min<std::size_t>(field[0], 63);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// Writes the length-prefixed form, cut to 63 characters. The font's flags are not touched, so the
// terminated flag for this field must be clear for the name to be read back properly.
void te_store_font_name(unsigned char* field, const char* name)
{
    const std::size_t length = std::min<std::size_t>(std::strlen(name), 63);
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, name, length);
}

bool te_font_names_equal(const unsigned char* a, bool aTerminated, const unsigned char* b, bool bTerminated)
{
    return te_font_name_text(a, aTerminated) == te_font_name_text(b, bTerminated);
}

// The pointer leads into the list itself and holds only until a format is added, which can move
// the list. Code that adds formats looks the record up again by index.
TeCharFormat* te_char_format_record(TeDocument* d, std::int32_t index)
{
    return recordAt<TeCharFormat>(d->charFormats, index);
}

TeParaFormat* te_para_format_record(TeDocument* d, std::int32_t index)
{
    return recordAt<TeParaFormat>(d->paraFormats, index);
}

TeFontEntry* te_font_record(TeDocument* d, std::int32_t index)
{
    return recordAt<TeFontEntry>(d->fonts, index < 0 ? 0 : index);
}

void te_refresh_char_metrics(TeDocument* d, TeCharFormat* format)
{
    if (format->hooks.formatSetup) {
        // The hook works on a copy of the font entry, so whatever it changes there does not reach
        // the document's font list.
        TeFontEntry font = *te_font_record(d, format->fontIndex);
        format->hooks.formatSetup(d, format, &font);
    }
}

std::int32_t te_related_format_index(TeDocument* d, TeDocument* source, int verb, const TeCharFormat* format)
{
    // 0 is returned when there are no small capitals, but it is also a valid index. Whether a
    // related format exists must be judged by the style, not by the index.
    return format->styles[kTeStyleSmallCaps] ? makeRelated(d, source, verb, *format) : 0;
}

// Call it after the format has changed, with the related index it had before, or -1 if it had
// none. A format with 3 uses that moves from related format 5 to 8 takes 3 uses from record 5 and
// gives 3 to record 8.
void te_move_related_uses(TeDocument* d, std::int32_t index, std::int32_t oldRelated)
{
    const TeCharFormat* format = te_char_format_record(d, index);
    const std::int32_t newRelated = format->styles[kTeStyleSmallCaps] ? format->relatedIndex : -1;
    if (newRelated == oldRelated) {
        return;
    }
    // The related format counts one use for each use of the format that refers to it.
    const std::int32_t uses = format->useCount;
    for (std::int32_t i = 0; i < uses; ++i) {
        if (oldRelated >= 0) {
            dropUse(te_char_format_record(d, oldRelated)->useCount);
        }
        if (newRelated >= 0) {
            ++te_char_format_record(d, newRelated)->useCount;
        }
    }
}

std::int32_t te_add_char_format(TeDocument* d, TeDocument* source, int verb, const TeCharFormat* given)
{
    // Working on a copy lets a caller pass a record of the list itself, which may move when the
    // related format is added below.
    TeCharFormat format = *given;
    prepareForList(format, d->globals->defaultCharFormat.hooks);
    te_refresh_char_metrics(d, &format);
    const bool definition = (format.listFlags & kTeListNamedStyle) != 0;
    // The related index means something only with small capitals, and then it must be the format
    // scaled from this one: an index carried over from another format would defeat the search.
    format.relatedIndex = te_related_format_index(d, source, verb, &format);
    // A named style counts one use of its related format for itself.
    if (format.styles[kTeStyleSmallCaps] && definition && findEqual(d->charFormats, format, kTeCharCompareBytes) < 0) {
        te_retain_char_format(d, format.relatedIndex);
    }
    return addOrFind(d, source, verb, d->charFormats, format, kTeCharCompareBytes);
}

std::int32_t te_add_para_format(TeDocument* d, TeDocument* source, int verb, const TeParaFormat* given)
{
    TeParaFormat format = *given;
    prepareForList(format, d->globals->defaultParaFormat.hooks);
    // Normalised before the search too, so that a corrected format finds its stored twin.
    normaliseIndents(format);
    return addOrFind(d, source, verb, d->paraFormats, format, kTeParaCompareBytes);
}

// Returns the index of the entry with the same two names, or of a new one. When an entry is found
// its other fields stay as stored and those of the given font are ignored.
std::int32_t te_add_font(TeDocument* d, const TeFontEntry* given)
{
    TeFontEntry font = *given;
    // The hook runs before the names are read, so the search uses the names it leaves behind.
    if (d->hooks.fontSetup) {
        d->hooks.fontSetup(d, &font);
    }
    const std::string name = te_font_name_text(font.name, font.flags & kTeFontNameTerminated);
    const std::string alternate = te_font_name_text(font.altName, font.flags & kTeFontAltTerminated);
    if (name.empty() && alternate.empty()) {
        // A font with neither name is not stored; 0xFFFF is the answer instead of an index, and
        // callers have to test for it.
        return 0xFFFF;
    }
    const std::int32_t count = te_record_count(d->fonts);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeFontEntry* entry = te_font_record(d, i);
        if (te_font_name_text(entry->name, entry->flags & kTeFontNameTerminated) == name &&
            te_font_name_text(entry->altName, entry->flags & kTeFontAltTerminated) == alternate) {
            return i;
        }
    }
    return appendRecord(d->fonts, font);
}

// A positive key finds a style's definition; a negated key finds the first plain format that came
// from that style. Key 0 means no style and is refused at once, as it would match plain formats
// without one. The index is written only on success and may be null.
TeCharFormat* te_find_named_style(TeDocument* d, std::int32_t key, std::int32_t* index)
{
    if (key == 0) {
        return nullptr;
    }
    const std::int32_t count = te_record_count(d->charFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        TeCharFormat* format = te_char_format_record(d, i);
        if (format->namedStyleKey == key) {
            if (index) {
                *index = i;
            }
            return format;
        }
    }
    return nullptr;
}

// One use of a format with small capitals is also one use of its related format. Retain and
// release must see the same related index, so when it changes in between, te_move_related_uses has
// to carry the counts over.
void te_retain_char_format(TeDocument* d, std::int32_t index)
{
    TeCharFormat* format = te_char_format_record(d, index);
    ++format->useCount;
    // Index 0 is a related format like any other once the default format has been dropped.
    if (format->styles[kTeStyleSmallCaps]) {
        ++te_char_format_record(d, format->relatedIndex)->useCount;
    }
}

void te_release_char_format(TeDocument* d, std::int32_t index)
{
    TeCharFormat* format = te_char_format_record(d, index);
    // The record stays in its list even at zero uses, so the other formats keep their indices.
    dropUse(format->useCount);
    if (format->styles[kTeStyleSmallCaps]) {
        dropUse(te_char_format_record(d, format->relatedIndex)->useCount);
    }
}

void te_retain_para_format(TeDocument* d, std::int32_t index)
{
    ++te_para_format_record(d, index)->useCount;
}

void te_release_para_format(TeDocument* d, std::int32_t index)
{
    dropUse(te_para_format_record(d, index)->useCount);
}

// The kind selects the layout, so all three pointers must be records of that kind; a kind that is
// neither character nor paragraph is taken as a font. Starting from a mask of FF and merging one
// format after another against the same values in mode 0 leaves counted just the fields in which
// they all agree.
void te_merge_mask(const void* record, const void* other, void* mask, int kind, int mode)
{
    const auto* a = static_cast<const unsigned char*>(record);
    const auto* b = static_cast<const unsigned char*>(other);
    auto* m = static_cast<unsigned char*>(mask);
    if (kind == kTeMaskChar) {
        for (const Segment& s : kCharSegments) {
            mergeUnits(a, b, m, s, mode);
        }
    } else if (kind == kTeMaskPara) {
        for (const Segment& s : kParaSegments) {
            mergeUnits(a, b, m, s, mode);
        }
    } else {
        mergeFontNames(static_cast<const TeFontEntry*>(record), static_cast<const TeFontEntry*>(other),
                       static_cast<TeFontEntry*>(mask), mode);
        for (const Segment& s : kFontSegments) {
            mergeUnits(a, b, m, s, mode);
        }
    }
}

// Copies the fields the mask counts from source to destination, two bytes at a time, and reports
// whether a byte really changed, so a caller can skip further work when the values were already
// there.
bool te_apply_masked(void* destination, const void* source, const void* mask, std::int32_t byteCount)
{
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    const auto* m = static_cast<const unsigned char*>(mask);
    bool changed = false;
    auto applyPair = [&](std::int32_t at) {
        // Either mask byte being nonzero counts the whole pair. Wider fields are copied as several
        // pairs, which works because te_merge_mask sets and clears their mask as a unit.
        if ((m[at] | m[at + 1]) && std::memcmp(to + at, from + at, 2) != 0) {
            std::memcpy(to + at, from + at, 2);
            changed = true;
        }
    };
    // A mask counts a field or two of a format of hundreds of bytes: eight bytes it leaves alone
    // are passed over at once.
    std::int32_t at = 0;
    for (; at + 8 <= byteCount; at += 8) {
        std::uint64_t eight = 0;
        // The copy into an integer reads eight mask bytes without requiring them to be aligned.
        std::memcpy(&eight, m + at, sizeof eight);
        if (eight != 0) {
            for (std::int32_t pair = at; pair < at + 8; pair += 2) {
                applyPair(pair);
            }
        }
    }
    // Handles what is left after the blocks of eight: with 20 bytes the first loop covers 0 to 15
    // and this one the pairs at 16 and 18.
    for (; at + 2 <= byteCount; at += 2) {
        applyPair(at);
    }
    return changed;
}

// The comparison runs on a copy, so the caller's mask is not altered. A mask that counts nothing
// matches any format.
bool te_char_format_matches(const TeCharFormat* format, const TeCharFormat* values, const TeCharFormat* mask)
{
    // Merging clears the counted fields that differ: a match leaves the mask as it was.
    TeCharFormat probe = *mask;
    te_merge_mask(format, values, &probe, kTeMaskChar, 0);
    return std::memcmp(&probe, mask, sizeof(TeCharFormat)) == 0;
}

// A byte of 0 gives a mask that counts no field and 0xFF one that counts them all, including the
// hooks and the use count.
void te_fill_char_mask(TeCharFormat* mask, unsigned char byte)
{
    std::memset(static_cast<void*>(mask), byte, sizeof(TeCharFormat));
}

void te_fill_para_mask(TeParaFormat* mask, unsigned char byte)
{
    std::memset(static_cast<void*>(mask), byte, sizeof(TeParaFormat));
}
