// The process-wide styled-text engine of the text layer: its memory pool, globals and scratch file, set up once and shut down at exit.
#include "QSStyledEngine.h"

#include "QSEmbeddedRefMsgHandler.h"
#include "QSStyledHooks.h"
#include "TeBoundaries.h"
#include "TeEmbeds.h"
#include "TeFonts.h"
#include "TeGlobals.h"
#include "TeMemory.h"
#include "TeScratchFile.h"

#include <cstdlib>

namespace {

struct EngineState {
    TeMemPool pool{};
    TeGlobals globals{};
    bool setUp = false;
    bool shutDownRegistered = false;
    std::int32_t scratchFile = -1;
};

EngineState& State()
{
    static EngineState state;
    return state;
}

void ShutDownAtExit() { QSStyledEngine::ShutDown(); }

// Every character format made afterwards copies these from the globals' default.
void InstallCharFormatHooks(TeGlobals& globals)
{
    globals.defaultCharFormat.hooks.drawText = AfterDrawRunHook;
    globals.defaultCharFormat.hooks.insertionStyle = ClearAdornmentForTyping;
}

void RunSetUp(EngineState& s)
{
    te_init_memory_pool(&s.pool, 0);
    te_init_globals(&s.globals, &s.pool);
    te_set_embed_callback(&s.globals, EmbedCallback, nullptr);
    // The engine makes the scratch file itself: private to this user and unlinked at once,
    // so a file of a fixed name in a shared folder can never be planted in its way.
    s.scratchFile = te_open_scratch_file();
    if (s.scratchFile != -1)
        te_set_purge_proc(&s.pool, nullptr, s.scratchFile);
    te_set_flush_fonts_on_print(&s.globals, true);
    te_set_line_spacing_mode(&s.globals);
    InstallCharFormatHooks(s.globals);
}

} // namespace

void QSStyledEngine::SetUp()
{
    EngineState& s = State();
    if (s.setUp)
        return;
    s.setUp = true;
    try {
        RunSetUp(s);
    } catch (...) {
        s.setUp = false;
        throw;
    }
    if (!s.shutDownRegistered) {
        s.shutDownRegistered = true;
        std::atexit(ShutDownAtExit);
    }
}

bool QSStyledEngine::IsSetUp() { return State().setUp; }

void QSStyledEngine::ShutDown()
{
    EngineState& s = State();
    if (!s.setUp)
        return;
    s.setUp = false;
    te_dispose_globals(&s.globals);
    te_dispose_all_memory(&s.pool);
    te_close_scratch_file(s.scratchFile);
    s.scratchFile = -1;
}

TeGlobals* QSStyledEngine::GetGlobals() { return &State().globals; }

TeMemPool* QSStyledEngine::GetPool() { return &State().pool; }

std::int32_t QSStyledEngine::GetScratchFile() { return State().scratchFile; }
