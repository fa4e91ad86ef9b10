// The flag bits of the engine's layout and format records, in one place: the document's layout
// block, a chunk's layout flags, line marks, character and paragraph formats, font entries and
// format lists. Every part of the engine reads these names; none keeps a copy of its own.
#pragma once

#include <cstdint>

// ---- TeLayoutInfo::flags: how the page area is used

constexpr std::uint32_t kTeLayoutRepeatDown = 0x1;    // the page area repeats page after page, downwards
constexpr std::uint32_t kTeLayoutRepeatAcross = 0x2;  // ... or across
constexpr std::uint32_t kTeLayoutRepeats = kTeLayoutRepeatDown | kTeLayoutRepeatAcross;
// The last container is not stretched to the text: the text may overflow the page area, and drawing
// is clipped to it.
constexpr std::uint32_t kTeLayoutKeepLastContainer = 0x4;
// Under either, page and container breaks and paragraphs that break before them start a new container.
constexpr std::uint32_t kTeLayoutBreaksToContainers = kTeLayoutRepeatDown | kTeLayoutKeepLastContainer;
constexpr std::uint32_t kTeLayoutLinesStay = 0x10;        // lines stay in their container even when they stick out
constexpr std::uint32_t kTeLayoutExtentIsPage = 0x20;     // the scroll extent is the page area's bounds
constexpr std::uint32_t kTeLayoutStretchLast = 0x40;      // set whenever kTeLayoutKeepLastContainer is clear
// Only stored layouts carry it: a hilite leaves out the band between the container's edge and the line.
constexpr std::uint32_t kTeLayoutHiliteFromEdge = 0x80;
constexpr std::uint32_t kTeLayoutCaretKeepsPlace = 0x400; // the caret keeps its place in the window while scrolling
// The visible area is the only container, and drawing takes the document's background colour.
constexpr std::uint32_t kTeLayoutVisibleAreaOnly = 0x10000000;
constexpr std::uint32_t kTeLayoutNoClip = 0x20000000;     // drawing sets no clip region

// ---- TeTextChunk::layoutFlags: the state of a chunk's line marks

constexpr std::uint16_t kTeChunkTextChanged = 0x0001;
constexpr std::uint16_t kTeChunkMoved = 0x0002;
constexpr std::uint16_t kTeChunkMarksValid = 0x0004;
constexpr std::uint16_t kTeChunkCountByReturns = 0x0008;
constexpr std::uint16_t kTeChunkMergeNext = 0x0010;
constexpr std::uint16_t kTeChunkAllHidden = 0x0020;   // all its text is hidden: it takes no room
constexpr std::uint16_t kTeChunkFullRebuild = 0x0080;
constexpr std::uint16_t kTeChunkBeyondPage = 0x0100;
// A line taller than every container was put at the top of a container and overflows it.
constexpr std::uint16_t kTeChunkOverflow = 0x0200;
constexpr std::uint16_t kTeChunkEndsInParagraph = 0x0400;
constexpr std::uint16_t kTeChunkRedoDirection = 0x0800;
constexpr std::uint16_t kTeChunkPieceHilite = 0x1000;  // only stored chunks carry it: hilited piece by piece
constexpr std::uint16_t kTeChunkVisited = 0x2000;
constexpr std::uint16_t kTeChunkRecount = 0x4000;
constexpr std::uint16_t kTeChunkRebuilt = kTeChunkRecount | kTeChunkTextChanged;
constexpr std::uint16_t kTeChunkNeedsLayout =
    kTeChunkTextChanged | kTeChunkMoved | kTeChunkFullRebuild | kTeChunkRedoDirection;
// What survives when a chunk's text is invalidated, and what a line build leaves of the flags it found.
constexpr std::uint16_t kTeChunkKeptOnInvalidate = kTeChunkFullRebuild | kTeChunkBeyondPage;
constexpr std::uint16_t kTeChunkKeptByBuild = 0xF730;

// ---- TeLineMark::flags: one piece of a display line

constexpr std::uint16_t kTeMarkContinues = 0x0001;    // the line goes on in the next chunk
constexpr std::uint16_t kTeMarkHidden = 0x0002;       // only hidden text (te_text_hidden)
constexpr std::uint16_t kTeMarkPageBreak = 0x0004;    // ended at a page break
constexpr std::uint16_t kTeMarkContainerBreak = 0x0008;
constexpr std::uint16_t kTeMarkSplit = 0x0010;        // ends at a split that is not a tab
constexpr std::uint16_t kTeMarkUnits = 0x0020;        // its format has kTeFormatUnits
constexpr std::uint16_t kTeMarkJustifiedBlanks = 0x0040;
constexpr std::uint16_t kTeMarkTab = 0x0080;          // ends at a tab
constexpr std::uint16_t kTeMarkHyphenBreak = 0x0100;
constexpr std::uint16_t kTeMarkParagraphFirst = 0x0200;
constexpr std::uint16_t kTeMarkLineFirst = 0x0400;
constexpr std::uint16_t kTeMarkValid = 0x0800;
constexpr std::uint16_t kTeMarkRightToLeft = 0x1000;
constexpr std::uint16_t kTeMarkLineBreak = 0x2000;
constexpr std::uint16_t kTeMarkParagraphEnd = 0x4000;
constexpr std::uint16_t kTeMarkLineLast = 0x8000;
constexpr std::uint16_t kTeMarkTerminator = 0xFFFF;
// The line ended at a break of its own: paragraph end, line break, container or page break.
constexpr std::uint16_t kTeMarkEndsAtBreak = 0x600C;
// The first piece of a new line, and of a paragraph's first line.
constexpr std::uint16_t kTeMarkNewLine = kTeMarkValid | kTeMarkLineFirst;
constexpr std::uint16_t kTeMarkNewParagraph = kTeMarkNewLine | kTeMarkParagraphFirst;

// ---- TeCharFormat::flags

constexpr std::uint32_t kTeFormatNoHilite = 0x1;      // selected text of the format is left out of the hilite
constexpr std::uint32_t kTeFormatPassOver = 0x2;      // the break walk passes over its characters
constexpr std::uint32_t kTeFormatObject = 0x4;        // a hit on it is an object hit
constexpr std::uint32_t kTeFormatWholeRun = 0x8;      // its run breaks and is selected as a whole
// Its characters go in units, as under a unit value; a piece of it carries kTeMarkUnits.
constexpr std::uint32_t kTeFormatUnits = 0x20;
constexpr std::uint32_t kTeFormatKeepsPointer = 0x40; // a drag that began in its run stays inside the run
// A hidden format, as one with the hidden style: its text is hidden while the document hides
// hidden text (te_text_hidden). Its characters also go in units.
constexpr std::uint32_t kTeFormatHidden = 0x100;
constexpr std::uint32_t kTeFormatRunMessages = 0x200;   // its runs receive run messages
constexpr std::uint32_t kTeFormatMultiByte = 0x400;     // its font measures multi-byte text
constexpr std::uint32_t kTeFormatActivation = 0x800;    // it receives activation notices
constexpr std::uint32_t kTeFormatPlainLines = 0x1000;   // its decoration lines are plain
constexpr std::uint32_t kTeFormatNoCaseChange = 0x2000;
constexpr std::uint32_t kTeFormatRightToLeft = 0x4000;
constexpr std::uint32_t kTeFormatNotSaved = 0x80000;
constexpr std::uint32_t kTeFormatMetricsDone = 0x100000;  // an embedded text's metrics are filled in
constexpr std::uint32_t kTeFormatBound = 0x200000;        // bound to its embedded object after reading
// The flags an embedded object gives its format, for a drawn object and for embedded text.
constexpr std::uint32_t kTeFormatEmbed = kTeFormatNoCaseChange | kTeFormatObject;
constexpr std::uint32_t kTeFormatTextEmbed = kTeFormatNoCaseChange | kTeFormatWholeRun | kTeFormatPassOver;
constexpr std::uint32_t kTeFormatAllEmbedFlags =
    kTeFormatEmbed | kTeFormatTextEmbed | kTeFormatActivation | kTeFormatMetricsDone | kTeFormatBound;

// ---- TeCharFormat::listFlags and TeParaFormat::listFlags

constexpr std::uint32_t kTeListNamedStyle = 2;
constexpr std::uint32_t kTeListKeptBits = 0xF000;  // all a format keeps when it enters a list

// ---- TeParaFormat::flags

constexpr std::int16_t kTeParaKeepTogether = 0x1;
constexpr std::int16_t kTeParaBreakBefore = 0x4;
constexpr std::int16_t kTeParaNotSaved = 0x200;
// An edit inside a paragraph with any of these re-lays it out from its first line.
constexpr std::int16_t kTeParaLaidOutWhole = 0x0403;

// ---- TeFontEntry::flags

constexpr std::uint16_t kTeFontNameTerminated = 0x01;
constexpr std::uint16_t kTeFontNameNotTrueType = 0x02;
constexpr std::uint16_t kTeFontTrueType = 0x04;  // the name is an installed TrueType family
constexpr std::uint16_t kTeFontAltNotTrueType = 0x08;
constexpr std::uint16_t kTeFontNoTrueType = kTeFontNameNotTrueType | kTeFontAltNotTrueType;  // neither name is one
constexpr std::uint16_t kTeFontUseAlternate = 0x20;
constexpr std::uint16_t kTeFontAltTerminated = 0x40;
constexpr std::uint16_t kTeFontNotSaved = 0x80;
constexpr std::uint16_t kTeFontSavedLocale = 0x100;
