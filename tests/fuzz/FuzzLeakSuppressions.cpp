// Leaks the fuzz programs do not report: none of them is ours.
// The font library loses a block of the configuration it loads once, on the first
// font looked up (any target that measures text loads it); any later input that
// leaves memory behind would bring that block up as its own leak. Qt's FreeType
// font engine keeps the faces and glyph data it loads for the run alike, and the
// writer pass (which lays out and prints every layout) stopped on them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:QFontEngineFT\n"
           "leak:QFreetypeFace\n";
}
