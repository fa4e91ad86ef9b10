// Fuzzes the engine's editing core, selection and scrolling with any sequence of edits, keys, clicks and scrolls on a window.
#include "BackBufferWindow.h"
#include "FuzzSeeds.h"
#include "TeChunks.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeEmbeds.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRuns.h"
#include "TeScrolling.h"
#include "TeSelection.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Runs each input as a small program of editing steps on a fresh document and traps as soon as the
// document's internal structure stops being consistent. The entry function builds the document
// from the attribute byte and the trailing text, then passes the four-byte steps one at a time to
// the dispatcher, with a structure check before the first step and after each one. Offsets in the
// steps are shares of the current text length, so they stay meaningful while the text grows and
// shrinks. Pool, globals and window are built once and shared by the inputs, and the Qt
// application must exist before them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);  // fonts are the Qt application's
    return 0;
}

namespace {

// An input: a byte of document attributes, a byte of step count, that many steps of four bytes,
// then the starting text.
enum Op : std::uint8_t {
    kType,
    kKey,
    kInsert,
    kDelete,
    kSelect,
    kExtend,
    kClick,
    kScrollUnits,
    kScrollDistance,
    kShowOffset,
    kStyle,
    kHilite,
    kBarValues,
    kFlush,
    kEmbed,
    // Must stay last, since perform takes the op byte modulo this value. With 15 operations a byte
    // of 17 means kInsert. Adding or reordering operations changes what existing inputs do.
    kOpCount,
};

// Four single bytes without padding, so the entry function can copy a step straight out of the
// input. What a, b and c mean depends on the operation.
struct Step {
    std::uint8_t op;
    std::uint8_t a;
    std::uint8_t b;
    std::uint8_t c;
};

struct Engine {
    TeMemPool pool{};
    TeGlobals globals{};
    testsupport::BackBufferWindow window{160, 80};

    Engine()
    {
        // The pool comes first because the globals are initialised with it.
        te_init_memory_pool(&pool, 0);
        te_init_globals(&globals, &pool);
        globals.largestChunk = 64;  // many chunks from little text
    }
};

Engine& engine()
{
    // Built on the first call, which comes after LLVMFuzzerInitialize has made the application,
    // and kept until the process ends.
    static Engine e;
    return e;
}

// Maps 0 to the start of the text and 255 to its end, rounding down: 128 in 75 characters gives
// 37. The product is taken in 64 bits because 255 times a long text would overflow 32.
std::int32_t offsetOf(TeDocument* d, std::uint8_t share)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(d->textLength) * share / 255);
}

void check(bool holds)
{
    // A trap, unlike an assert, also stops builds that define NDEBUG.
    if (!holds) {
        __builtin_trap();
    }
}

// Chunks cover the text in order, runs lie in it in order, selection ends inside it.
void checkDocument(TeDocument* d)
{
    const std::int32_t chunks = te_record_count(d->chunks);
    // An empty document still has one chunk, of length zero.
    check(chunks >= 1);
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < chunks; ++i) {
        const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        // Each chunk must begin where the one before ended, so neither gaps nor overlaps pass.
        // Empty chunks do.
        check(chunk->begin == at && chunk->end >= chunk->begin);
        check(te_record_count(chunk->text) == chunk->end - chunk->begin);
        at = chunk->end;
    }
    check(at == d->textLength);
    for (TeMemHandle list : {d->charRuns, d->paraRuns}) {
        const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(list, 0, false));
        const std::int32_t count = te_record_count(list);
        // Both lists start with a run at 0 and close with one at two past the text length, so an
        // empty document has runs at 0 and 2.
        check(count >= 2 && runs[0].offset == 0 && runs[count - 1].offset == d->textLength + 2);
        // The first and the closing run were checked above. Those between must rise strictly,
        // which rules out two runs at one offset, but one may sit exactly at the end of the text.
        for (std::int32_t i = 1; i + 1 < count; ++i) {
            check(runs[i].offset > runs[i - 1].offset && runs[i].offset <= d->textLength);
        }
    }
    for (std::int32_t i = 0; i < te_selection_end_count(d); ++i) {
        const std::int32_t offset = te_selection_end(d, i)->offset;
        check(offset >= 0 && offset <= d->textLength);
    }
}

// Accepts any four bytes, as modulo, masks and shares bring the operands into range. The caller
// keeps the document locked, so d stays usable for reading the current length while the engine is
// called through the handle.
void perform(TeDocument* d, const Step& s)
{
    const TeMemHandle h = d->self;
    // The top bit of c is the draw mode for most operations, which leaves the lower seven for
    // their own use.
    const int drawMode = (s.c & 0x80) ? 1 : 0;
    const int modifiers = s.c & 0x7F;
    switch (s.op % kOpCount) {
    case kType: {
        // One to four copies of the same byte: a of 3 and b of 'a' give "aaaa".
        const std::string bytes(static_cast<std::size_t>(s.a % 4 + 1), static_cast<char>(s.b));
        te_insert_text(h, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1, s.c & 1, s.c & 0x0201, drawMode);
        break;
    }
    case kKey: {
        // Control codes go through the same call as typed text, one byte at a time; 8 and 127 are
        // ASCII backspace and delete.
        const std::uint16_t keys[] = {8, 127, 28, 29, 30, 31};
        const char key = static_cast<char>(keys[s.a % 6]);
        // Bits 0 and 1 of b become 0x0001 and 0x0200, so b of 3 passes 0x0201.
        te_insert_text(h, &key, 1, -1, kTeInsertTyping, (s.b & 1) | (s.b & 2 ? 0x0200 : 0), drawMode);
        break;
    }
    case kInsert: {
        const char* pieces[] = {"\r", "word ", "\t", "a longer piece of text ", "\r\n", "x"};
        const std::string piece = pieces[s.b % 6];
        te_insert_text(h, piece.data(), static_cast<std::int32_t>(piece.size()), offsetOf(d, s.a), kTeInsertPlain, 0,
                       drawMode);
        break;
    }
    case kDelete: {
        // The ends are chosen independently and not sorted, so empty and reversed ranges are tried
        // too: 200 and 30 in 75 characters give start 58 and end 8.
        const TeRange range{offsetOf(d, s.a), offsetOf(d, s.b)};
        te_delete_text(h, &range, 1, drawMode);
        break;
    }
    case kSelect:
        te_set_selection(h, offsetOf(d, s.a), offsetOf(d, s.b), modifiers, drawMode);
        break;
    case kExtend:
        te_extend_selection(h, static_cast<std::int8_t>(s.a), modifiers, drawMode);
        break;
    case kClick: {
        // The first coordinate runs from -256 to 254 in steps of two, the second from 0 to 255, so
        // points outside the 80 by 160 area are tried as well.
        const TePoint point{static_cast<std::int8_t>(s.a) * 2, s.b};
        // One byte feeds three arguments, which therefore vary together: 0x81 gives 0, 32 and
        // true.
        te_track_mouse(h, &point, s.c % 3, (s.c >> 2) & 0xFF, 0, (s.c & 0x80) != 0);
        break;
    }
    case kScrollUnits:
        // Each amount runs from -4 to 4, and a byte of 4 means no movement.
        te_scroll_by_units(h, static_cast<std::int16_t>(s.a % 9) - 4, static_cast<std::int16_t>(s.b % 9) - 4, drawMode);
        break;
    case kScrollDistance:
        te_scroll_by_distance(h, static_cast<std::int8_t>(s.a), static_cast<std::int8_t>(s.b) * 4, drawMode);
        break;
    case kShowOffset:
        // b supplies two arguments, 0 to 39 and 0 to 31: a value of 8 gives 8 and 1.
        te_scroll_to_offset(h, offsetOf(d, s.a), s.b % 40, s.b / 8, (s.c & 1) != 0, drawMode);
        break;
    case kStyle: {
        const TeRange range{offsetOf(d, s.a), offsetOf(d, s.b)};
        TeCharFormat values{};
        values.styles[kTeStyleBold] = 1;
        values.styles[kTeStyleHidden] = static_cast<std::int16_t>(s.c & 1);
        // The size is a whole number from 8 to 39 in the upper 16 bits; c of 0x81 gives 9.
        values.metrics[kTeMetricPointSize] = (8 + (s.c & 0x1F)) << 16;
        TeCharFormat mask{};
        mask.styles[kTeStyleBold] = -1;
        mask.styles[kTeStyleHidden] = -1;
        mask.metrics[kTeMetricPointSize] = -1;
        // Bytes that land on the same offset, such as 11 and 12 in 75 characters, pass no range at
        // all, which covers that form of the call.
        te_set_char_format(d, range.start == range.end ? nullptr : &range, &values, &mask, drawMode);
        break;
    }
    case kHilite:
        te_set_hilite_state(h, s.a % 3, s.b % 3, drawMode);
        break;
    case kBarValues: {
        std::int16_t hMax = 0;
        std::int16_t vMax = 0;
        // The maxima depend on the document as it is now, so they are fetched just before scaling:
        // b of 128 with a maximum of 200 asks for 100.
        te_get_scroll_values(h, nullptr, nullptr, &hMax, &vMax);
        te_scroll_to_bar_values(h, static_cast<std::int16_t>(hMax * s.a / 255), static_cast<std::int16_t>(vMax * s.b / 255),
                                (s.c & 1) != 0, drawMode);
        break;
    }
    case kFlush:
        te_flush_typing(h);
        te_idle(h);
        break;
    case kEmbed: {
        // Application data sized here, or a sized rectangle drawn as a frame, with its margins.
        const TeRect size{0, 0, s.c & 0x3F, s.b};
        const bool appData = (s.c & 0x40) != 0;
        const TeMemHandle embed = te_new_embed(&engine().pool, appData ? kTeEmbedAppData : 0,
                                               appData ? static_cast<const void*>("data") : &size, appData ? 4 : 0,
                                               0, 0, 0, false);
        if (appData) {
            // Application data carries no dimensions of its own here, so they are written into the
            // item before it is inserted. A c of 0xCC with b of 30 makes an item 30 wide and 12
            // high.
            auto* item = static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false));
            item->width = s.b;
            item->height = s.c & 0x3F;
        }
        te_insert_embed(h, embed, offsetOf(d, s.a), 0, nullptr, 0, drawMode);
        break;
    }
    default:
        break;
    }
}

// The inverse of the parsing in LLVMFuzzerTestOneInput. The count is a single byte, so at most 255
// steps can be written.
std::string input(std::uint8_t attributes, const std::vector<Step>& steps, const std::string& text)
{
    std::string bytes;
    bytes += static_cast<char>(attributes);
    bytes += static_cast<char>(steps.size());
    for (const Step& s : steps) {
        bytes += static_cast<char>(s.op);
        bytes += static_cast<char>(s.a);
        bytes += static_cast<char>(s.b);
        bytes += static_cast<char>(s.c);
    }
    return bytes + text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t attributes = data[0];
    const std::size_t count = data[1];
    // Refuses a count that the data cannot hold, which keeps the step copies and the text start
    // below inside the input: six steps need 26 bytes.
    if (size < 2 + 4 * count) {
        return 0;
    }
    Engine& e = engine();
    const TeRect area{0, 0, 80, 160};
    TeRectSet shape = te_new_rect_set(&e.pool, &area);
    const std::uint32_t attributeWord = ((attributes & 1) ? kTeAttrNoWrap : 0) |
                                        ((attributes & 2) ? kTeAttrLineFeedInParagraph : 0) |
                                        ((attributes & 4) ? kTeAttrHideHidden : 0) |
                                        ((attributes & 8) ? kTeAttrConvertTyping : 0);
    const TeMemHandle h = te_new_document(&e.globals, reinterpret_cast<std::intptr_t>(&e.window), shape, shape,
                                          kTeNullHandle, attributeWord);
    te_dispose_rect_set(shape);
    if (attributes & 0x10) {
        TeLayoutInfo layout{};
        te_get_layout_info(h, &layout);
        // The current layout is read first so that only this bit changes and the other fields go
        // back as they were.
        layout.flags |= 1;
        te_set_layout_info(h, &layout, true, 0);
    }
    const std::size_t textAt = 2 + 4 * count;
    const std::string text(reinterpret_cast<const char*>(data) + textAt, size - textAt);
    if (!text.empty()) {
        te_insert_text(h, text.data(), static_cast<std::int32_t>(text.size()), 0, kTeInsertPlain, 0, 0);
    }
    te_set_hilite_state(h, 1, 1, 0);
    TeDocument* d = te_lock_document(h);
    // Checked before any step, so a fault in the initial insertion is not blamed on the first
    // edit.
    checkDocument(d);
    for (std::size_t i = 0; i < count; ++i) {
        Step s{};
        std::memcpy(&s, data + 2 + 4 * i, 4);
        perform(d, s);
        checkDocument(d);
    }
    // Lays out and redraws at the end whatever draw modes the steps chose, so inputs that never
    // drew still reach that code.
    te_compute_lines_through(d, -1);
    te_redraw_all(d, 1);
    te_unlock_document(h);
    te_dispose_document(h);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::string script = "INT. KITCHEN - NIGHT\rShe opens the door slowly and listens.\rNothing moves.\r";
    seeds.Add("typing", input(0, {{kSelect, 128, 128, 0}, {kType, 3, 'a', 0x80}, {kKey, 0, 0, 0x80},
                                  {kType, 1, ' ', 0x80}, {kKey, 2, 3, 0x80}, {kKey, 1, 0, 0x80}},
                              script));
    seeds.Add("mouse", input(0, {{kClick, 5, 40, 0x80}, {kClick, 20, 120, 0x81}, {kClick, 20, 120, 0x82},
                                 {kClick, 3, 10, 0x80 | (2 << 2)}, {kClick, 30, 90, 0x81 | (2 << 2)},
                                 {kClick, 30, 90, 0x82 | (2 << 2)}},
                             script));
    // Three copies of the script make 225 characters, to give the 80-high area something to
    // scroll.
    seeds.Add("scrolling", input(0x10, {{kScrollUnits, 4, 3, 0x80}, {kScrollUnits, 4, 2, 0x80}, {kShowOffset, 250, 8, 0x81},
                                        {kBarValues, 0, 128, 0x80}, {kScrollDistance, 0, 10, 0x80}},
                                 script + script + script));
    seeds.Add("styles and deletions", input(4, {{kStyle, 10, 60, 0x81}, {kSelect, 20, 90, 0x80}, {kDelete, 30, 200, 0x80},
                                               {kInsert, 100, 3, 0x80}, {kHilite, 2, 2, 0x80}, {kHilite, 1, 1, 0x80}},
                                            script + script));
    seeds.Add("embedded objects", input(0, {{kEmbed, 40, 30, 0xC0 | 12}, {kEmbed, 200, 10, 0x80 | 20},
                                           {kClick, 10, 20, 0x80}, {kClick, 10, 20, 0x82}, {kKey, 1, 0, 0x80},
                                           {kDelete, 30, 60, 0x80}},
                                        script));
    // Attributes 2 and 8 turn on line feeds within paragraphs and conversion of typing, which the
    // quotes and the "\r\n" piece then meet.
    seeds.Add("quotes and line feeds", input(2 | 8, {{kType, 0, '"', 0x80}, {kType, 2, '\'', 0x80}, {kInsert, 200, 4, 0},
                                                     {kKey, 0, 0, 0x80}, {kKey, 0, 0, 0x80}, {kFlush, 0, 0, 0}},
                                             script));
}
