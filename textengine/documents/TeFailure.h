// Failure frames: a raised engine failure unwinds to the innermost open frame as a C++ exception.
#pragma once

#include "TeMemory.h"

#include <cstdint>
#include <exception>

// One open frame; lives in the stack frame of the operation that opened it.
struct TeFailFrame {
    TeFailFrame* link;
    std::int32_t spare;
};

// What a raise throws. The pool keeps the same code and handle for the frame handlers.
class TeFailure : public std::exception {
public:
    TeFailure(std::uint16_t code, TeMemHandle handle) : code_(code), handle_(handle) {}
    std::uint16_t code() const { return code_; }
    TeMemHandle handle() const { return handle_; }
    const char* what() const noexcept override { return "styled-text engine failure"; }

private:
    std::uint16_t code_;
    TeMemHandle handle_;
};

void te_push_fail_frame(TeMemPool* pool, TeFailFrame* frame);
void te_pop_fail_frame(TeMemPool* pool);
// Never returns: with a frame open it unwinds there; with none it stops the program.
[[noreturn]] void te_raise_failure(TeMemPool* pool, std::uint16_t code, TeMemHandle handle);
void te_reraise_other(TeMemPool* pool, std::uint16_t expected, std::uint16_t code);
[[noreturn]] void te_reraise_last(TeMemPool* pool);
void te_default_failure_proc(int code, int value);

// Runs body under a frame. When a failure reaches the frame, onFailure runs with the frame
// already closed; it may clean up and re-raise (te_reraise_last) or swallow the failure.
// A frame that closes normally gives the pool back the failure it had before: a handler that
// cleans up through operations with frames of their own (freeing a purged block opens the purge
// procedure's) must still re-raise the failure it is handling, not the code 0 of a later frame.
template <class Body, class OnFailure>
void te_under_frame(TeMemPool* pool, Body&& body, OnFailure&& onFailure)
{
    const std::uint16_t enclosingCode = pool->lastCode;
    const TeMemHandle enclosingHandle = pool->lastFailureHandle;
    TeFailFrame frame{};
    te_push_fail_frame(pool, &frame);
    try {
        body();
    } catch (const TeFailure&) {
        onFailure();
        return;
    } catch (...) {
        // Not an engine failure: close the frame so the pool's chain stays true, then pass it on.
        if (pool->innermostFrame == &frame) {
            pool->innermostFrame = frame.link;
        }
        throw;
    }
    te_pop_fail_frame(pool);
    pool->lastCode = enclosingCode;
    pool->lastFailureHandle = enclosingHandle;
}
