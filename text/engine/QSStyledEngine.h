// The process-wide styled-text engine of the text layer: its memory pool, globals and scratch file, set up once and shut down at exit.
#pragma once

#include <cstdint>

struct TeGlobals;
struct TeMemPool;

// Set up before the first text is made (the text-object factory does it),
// shut down at process exit, or earlier by the application's shut-down while
// the fonts the engine made can still be released.
class QSStyledEngine {
public:
    // Runs once while the engine lives; a set-up that throws is repeated by the next call.
    static void SetUp();
    static bool IsSetUp();
    // Idempotent; documents must all be gone.
    static void ShutDown();

    // Both exist from SetUp to ShutDown.
    static TeGlobals* GetGlobals();
    static TeMemPool* GetPool();
    // The descriptor of the private scratch file purged blocks go to; -1 when none could be made.
    static std::int32_t GetScratchFile();
};
