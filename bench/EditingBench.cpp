// Benchmarks of the engine's editing core on a 300-page script's text in a window: a keystroke and a backspace in its middle, drawn; a line scrolled against a full redraw.
#include "EngineBench.h"
#include "BackBufferWindow.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLineBuilder.h"
#include "TeMemory.h"
#include "TeRectSet.h"
#include "TeScrolling.h"
#include "TeSelection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The script in a document drawing on a window the size of its 6.5 by 9 inch page, laid out, with
// the caret in the middle of the text and the view scrolled there.
class Script {
public:
    Script()
    {
        te_init_memory_pool(&pool_, 0);
        te_init_globals(&globals_, &pool_);
        const TeRect page{0, 0, 864, 624};
        TeRectSet area = te_new_rect_set(&pool_, &page);
        handle_ = te_new_document(&globals_, reinterpret_cast<std::intptr_t>(&window_), area, area, kTeNullHandle, 0);
        te_dispose_rect_set(area);
        const std::string text = benchScriptText();
        te_insert_text(handle_, text.data(), static_cast<std::int32_t>(text.size()), 0, kTeInsertPlain, 0, 0);
        te_set_hilite_state(handle_, 1, 1, 0);
        const std::int32_t middle = te_text_length(handle_) / 2;
        te_set_selection(handle_, middle, middle, 0, 0);
        te_scroll_to_offset(handle_, middle, 0, 0, false, 0);
        redrawAll();
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script()
    {
        te_dispose_document(handle_);
        te_dispose_globals(&globals_);
        te_dispose_all_memory(&pool_);
    }

    TeMemHandle handle() const { return handle_; }

    void redrawAll()
    {
        TeDocument* d = te_lock_document(handle_);
        te_redraw_all(d, 1);
        te_unlock_document(handle_);
    }

private:
    testsupport::BackBufferWindow window_{624, 864};
    TeMemPool pool_{};
    TeGlobals globals_{};
    TeMemHandle handle_ = kTeNullHandle;
};

// A typed character goes in at once (nothing asks for the typing buffer), its line rebuilt and drawn.
void TypeInTheMiddle(benchmark::State& state)
{
    Script script;
    for (auto _ : state) {
        te_insert_text(script.handle(), "x", 1, -1, kTeInsertTyping, 0, 1);
    }
}
BENCHMARK(TypeInTheMiddle)->Unit(benchmark::kMicrosecond);

void TypeAndBackspaceInTheMiddle(benchmark::State& state)
{
    Script script;
    for (auto _ : state) {
        te_insert_text(script.handle(), "x\b", 2, -1, kTeInsertTyping, 0, 1);
    }
}
BENCHMARK(TypeAndBackspaceInTheMiddle)->Unit(benchmark::kMicrosecond);

// A line down and back up: the pixels in view move, only the two uncovered lines are drawn.
void ScrollALineDownAndUp(benchmark::State& state)
{
    Script script;
    for (auto _ : state) {
        te_scroll_by_units(script.handle(), 0, -1, 1);
        te_scroll_by_units(script.handle(), 0, 1, 1);
    }
}
BENCHMARK(ScrollALineDownAndUp)->Unit(benchmark::kMicrosecond);

// What the scroll saves: the whole view drawn again.
void FullRedrawOfTheView(benchmark::State& state)
{
    Script script;
    for (auto _ : state) {
        script.redrawAll();
    }
}
BENCHMARK(FullRedrawOfTheView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runEngineBenchmarks(argc, argv);
}
