// Benchmarks of the engine's line builder: laying out a 300-page script's text, and again after one edit in its middle.
#include "EngineBench.h"
#include "TeChunks.h"
#include "TeCharPosCache.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeLineBuilder.h"
#include "TeMemory.h"
#include "TeRectSet.h"
#include "TeRuns.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// One engine with a document whose page area is a 6.5 by 9 inch page repeating downward at 96
// dots per inch, holding the script text in balanced chunks.
class Script {
public:
    Script()
    {
        te_init_memory_pool(&pool_, 0);
        te_init_globals(&globals_, &pool_);
        handle_ = te_new_document(&globals_, kTeDeviceDefault, kTeNullHandle, kTeNullHandle, kTeNullHandle, 0);
        d_ = te_lock_document(handle_);
        // At 96 dots per inch, 864 is the 9 inch height and 624 the 6.5 inch width, so the
        // vertical extent comes before the horizontal one.
        const TeRect page{0, 0, 864, 624};
        TeRectSet area = te_new_rect_set(&pool_, &page);
        te_set_areas(handle_, area, area, kTeNullHandle);
        te_dispose_rect_set(area);
        TeLayoutInfo layout = d_->layout;
        layout.flags = 1 | 4;
        te_set_layout_info(handle_, &layout, true, 0);
        const std::string text = benchScriptText();
        // The text goes straight into the first chunk, not through an editing call, so the chunk's
        // end, the document's length and the run offsets must be set by hand below.
        auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d_->chunks, 0, false));
        te_set_record_count(chunk->text, static_cast<std::int32_t>(text.size()));
        std::memcpy(te_record_pointer(chunk->text, 0, false), text.data(), text.size());
        chunk->end = static_cast<std::int32_t>(text.size());
        d_->textLength = chunk->end;
        // Record 1 of each run array is placed two past the text: 1000 characters give 1002, so
        // the run in record 0 spans the whole script.
        for (TeMemHandle runs : {d_->charRuns, d_->paraRuns}) {
            static_cast<TeFormatRun*>(te_record_pointer(runs, 0, false))[1].offset = d_->textLength + 2;
        }
        while (te_balance_chunks(d_)) {
        }
    }
    // A copy would dispose the same handle twice, and its globals would still refer to the first
    // object's pool.
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script()
    {
        // Tear-down reverses the set-up; the pool goes last because the globals and the area were
        // made from it.
        te_unlock_document(handle_);
        te_dispose_document(handle_);
        te_dispose_globals(&globals_);
        te_dispose_all_memory(&pool_);
    }

    void layOutAll()
    {
        // Without these two resets, later iterations could reuse the first one's measures and
        // lines instead of laying out everything.
        te_forget_measures(d_);
        te_mark_chunks_changed(d_, 0, -1);
        te_compute_lines_through(d_, -1);
    }

    // One character typed in the middle, with what the editing core keeps in step, then the lines
    // brought up to date.
    void typeInTheMiddle(char c)
    {
        // The middle moves with the growing text: length 1000 gives 500, 1001 still 500, 1002
        // gives 501.
        const std::int32_t at = d_->textLength / 2;
        std::int32_t index = 0;
        TeTextChunk* chunk = te_chunk_at_offset(d_, at, &index, false, true);
        te_unlock_memory(d_->chunks);
        *static_cast<char*>(te_insert_records(chunk->text, at - chunk->begin, 1)) = c;
        te_unlock_memory(chunk->text);
        chunk->end += 1;
        // Typing at 500 in a chunk of 400 to 600 makes it 400 to 601; a following 600 to 800
        // becomes 601 to 801.
        for (std::int32_t i = index + 1; i < te_record_count(d_->chunks); ++i) {
            auto* later = static_cast<TeTextChunk*>(te_record_pointer(d_->chunks, i, false));
            later->begin += 1;
            later->end += 1;
        }
        d_->textLength += 1;
        for (TeMemHandle runs : {d_->charRuns, d_->paraRuns}) {
            static_cast<TeFormatRun*>(te_record_pointer(runs, 0, false))[1].offset = d_->textLength + 2;
        }
        // Kept measures and line marks are moved past the insertion before the new character is
        // measured and its lines invalidated; the line computation comes last, as it relies on all
        // of them.
        te_shift_measures(d_, at, 1);
        te_shift_line_marks(d_, chunk, at, 1);
        te_measure_after_insert(d_, chunk, at - chunk->begin, 1);
        te_invalidate_lines_for_edit(d_, chunk, at, 1);
        te_compute_lines_through(d_, -1);
    }

private:
    TeMemPool pool_{};
    TeGlobals globals_{};
    TeMemHandle handle_ = kTeNullHandle;
    TeDocument* d_ = nullptr;
};

void FullLayout(benchmark::State& state)
{
    Script script;
    for (auto _ : state) {
        script.layOutAll();
    }
    state.SetBytesProcessed(state.iterations() * kBenchParagraphs * kBenchParagraphBytes);
}
BENCHMARK(FullLayout)->Unit(benchmark::kMillisecond);

void OneEditInTheMiddle(benchmark::State& state)
{
    Script script;
    // Laid out before timing starts, so the first timed edit updates existing lines.
    script.layOutAll();
    for (auto _ : state) {
        script.typeInTheMiddle('x');
    }
}
BENCHMARK(OneEditInTheMiddle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runEngineBenchmarks(argc, argv);
}
