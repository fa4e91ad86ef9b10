// Leaks the fuzz programs do not report: none of them is ours.
// The font library loses a block of the configuration it loads once, on the first
// font looked up (any target that measures text loads it); any later input that
// leaves memory behind would bring that block up as its own leak. Qt's font database
// keeps every font engine it loads for the run (the FreeType faces and glyph data,
// the cache entries that hold the engines, the family names their definitions
// share), held from Qt's per-thread data, which the leak check does not scan: each
// block comes up as a leak of its own, the cache's and the names as well as the
// engine's, and the writer pass (which lays out and prints every layout) stopped on
// them after every input.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:QFontEngineFT\n"
           "leak:QFreetypeFace\n"
           "leak:QFontDatabasePrivate::load\n"
           "leak:QFontCache::insert\n"
           "leak:QFont::QFont(QString const&\n";
}

// Qt is built without frame pointers: the fast unwinder stops at the first Qt frame,
// and no pattern above naming Qt's font code could match. Full stacks cost little
// beside what a fuzz input does (each is a file read, laid out or printed).
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
