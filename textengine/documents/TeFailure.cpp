// Failure frames over C++ exceptions, and the failure procedure used when no frame is open.
#include "TeFailure.h"

#include <cstdio>
#include <cstdlib>

namespace {

// noFrameProc takes precedence and failureProc is the fallback; with neither set this returns
// silently, so the caller decides how to go on.
void reportNoFrame(TeMemPool* pool)
{
    if (pool->noFrameProc) {
        pool->noFrameProc(pool);
    } else if (pool->failureProc) {
        pool->failureProc(kTeNoFrameOpen, 0);
    }
}

} // namespace

void te_push_fail_frame(TeMemPool* pool, TeFailFrame* frame)
{
    frame->link = pool->innermostFrame;
    pool->innermostFrame = frame;
    // The frame starts at code 0; te_under_frame saves the enclosing code before this call and
    // restores it on a normal close.
    pool->lastCode = 0;
}

void te_pop_fail_frame(TeMemPool* pool)
{
    TeFailFrame* frame = pool->innermostFrame;
    if (!frame) {
        reportNoFrame(pool);
        return;
    }
    pool->innermostFrame = frame->link;
}

void te_raise_failure(TeMemPool* pool, std::uint16_t code, TeMemHandle handle)
{
    TeFailFrame* frame = pool->innermostFrame;
    if (!frame) {
        reportNoFrame(pool);
        // Going on would hand the caller a null block; nothing sound can follow.
        std::fprintf(stderr, "styled-text engine: failure %u raised with no failure frame open\n",
                     static_cast<unsigned>(code));
        std::abort();
    }
    pool->lastCode = code;
    pool->lastFailureHandle = handle;
    // Unlinked before the throw, so a failure raised by the handler reaches the next outer frame,
    // and te_under_frame does not pop after catching.
    pool->innermostFrame = frame->link;
    throw TeFailure(code, handle);
}

// Code 0 and the expected code return quietly; another code is raised with a null handle, which
// replaces the one kept in the pool.
void te_reraise_other(TeMemPool* pool, std::uint16_t expected, std::uint16_t code)
{
    if (code != 0 && code != expected) {
        te_raise_failure(pool, code, kTeNullHandle);
    }
}

void te_reraise_last(TeMemPool* pool)
{
    te_raise_failure(pool, pool->lastCode, pool->lastFailureHandle);
}

void te_default_failure_proc(int code, int value)
{
    std::fprintf(stderr, "styled-text engine: unrecoverable failure %d (%d)\n", code, value);
    std::abort();
}
