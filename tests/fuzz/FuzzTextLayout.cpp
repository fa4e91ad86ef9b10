// Fuzzes the engine's line building and printing over any text a document can hold, read from a file or pasted.
#include "DeviceContext.h"
#include "DoubleByteFont.h"
#include "FuzzSeeds.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeRuns.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QGuiApplication app(*argc, *argv);  // fonts are the Qt application's
    return 0;
}

namespace {

// The first bytes of an input set the page and the formats; the rest is the text.
struct Setup {
    std::uint8_t width;      // column width in units of 4
    std::uint8_t height;     // page height in units of 4
    std::uint8_t layout;     // bit 0 pages repeat, bit 1 keep the last container, bit 2 two columns
    std::uint8_t attributes; // bit 0 no wrap, bit 1 line feeds inside paragraphs, bit 2 hidden text hidden
    std::uint8_t alignment;
    std::uint8_t charSet;    // 0 single bytes, else one of the double-byte sets
    std::uint8_t styled;     // where a bold, hidden run begins, in 1/256 of the text
};
constexpr std::size_t kSetupBytes = sizeof(Setup);
const std::int32_t kCharSets[] = {0, 128, 129, 134, 136};

struct Engine {
    TeMemPool pool{};
    TeGlobals globals{};
    std::unique_ptr<gdi::DeviceContext> paper = gdi::DeviceContext::CreateMemory();

    Engine()
    {
        te_init_memory_pool(&pool, 0);
        te_init_globals(&globals, &pool);
        paper->SelectBitmap(gdi::Bitmap::Create(64, 64));
    }
};

Engine& engine()
{
    static Engine e;
    return e;
}

TeRectSet pageArea(const Setup& s)
{
    const std::int32_t width = 4 * s.width;
    const std::int32_t height = 4 * s.height;
    const TeRect first{0, 0, height, width};
    TeRectSet area = te_new_rect_set(&engine().pool, &first);
    if (s.layout & 4) {
        const TeRect second{0, width + 10, height, 2 * width + 10};
        te_add_rect_to_set(area, &second);
    }
    return area;
}

void putText(TeDocument* d, const std::string& text)
{
    auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    te_set_record_count(chunk->text, static_cast<std::int32_t>(text.size()));
    std::memcpy(te_record_pointer(chunk->text, 0, false), text.data(), text.size());
    chunk->end = static_cast<std::int32_t>(text.size());
    d->textLength = chunk->end;
    for (TeMemHandle runs : {d->charRuns, d->paraRuns}) {
        static_cast<TeFormatRun*>(te_record_pointer(runs, 0, false))[1].offset = d->textLength + 2;
    }
    while (te_balance_chunks(d)) {
    }
}

void style(TeDocument* d, const Setup& s)
{
    if (d->textLength == 0) {
        return;
    }
    const TeRange range{d->textLength * s.styled / 256, d->textLength};
    TeCharFormat format{};
    TeCharFormat mask{};
    format.styles[kTeStyleBold] = 1;
    format.styles[kTeStyleHidden] = (s.styled & 1) ? 1 : 0;
    mask.styles[kTeStyleBold] = -1;
    mask.styles[kTeStyleHidden] = -1;
    te_set_char_format(d, &range, &format, &mask, 0);
    const std::int32_t charSet = kCharSets[s.charSet % std::size(kCharSets)];
    if (charSet != 0) {
        testsupport::UseDoubleByteFont(d, TeRange{0, d->textLength}, charSet);
    }
    TeParaFormat para{};
    TeParaFormat paraMask{};
    para.alignment = static_cast<std::int16_t>(s.alignment % 6);
    para.flags = static_cast<std::int16_t>(s.alignment & 0x10 ? 1 : 0);
    paraMask.alignment = -1;
    paraMask.flags = -1;
    const TeRange all{0, d->textLength};
    te_set_para_format(d, &all, &para, &paraMask, 0);
}

// Marks in order, inside their chunk, and the terminator at the chunk's end. A chunk's last line is
// closed there, or runs on into the next chunk (the last chunk's always closes).
void checkMarks(TeDocument* d)
{
    const std::int32_t chunks = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < chunks; ++i) {
        const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        const std::int32_t length = chunk->end - chunk->begin;
        const std::int32_t count = te_record_count(chunk->lineMarks);
        const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
        std::int32_t k = 0;
        for (; k < count && marks[k].flags != kTeMarkTerminator; ++k) {
            if (marks[k].offset > length || (k > 0 && marks[k].offset < marks[k - 1].offset)) {
                __builtin_trap();
            }
        }
        const bool hidden = (chunk->layoutFlags & kTeChunkAllHidden) != 0;
        const bool runsOn = k > 0 && (marks[k - 1].flags & kTeMarkContinues) && i + 1 < chunks;
        if (k == count || marks[k].offset != length ||
            (k > 0 && !hidden && !runsOn && !(marks[k - 1].flags & kTeMarkLineLast))) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kSetupBytes) {
        return 0;
    }
    Setup s{};
    std::memcpy(&s, data, kSetupBytes);
    const std::string text(reinterpret_cast<const char*>(data) + kSetupBytes, size - kSetupBytes);
    Engine& e = engine();
    const std::uint32_t attributes = ((s.attributes & 1) ? kTeAttrNoWrap : 0) |
                                     ((s.attributes & 2) ? kTeAttrLineFeedInParagraph : 0) |
                                     ((s.attributes & 4) ? kTeAttrHideHidden : 0);
    const TeMemHandle handle = te_new_document(&e.globals, kTeDeviceDefault, kTeNullHandle, kTeNullHandle,
                                               kTeNullHandle, attributes);
    TeDocument* d = te_lock_document(handle);
    TeRectSet area = pageArea(s);
    te_set_areas(handle, area, area, kTeNullHandle);
    te_dispose_rect_set(area);
    TeLayoutInfo layout = d->layout;
    layout.flags = ((s.layout & 1) ? 1u : 0u) | ((s.layout & 2) ? 4u : 0u);
    layout.widows = static_cast<std::int16_t>(s.layout >> 4 & 3);
    layout.orphans = static_cast<std::int16_t>(s.layout >> 6);
    te_set_layout_info(handle, &layout, true, 0);
    putText(d, text);
    style(d, s);
    te_mark_chunks_changed(d, 0, -1);
    te_compute_lines_through(d, -1);
    checkMarks(d);
    // Every page printed in turn ends, and each takes at least one line.
    TeDrawTarget printer{};
    te_init_draw_target(&e.globals, nullptr, e.paper.get(), &printer);
    const TeRect destination{0, 0, 4 * s.height, 4 * s.width};
    std::int32_t first = 0;
    for (std::int32_t pages = 0; pages <= d->textLength; ++pages) {
        const std::int32_t next = te_draw_page_to(d, &printer, first, &destination, 1);
        if (next == 0) {
            break;
        }
        if (next <= first) {
            __builtin_trap();
        }
        first = next;
    }
    te_dispose_draw_target(&e.globals, &printer);
    te_unlock_document(handle);
    te_dispose_document(handle);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    auto add = [&](const char* name, Setup s, const std::string& text) {
        std::string bytes(kSetupBytes, '\0');
        std::memcpy(bytes.data(), &s, kSetupBytes);
        seeds.Add(name, bytes + text);
    };
    const std::string script = "INT. KITCHEN - NIGHT\rShe opens the door.\tSlowly.\rJOHN\r(quietly)\rNot again.\n"
                               "A line\x0Cpage\x0E" "container \x1Fhy\x1Fphen";
    add("column", Setup{50, 100, 0, 0, 0, 0, 128}, script);
    add("pages", Setup{40, 20, 1 | 2 | 0x30, 2, 3, 0, 64}, script);
    add("two columns", Setup{30, 30, 1 | 4 | 0x40, 4, 1, 0, 100}, script);
    add("narrow", Setup{1, 200, 0, 0, 2, 0, 200}, script);
    add("double bytes", Setup{30, 50, 1, 0, 0, 1, 20}, "\x82\xA0\x82\xA2 \x81\x75\x81\x76 \x83\x41\x83\x43\x88\x9F");
    add("no wrap", Setup{20, 50, 0, 1, 0, 0, 0}, std::string(3000, 'x') + "\r" + std::string(3000, ' '));
    // A line that runs on from one chunk into the next.
    add("no wrap across chunks", Setup{20, 50, 0, 1, 0, 0, 0}, std::string(2058, 'x') + std::string(2409, ' '));
}
