// The limits every way a script is made or grows keeps to, so that whatever the program holds it saves into a file it opens again: the numbers, every decision on them, and the refusal of what goes beyond them.
#pragma once

#include "QSException.h"

#include <cstdint>
#include <functional>
#include <string>

class QSAVDataMgr;
class QSAVDocument;
class QSFileStream;
class QSMemObject;

// The most bytes of text a script takes in at once from outside: another program's data
// pasted or dropped (its text counted as the UTF-8 it travels as, whichever way it comes), or
// a plain-text file opened as a script.
inline constexpr std::int64_t kAVMaxTakenTextBytes = 32LL * 1024 * 1024;

// A script's memory is many times its text: opening a 209.7 MB RTF file took 3.4 GB (some 16
// times its size), a 200 MB plain-text file and a File Converter file of 5.4 million records
// more than 6 GB (more than 1 KB a paragraph). Files that would build a script beyond about
// 1 GB are refused before anything is built. Plain text becomes script text as it is, so it
// may hold what a paste may (32 MB); RTF carries its formatting beside the text, so twice as
// much.
inline constexpr std::int64_t kAVMaxPlainTextFileBytes = kAVMaxTakenTextBytes;
inline constexpr std::int64_t kAVMaxRTFFileBytes = 64LL * 1024 * 1024;

// A script's own file took some 3.4 times its size while it was read whole (a
// 200 MB script of 6,600 pages: 680 MB at the peak), so the same budget holds at
// 320 MB; no file is read beyond it. (Parsed as it is read, the largest now takes
// less than its size, and a hostile file is refused within that budget.) So no script may be
// larger than this file would be: what its file holds is measured (StoredBytes)
// whenever a script is read, whatever its kind, and before text is pasted or
// dropped into one, and a larger file is never written.
inline constexpr std::int64_t kAVMaxDocumentFileBytes = 320LL * 1024 * 1024;

// Every open numbers a script's items anew, from the counter its file stored,
// so a number written with few digits comes back with more: the largest
// script that saved grew some 108 KB past the limit once opened, and its own
// file, just opened, could not be saved again. So each item's UniqueID, and
// the counter, is counted at the widest a 32-bit number is written
// ("-2147483648"): a script's measure is the most its file could take however
// often it is opened and saved again, and no numbering changes it.
inline constexpr std::int64_t kAVWidestNumberBytes = 11;

// The fewest bytes a paragraph takes in a script's file: one without text,
// formatting or scene, the first of the script (its number has one digit).
inline constexpr std::int64_t kAVMinStoredParagraphBytes = 1150;

// No script holds more paragraphs than its file can (some 292,000, about 11,000
// pages of short ones): every reader, and a paste or a drop, refuses more before
// it makes anything for them.
inline constexpr std::int64_t kAVMaxScriptParagraphs = kAVMaxDocumentFileBytes / kAVMinStoredParagraphBytes;

// The kinds of file a script is written as, each read back as a script by a reader of its own.
enum class QSAVScriptFileKind {
    Document,      // the script's own file, and its templates
    FileConverter, // File Converter interchange
    RTF,           // RTF export
    PlainText,     // teleprompter text
};

// What the XML of a script's file may hold, counted while it is parsed, so
// that a file of something else is refused before the parse grows with it.
// Every element stands on a line of its own, indented two spaces a level,
// its name in its tags: a file of the smallest paragraphs, the most elements
// for its size, takes 41 bytes an element, a paragraph's style runs 37; no
// file the program writes takes fewer than this on average. (80 million empty
// elements the program does not know took 251 s and 6.8 GB.)
inline constexpr std::int64_t kAVMinStoredElementBytes = 32;
inline constexpr std::int64_t kAVMaxStoredElements = kAVMaxDocumentFileBytes / kAVMinStoredElementBytes;
// A script's objects lie no deeper than 8 levels below the file's root (a
// style run's colour); the XML library keeps some 400 bytes a level while the
// parse is inside them (10 million nested elements took 4.3 GB). Twice that
// is room for the objects of other releases.
inline constexpr std::int32_t kAVMaxStoredDepth = 16;
// The fewest bytes a style run takes in a script's file: one of a single
// character, its number of one digit.
inline constexpr std::int64_t kAVMinStoredStyleRunBytes = 1048;
// The different names of a script's file: its members' few hundred, and the
// numbers of the items of its lists, of which no list of one kind has more
// than its items (paragraphs, or a paragraph's style runs: each takes more
// than kAVMinStoredStyleRunBytes) and all together fewer than twice the most
// style runs a file holds. The XML library keeps some 350 bytes a name for
// the whole parse.
inline constexpr std::int64_t kAVMaxStoredNames = 2 * (kAVMaxDocumentFileBytes / kAVMinStoredStyleRunBytes);

// A script larger than the program can hold and save into a file it opens again. Every
// decision on the limits is made here, and every refusal of one says why in its own words.
class QSAVScriptTooLarge : public QSException {
public:
    enum class Refusal {
        Open,        // "The file is too large to open as a script."
        Save,        // "The script is too large to save into a file that opens again."
        Paste,       // "With what is pasted the script would be too large to save and open again."
        Drop,        // "With what is dropped the script would be too large to save and open again."
        Clipboard,   // "The clipboard holds too much data to paste."
        DraggedText, // "The dragged text is too large to drop."
    };

    explicit QSAVScriptTooLarge(Refusal refusal = Refusal::Open);
    ~QSAVScriptTooLarge() override;

    Refusal GetRefusal() const { return mRefusal; }
    static std::string MessageOf(Refusal refusal);

    // The checks of the readers, each made before anything is built. Throws one for
    // a file of more bytes than given, or whose size the stream cannot tell.
    static void CheckFileSize(const QSFileStream& file, std::int64_t maxBytes);
    // The most bytes a file of the kind may have for its reader to read it.
    static std::int64_t MaxFileBytes(QSAVScriptFileKind kind);
    // Whether a script may have that many paragraphs.
    static bool HoldsParagraphs(std::int64_t paragraphs);
    // Throws one, with the refusal given, for more paragraphs than a script may have.
    static void CheckParagraphCount(std::int64_t paragraphs, Refusal refusal = Refusal::Open);
    // Throws one for an element of a script's file that is more than its
    // elements (counted so far), deeper than its objects lie (the root's
    // depth is 0), or of more different names (met so far) than it can hold.
    static void CheckStoredElements(std::int64_t elements, std::int32_t depth, std::int64_t names);

    // The bytes of the document's file, were it saved now with every number
    // at its widest (kAVWidestNumberBytes): of its items as kept with them
    // (each measured once after it came or changed) and of the rest, measured
    // now. What every check of a script's size measures.
    static std::int64_t StoredBytes(QSAVDocument& document);
    // The same, every item measured anew: what the kept measure must equal.
    static std::int64_t CountStoredBytes(QSAVDocument& document);
    // Throws one for a script whose file would be larger than a script's file
    // may be: of these bytes, or the document made from a file.
    static void CheckStoredBytes(std::int64_t bytes);
    static void CheckStoredSize(QSAVDocument& document);
    // The most bytes the items themselves add to a script's file when they go
    // in, pasted or dropped, wherever that is and whatever element they become.
    static std::int64_t StoredBytesAdded(const QSAVDataMgr& added);
    // The most bytes the document's file takes once they have gone in: with
    // them, and with the paragraph they went into split.
    static std::int64_t StoredBytesWith(QSAVDocument& document, const QSAVDataMgr& added);
    // Whether the document's file stays within what a script's file may be
    // with the items added, and its paragraphs within what a script holds.
    // Costs what the items bring, not what the script holds.
    static bool HoldsMore(QSAVDocument& document, const QSAVDataMgr& added);
    // Throws one with the refusal given (a paste's or a drop's) where it does not.
    static void CheckAdding(QSAVDocument& document, const QSAVDataMgr& added, Refusal refusal);

    // What every writer of a script's file asks before it writes anything:
    // throws the save's refusal for a script past the limit. The script's own
    // file and a template, measured as the script is stored.
    static void CheckSave(QSAVDocument& document);
    // An export read back as a script (File Converter, RTF, teleprompter text)
    // must open again too: the script within the limit, and the file, which
    // the writing (given the memory to write into) makes once for the count,
    // within what its reader reads, in bytes and in the paragraphs the reader
    // makes (a record, a line).
    // The script its reader makes of the export must save and open again as
    // well: read over a new script's content, it may hold more than the
    // script itself (a new script's detailed header, a paragraph a line).
    using Writing = std::function<void(QSMemObject& memory)>;
    static void CheckExport(QSAVDocument& document, QSAVScriptFileKind kind, const Writing& write);
    // The most bytes (measured as StoredBytes) the script that the reader of
    // the kind makes of the export takes, read over the content a new script
    // has without a template; the export written once, counted.
    static std::int64_t ReadBackBytes(QSAVDocument& document, QSAVScriptFileKind kind, const Writing& write);

    // Whether a failure to read a file says it is too large: the refusal of an
    // open, or the file streams' own for a file beyond their 32-bit positions
    // (over 2 GB), which they refuse to open at all.
    static bool IsTooLargeFailure(const QSException& failure);

private:
    Refusal mRefusal;
};
