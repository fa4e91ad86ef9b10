// How much text a script takes in at once from outside, how large a script read from a file of another kind may be, and the refusal of a file beyond it.
#pragma once

#include "QSException.h"

#include <cstdint>

class QSFileStream;

// The most bytes of text a script takes in at once from outside: another program's data
// pasted or dropped (its text counted as the UTF-8 it travels as, whichever way it comes), or
// a plain-text file opened as a script.
inline constexpr std::int64_t kAVMaxTakenTextBytes = 32LL * 1024 * 1024;

// A script's memory is many times its text: opening a 209.7 MB RTF file took 3.4 GB (some 16
// times its size), a 200 MB plain-text file and a File Converter file of 5.4 million records
// more than 6 GB (more than 1 KB a paragraph). Files that would build a script beyond about
// 1 GB are refused before anything is built. Plain text becomes script text as it is, so it
// may hold what a paste may (32 MB); RTF carries its formatting beside the text, so twice as
// much; and no file gives more than a million paragraphs, some fifty thousand pages.
inline constexpr std::int64_t kAVMaxPlainTextFileBytes = kAVMaxTakenTextBytes;
inline constexpr std::int64_t kAVMaxRTFFileBytes = 64LL * 1024 * 1024;
// A script's own file takes some 3.4 times its size while it is read (a 200 MB
// script of 6,600 pages: 680 MB at the peak), so the same budget holds at
// 320 MB; no file is read whole into memory beyond it.
inline constexpr std::int64_t kAVMaxDocumentFileBytes = 320LL * 1024 * 1024;
inline constexpr std::int64_t kAVMaxReadParagraphs = 1000000;

// A file whose script would be larger than the program can hold.
class QSAVScriptTooLarge : public QSException {
public:
    QSAVScriptTooLarge();
    ~QSAVScriptTooLarge() override;

    // The checks of the readers, each made before anything is built. Throws one for
    // a file of more bytes than given, or whose size the stream cannot tell.
    static void CheckFileSize(const QSFileStream& file, std::int64_t maxBytes);
    // Throws one for more paragraphs than a script read from a file may have.
    static void CheckParagraphCount(std::int64_t paragraphs);
    // Whether a failure to read a file says it is too large: this refusal, or
    // the file streams' own for a file beyond their 32-bit positions (over
    // 2 GB), which they refuse to open at all.
    static bool IsTooLargeFailure(const QSException& failure);
};
