// Test fixture for laid-out text: documents with page areas, edits made as the editing core makes them, marks in document offsets.
#pragma once

#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "TeCharPosCache.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// A line mark with its offset in the document.
struct DocMark {
    std::int32_t offset;
    std::int16_t pieceValue;
    std::int16_t baseline;
    std::uint16_t flags;
    std::int32_t container;
    TeRect rect;
    bool operator==(const DocMark& o) const
    {
        return offset == o.offset && pieceValue == o.pieceValue && baseline == o.baseline && flags == o.flags &&
               container == o.container && rect.top == o.rect.top && rect.left == o.rect.left &&
               rect.bottom == o.rect.bottom && rect.right == o.rect.right;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DocMark& m)
{
    return out << "{@" << m.offset << " flags " << std::hex << m.flags << std::dec << " c" << m.container << " ["
               << m.rect.top << "," << m.rect.left << "," << m.rect.bottom << "," << m.rect.right << "] b" << m.baseline
               << " v" << m.pieceValue << "}";
}

class TeLayoutTest : public TeEngineTest {
protected:
    static TeRectSet shapeOf(TeMemPool* pool, const std::vector<TeRect>& rects)
    {
        TeRectSet shape = te_new_rect_set(pool, nullptr);
        te_set_record_count(shape, static_cast<std::int32_t>(rects.size()) + 1);
        auto* records = static_cast<TeRect*>(te_record_pointer(shape, 0, false));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            records[i + 1] = rects[i];
        }
        te_recompute_bounds(shape);
        return shape;
    }

    // A document whose page area is the given containers, holding the text in chunks of at most
    // the globals' largest length.
    TeDocument* laidOutDocument(const std::string& text, const std::vector<TeRect>& containers,
                                std::uint32_t layoutFlags = 0x40, std::uint32_t attributes = 0)
    {
        TeDocument* d = te_lock_document(newDocument(attributes));
        te_unlock_document(d->self);
        TeRectSet page = shapeOf(&pool, containers);
        te_set_areas(d->self, page, page, kTeNullHandle);
        te_dispose_rect_set(page);
        TeLayoutInfo layout = d->layout;
        layout.flags = layoutFlags;
        te_set_layout_info(d->self, &layout, true, 0);
        putText(d, text);
        for (int pass = 0; pass < 64 && te_balance_chunks(d); ++pass) {
        }
        te_mark_chunks_changed(d, 0, -1);
        return d;
    }

    using TeEngineTest::dispose;
    void dispose(TeDocument* d) { dispose(d->self); }

    static TeTextChunk* chunkAt(TeDocument* d, std::int32_t index)
    {
        return static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
    }

    // Every chunk's marks, terminators left out, offsets made document offsets.
    static std::vector<DocMark> allMarks(TeDocument* d)
    {
        te_compute_lines_through(d, -1);
        std::vector<DocMark> out;
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            const TeTextChunk* chunk = chunkAt(d, i);
            const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
            for (std::int32_t k = 0; k < te_record_count(chunk->lineMarks) && marks[k].flags != kTeMarkTerminator; ++k) {
                out.push_back(DocMark{chunk->begin + marks[k].offset, marks[k].pieceValue, marks[k].baseline,
                                      marks[k].flags, marks[k].container, marks[k].rect});
            }
        }
        return out;
    }

    // Where two lists (of marks, of lines) first part, with a few items around it, for a readable failure.
    template <class Item>
    static std::string firstDifference(const std::vector<Item>& a, const std::vector<Item>& b)
    {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        if (at == a.size() && at == b.size()) {
            return "";
        }
        std::ostringstream out;
        const std::size_t from = at >= 2 ? at - 2 : 0;
        for (std::size_t i = from; i < at + 3; ++i) {
            out << "\n  " << i << ": ";
            if (i < a.size()) {
                out << a[i];
            }
            out << "  |  ";
            if (i < b.size()) {
                out << b[i];
            }
        }
        return out.str();
    }

    // The first offset of every display line.
    static std::vector<std::int32_t> lineStarts(TeDocument* d)
    {
        std::vector<std::int32_t> starts;
        for (const DocMark& m : allMarks(d)) {
            if (m.flags & kTeMarkLineFirst) {
                starts.push_back(m.offset);
            }
        }
        return starts;
    }

    // Inserts bytes as the editing core does: the text into the chunk holding the offset, every
    // stored offset moved, the chunk's measurements patched and its touched lines marked.
    static void insertText(TeDocument* d, std::int32_t at, const std::string& bytes)
    {
        const auto n = static_cast<std::int32_t>(bytes.size());
        const std::int32_t index = insertIntoChunk(d, at, bytes);
        te_shift_measures(d, at, n);
        shiftRuns(d, at, n);
        TeTextChunk* chunk = chunkAt(d, index);
        te_shift_line_marks(d, chunk, at, n);
        te_measure_after_insert(d, chunk, at - chunk->begin, n);
        te_invalidate_lines_for_edit(d, chunk, at, n);
    }

    // Deletes [a, b) inside one chunk, as the editing core does.
    static void deleteText(TeDocument* d, std::int32_t a, std::int32_t b)
    {
        const std::int32_t n = b - a;
        std::int32_t index = 0;
        TeTextChunk* chunk = te_chunk_at_offset(d, a, &index, false, true);
        te_unlock_memory(d->chunks);
        te_invalidate_lines_for_edit(d, chunk, b, -n);
        te_delete_records(chunk->text, a - chunk->begin, n);
        chunk->end -= n;
        for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
            chunkAt(d, i)->begin -= n;
            chunkAt(d, i)->end -= n;
        }
        te_shift_measures(d, a, -n);
        d->textLength -= n;
        shiftRuns(d, a, -n);
        chunk = chunkAt(d, index);
        te_measure_after_delete(d, chunk, a - chunk->begin, n);
        te_shift_line_marks(d, chunk, a, -n);
    }

    // The range in a size (points).
    static void setSize(TeDocument* d, TeRange range, std::int32_t points)
    {
        TeCharFormat values{};
        TeCharFormat mask{};
        values.metrics[kTeMetricPointSize] = points << 16;
        mask.metrics[kTeMetricPointSize] = -1;
        te_set_char_format(d, &range, &values, &mask, 0);
    }

    // The range in a font of a size (points).
    static void setFont(TeDocument* d, TeRange range, const char* name, std::int32_t size)
    {
        te_set_font_name(d, name, &range, 0);
        setSize(d, range, size);
    }

    static void setAlignment(TeDocument* d, TeRange range, std::int16_t alignment)
    {
        TeParaFormat values{};
        values.alignment = alignment;
        TeParaFormat mask{};
        mask.alignment = -1;
        te_set_para_format(d, &range, &values, &mask, 0);
    }

    // Runs move with the edit as the editing core moves them: inserted text takes the format before
    // it (a run starting at the insertion point moves, except at offset 0); runs starting inside
    // deleted text collapse onto the deletion point, where the last of them, the one holding the
    // text after the deletion, stays.
    static void shiftRuns(TeDocument* d, std::int32_t at, std::int32_t n)
    {
        for (bool paragraphs : {false, true}) {
            const TeMemHandle list = paragraphs ? d->paraRuns : d->charRuns;
            auto* records = static_cast<TeFormatRun*>(te_record_pointer(list, 0, false));
            for (std::int32_t i = 1; i < te_record_count(list) - 1; ++i) {
                if (n > 0 ? records[i].offset >= at : records[i].offset > at) {
                    records[i].offset = std::max(records[i].offset + n, at);
                }
            }
            dropCollapsedRuns(d, list, paragraphs);
            records = static_cast<TeFormatRun*>(te_record_pointer(list, 0, false));
            records[0].offset = 0;
            records[te_record_count(list) - 1].offset = d->textLength + 2;
        }
        te_clean_formats(d, 0);
    }
};
