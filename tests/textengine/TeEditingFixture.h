// Test fixture for the editing core: laid-out documents with formats, selections and a window with a back buffer.
#pragma once

#include "TeLayoutAndFormatFlags.h"
#include "TeLayoutFixture.h"

#include "Caret.h"
#include "DeviceContext.h"
#include "TeDisplayUpdate.h"
#include "TeEditing.h"
#include "TeHilite.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"
#include "WindowHost.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// A host window whose back buffer the documents draw on.
class TeTestWindow : public gdi::WindowHost {
public:
    // The buffer starts white, as the host paints the window before the text draws on it.
    TeTestWindow(int width, int height) : buffer(gdi::Bitmap::Create(width, height))
    {
        const auto dc = gdi::DeviceContext::CreateMemory();
        dc->SelectBitmap(buffer);
        dc->FillRect(gdi::Rect{0, 0, width, height}, gdi::SolidBrush(gdi::Rgb(255, 255, 255)));
    }
    ~TeTestWindow() override { gdi::ForgetCaretWindow(this); }
    gdi::Bitmap BackBuffer() override { return buffer; }
    void BackBufferChanged(const gdi::Rect&) override { ++changes; }
    void CaretChanged() override {}

    // Every pixel, row by row.
    std::vector<gdi::ColorRef> Pixels() const
    {
        std::vector<gdi::ColorRef> out;
        for (int y = 0; y < buffer.Height(); ++y) {
            for (int x = 0; x < buffer.Width(); ++x) {
                out.push_back(buffer.PixelAt(x, y));
            }
        }
        return out;
    }

    gdi::Bitmap buffer;
    int changes = 0;
};

class TeEditingTest : public TeLayoutTest {
public:
    // Offsets of the runs of a list, the sentinel left out.
    static std::vector<std::int32_t> runStarts(TeMemHandle list)
    {
        std::vector<std::int32_t> out;
        for (const auto& [offset, index] : runs(list)) {
            out.push_back(offset);
        }
        out.pop_back();
        return out;
    }

protected:
    // A document of the text in one container of the given size, all laid out.
    TeDocument* editable(const std::string& text, std::int32_t width = 200, std::int32_t height = 2000)
    {
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, height, width}});
        allMarks(d);
        return d;
    }

    // A document drawing on the window: its visible area and page area the window's size.
    TeDocument* onWindow(TeTestWindow& window, const std::string& text, std::uint32_t attributes = 0)
    {
        const TeRect area{0, 0, window.buffer.Height(), window.buffer.Width()};
        TeRectSet shape = te_new_rect_set(&pool, &area);
        const TeMemHandle h = te_new_document(&globals, reinterpret_cast<std::intptr_t>(&window), shape, shape,
                                              kTeNullHandle, attributes);
        te_dispose_rect_set(shape);
        documents.push_back(h);
        TeDocument* d = te_lock_document(h);
        te_unlock_document(h);
        if (!text.empty()) {
            te_insert_text(h, text.data(), static_cast<std::int32_t>(text.size()), 0, kTeInsertPlain, 0, 0);
        }
        te_set_hilite_state(h, 1, 1, 0);
        return d;
    }

    static std::string text(TeDocument* d) { return allChunkText(d); }

    // The document's text cut into chunks at the given offsets (those inside the text), every chunk
    // to be laid out afresh: a chunk boundary where a test wants one, wherever balancing would put it.
    void cutIntoChunks(TeDocument* d, std::vector<std::int32_t> cuts)
    {
        const std::string all = text(d);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::erase_if(cuts, [&](std::int32_t at) { return at <= 0 || at >= static_cast<std::int32_t>(all.size()); });
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(static_cast<std::int32_t>(all.size()));
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            te_dispose_chunk(chunkAt(d, i));
        }
        te_forget_measures(d);
        const auto count = static_cast<std::int32_t>(cuts.size()) - 1;
        te_set_record_count(d->chunks, count);
        for (std::int32_t i = 0; i < count; ++i) {
            const auto from = static_cast<std::size_t>(cuts[static_cast<std::size_t>(i)]);
            const std::size_t length = static_cast<std::size_t>(cuts[static_cast<std::size_t>(i) + 1]) - from;
            const TeMemHandle block =
                te_new_memory_with_id(&pool, 1, static_cast<std::int32_t>(length), 32, d->memoryId);
            std::memcpy(te_record_pointer(block, 0, false), all.data() + from, length);
            TeTextChunk chunk{};
            te_init_chunk(d, static_cast<std::int32_t>(from), block, &chunk, false);
            *chunkAt(d, i) = chunk;
        }
        te_invalidate_selection(d);
        te_mark_chunks_changed(d, 0, -1);
    }

    // Where each chunk after the first begins: the cuts that give the document's chunks again.
    static std::vector<std::int32_t> boundaries(TeDocument* d)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 1; i < te_record_count(d->chunks); ++i) {
            out.push_back(chunkAt(d, i)->begin);
        }
        return out;
    }

    // A fresh document holding the same text in the same chunks, laid out from scratch.
    TeDocument* sameChunks(TeDocument* d, std::int32_t width)
    {
        TeDocument* f = laidOutDocument(text(d), {TeRect{0, 0, 2000, width}});
        cutIntoChunks(f, boundaries(d));
        return f;
    }

    // Each display line as "start top-bottom left-right": chunk boundaries split pieces but not lines.
    // A chunk's first line goes on with the line before only on that line's band. A chunk laid out
    // as all hidden (all of the text is) has no line the engine walks over: it is left out.
    static std::vector<std::string> displayLines(TeDocument* d)
    {
        std::vector<std::string> lines;
        TeRect line{};
        std::int32_t start = -1;
        DocMark previous{};
        auto close = [&] {
            if (start >= 0) {
                lines.push_back(std::to_string(start) + " " + std::to_string(line.top) + "-" + std::to_string(line.bottom) +
                                " " + std::to_string(line.left) + "-" + std::to_string(line.right));
            }
        };
        te_compute_lines_through(d, -1);
        std::vector<DocMark> shown;
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            const TeTextChunk* chunk = chunkAt(d, i);
            const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
            for (std::int32_t k = 0; !(chunk->layoutFlags & kTeChunkAllHidden) && marks[k].flags != kTeMarkTerminator; ++k) {
                shown.push_back(DocMark{chunk->begin + marks[k].offset, marks[k].pieceValue, marks[k].baseline,
                                        marks[k].flags, marks[k].container, marks[k].rect});
            }
        }
        for (const DocMark& m : shown) {
            const bool continued = (previous.flags & kTeMarkContinues) && (previous.flags & kTeMarkLineLast) &&
                                   m.container == previous.container && m.rect.top == previous.rect.top;
            previous = m;
            if ((m.flags & kTeMarkLineFirst) && !continued) {
                close();
                start = m.offset;
                line = m.rect;
            } else {
                line.bottom = std::max(line.bottom, m.rect.bottom);
                line.left = std::min(line.left, m.rect.left);
                line.right = std::max(line.right, m.rect.right);
            }
        }
        close();
        return lines;
    }

    // How many pixels two drawings of the same size differ in.
    static int differing(const std::vector<gdi::ColorRef>& a, const std::vector<gdi::ColorRef>& b)
    {
        int count = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            count += a[i] != b[i] ? 1 : 0;
        }
        return count;
    }

    // The caret's rectangle at an offset, in document coordinates.
    static TeRect caretRect(TeDocument* d, std::int32_t offset)
    {
        TeRect r{};
        te_offset_rect(d->self, offset, false, false, &r);
        return r;
    }

    // Where a click at a point of the document lands: the selection end, and its offset.
    static TeSelectionEnd hitEnd(TeDocument* d, TePoint p)
    {
        TeSelectionEnd end{};
        te_default_hit_test(d, &p, 0, &end);
        return end;
    }
    static std::int32_t hit(TeDocument* d, TePoint p) { return hitEnd(d, p).offset; }

    // The rectangles of the hilite of a selection from one offset to another.
    std::vector<TeRect> hilite(TeDocument* d, std::int32_t from, std::int32_t to)
    {
        te_set_selection(d->self, from, to, 0, 0);
        return currentHilite(d);
    }

    // The rectangles of the hilite of the selection as it stands.
    std::vector<TeRect> currentHilite(TeDocument* d)
    {
        const TeMemHandle shape = te_new_rect_set(&pool, nullptr);
        te_build_hilite(d, shape);
        std::vector<TeRect> rects;
        for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
            rects.push_back(te_rect_set_rect(shape, i));
        }
        te_dispose_rect_set(shape);
        return rects;
    }

    // Rectangles as text, for comparing and for readable failures.
    static std::string rectText(const TeRect& r)
    {
        return "[" + std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
               std::to_string(r.right) + "]";
    }
    static std::string describe(const std::vector<TeRect>& rects)
    {
        std::string out;
        for (const TeRect& r : rects) {
            out += rectText(r) + " ";
        }
        return out;
    }

    static std::vector<std::int32_t> endOffsets(TeDocument* d)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 0; i < te_selection_end_count(d); ++i) {
            out.push_back(te_selection_end(d, i)->offset);
        }
        return out;
    }

    static TeRange selection(TeDocument* d)
    {
        TeRange r{};
        te_get_selection_range(d->self, &r.start, &r.end);
        return r;
    }

    // Gives the range its own bold, italic or underline format.
    static void style(TeDocument* d, TeRange range, int which)
    {
        TeCharFormat values{};
        values.styles[which] = 1;
        TeCharFormat mask{};
        mask.styles[which] = -1;
        te_set_char_format(d, &range, &values, &mask, 0);
    }

    static void type(TeDocument* d, const std::string& bytes, int modifiers = 0, int drawMode = 0)
    {
        te_insert_text(d->self, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1, kTeInsertTyping, modifiers,
                       drawMode);
    }

    // The key as the engine's control character.
    std::string key(std::uint16_t TeCharCodes::*code) const { return std::string(1, static_cast<char>(globals.codes.*code)); }

    // Where the caret stands after the key is pressed with the caret at an offset.
    std::int32_t caretAfterKey(TeDocument* d, std::int32_t at, std::uint16_t TeCharCodes::*code)
    {
        te_set_selection(d->self, at, at, 0, 0);
        type(d, key(code));
        return selection(d).start;
    }
};
