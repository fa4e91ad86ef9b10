// The engine hook procedures the text layer installs: line heights, invisible-character marks, the area around the page, spell ranges, extra run drawers and typing without spell flags.
#pragma once

#include "QSShape.h"
#include "TeHooks.h"
#include "TeRectSet.h"
#include "TeTypes.h"

#include <cstdint>
#include <memory>

class QSGraphics;
struct TeCharFormat;
struct TeDrawContext;
struct TeLineBuilder;
struct TeLineMark;
struct TeParaFormat;

// Document hook 2: the engine's line adjustment, then the text's line-height adjustment.
void AdjustLineHeights(TeDocument* document, TeLineBuilder* builder, TeLineMark* marks, std::int32_t count,
                       TeRect* line, const TeParaFormat* format);
// Document hook 14: the marks of invisible characters in the text's second colour.
void DrawTextRunHook(TeDocument* document, TeDrawContext* context, std::int32_t offset, std::int32_t pieceStart,
                     std::int32_t length);
// Document hook 18: the visible area outside the page in the document's background colour.
void PaintOutsidePagesHook(TeDocument* document, const TeRect* rects, std::int16_t count, std::int32_t pageIndex,
                           const TePoint* offset, std::int32_t drawMode, std::int32_t value);
// Document hook 26: edits reach the text's spell ranges.
void TextChangedHook(TeDocument* document, std::int32_t offset, std::int32_t change);
// Character-format hook 5: the engine's run drawing, then every drawer of the text drawer list.
void AfterDrawRunHook(TeDocument* document, TeDrawContext* context, const unsigned char* text, std::int32_t offset,
                      std::int32_t length, std::int32_t extra, int drawMode);
// Character-format hook 12: typing after a spell-flagged word does not carry the flag.
std::int32_t ClearAdornmentForTyping(TeDocument* document, TeCharFormat* format, std::int32_t offset);

// Shapes from engine rectangles (converted to left, top, width, height), stacked.
void SetShapeRects(QSShape& shape, const TeRect* rects, std::int32_t count);
QSShape MakeShapeFromRects(const TeRect* rects, std::int32_t count);
// The rectangles of an engine shape after its first record, which holds their bounds.
QSShape MakeShapeFromEngineShape(TeRectSet shape);
