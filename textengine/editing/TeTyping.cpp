// Inserting text: plain insertion in pieces, typing with its control characters and character conversion, the typing buffer.
#include "TeEditing.h"

#include "TeChunks.h"
#include "TeCharPosCache.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLineBuilder.h"
#include "TeRuns.h"
#include "TeSelection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Puts text into the document by two routes behind te_insert_text. Plain mode writes the bytes at
// an offset as they are; the other modes either collect them in the document's pendingTyped buffer
// or pass them through typeBytes, which splits them into runs, key actions and converted
// characters. Both routes reach te_insert_bytes, then balance the chunks and redraw.
// te_flush_typing empties the buffer by calling te_insert_text again, and te_insert_text flushes
// before any direct insertion so that bytes enter in the order typed.
constexpr std::int32_t kBalanceAfter = 256;
// One more than kBalanceAfter, so after a long insertion the next balanceIfDue already counts as
// due.
constexpr std::int32_t kAfterLongInsertion = 257;
constexpr std::uint32_t kQuoteClasses = 0x3C000000;
constexpr std::uint32_t kLeadByte = 0x0800;

// The result is above zero even when the global is not, and the loop in insertPlain needs that to
// advance.
std::int32_t largestPiece(const TeDocument* d)
{
    return d->globals->largestChunk > 0 ? d->globals->largestChunk : 4096;
}

bool isControl(const TeDocument* d, unsigned char c)
{
    const TeCharCodes& k = d->globals->codes;
    return c == k.backspace || c == k.left || c == k.right || c == k.up || c == k.down || c == k.del;
}

bool holdsControl(const TeDocument* d, const char* bytes, std::int32_t length)
{
    return std::any_of(bytes, bytes + length, [&](char c) { return isControl(d, static_cast<unsigned char>(c)); });
}

std::int32_t bufferedCount(const TeDocument* d)
{
    return d->pendingTyped ? te_record_count(d->pendingTyped) : 0;
}

// Only an answer of exactly 1 means yes; without a hook the answer is no.
bool askTypingHook(TeDocument* d, const char* bytes, std::int32_t length)
{
    return d->hooks.typingBuffer && d->hooks.typingBuffer(d, bytes, length) == 1;
}

void clearLineEndFlag(TeDocument* d)
{
    te_selection_end(d, 0)->flags &= static_cast<std::uint16_t>(~kTeEndAtLineEnd);
}

// Balances the chunks when enough was inserted since the last time; true when it did.
bool balanceIfDue(TeDocument* d)
{
    // The limit is exclusive: 256 bytes are not yet due, 257 are.
    if ((d->attributes2 & kTeAttr2NoBalancing) || d->insertedSinceBalance <= kBalanceAfter) {
        return false;
    }
    te_balance_chunks(d);
    d->insertedSinceBalance = 0;
    return true;
}

void deleteSelected(TeDocument* d, int drawMode)
{
    if (d->selectedRanges == 0) {
        return;
    }
    if (drawMode) {
        te_hide_selection(d);
    }
    const std::vector<TeRange> ranges = te_selected_ranges(d);
    std::int32_t removed = 0;
    // Ascending order lets one running total correct the later offsets. With 5-8 and 10-12
    // selected, the first deletion removes 3 bytes, so the second range is deleted at 7-9 and the
    // caret ends at 5.
    std::vector<TeRange> ordered = ranges;
    std::sort(ordered.begin(), ordered.end(), [](const TeRange& a, const TeRange& b) { return a.start < b.start; });
    for (const TeRange& r : ordered) {
        te_delete_range(d, r.start - removed, r.end - removed, nullptr);
        removed += r.end - r.start;
    }
    te_set_insertion_point(d, ordered.front().start);
}

void redraw(TeDocument* d, const TeChangedRange& changed, bool everything, int drawMode)
{
    if (drawMode == 0) {
        return;
    }
    // A first of 0 with a last of -1 stands for the whole text; callers ask for it when the
    // changed range was not collected or does not cover all that happened.
    if (everything) {
        te_update_display(d, nullptr, 0, -1, nullptr, nullptr, te_edit_draw_mode(drawMode), true);
    } else {
        te_update_display(d, nullptr, changed.first, changed.last, nullptr, nullptr, te_edit_draw_mode(drawMode), true);
    }
}

// Plain text at an offset: in one go when it fits a chunk, else in pieces with the chunks
// balanced after each.
void insertPlain(TeDocument* d, const char* bytes, std::int32_t length, std::int32_t at, int drawMode)
{
    const std::int32_t piece = largestPiece(d);
    if (length <= piece) {
        TeChangedRange changed{};
        te_insert_bytes(d, bytes, length, at, kTeInsertPlain, drawMode ? &changed : nullptr);
        const bool balanced = balanceIfDue(d);
        redraw(d, changed, balanced, drawMode);
        return;
    }
    te_forget_measures(d);
    // With pieces of 4096, 10000 bytes go in as 4096, 4096 and 1808, at offsets 0, 4096 and 8192
    // from the start.
    for (std::int32_t done = 0; done < length; done += piece) {
        const std::int32_t n = std::min(piece, length - done);
        te_insert_bytes(d, bytes + done, n, at + done, kTeInsertPlain, nullptr);
        te_balance_chunks(d);
    }
    d->insertedSinceBalance = kAfterLongInsertion;
    redraw(d, TeChangedRange{}, true, drawMode);
}

// One run of typed text at the insertion point, the selection deleted first.
bool insertRun(TeDocument* d, const char* bytes, std::int32_t length, int insertMode, int drawMode)
{
    if (length <= 0) {
        return false;
    }
    // Read before deleteSelected, which removes the ranges; a deleted selection counts as a change
    // even if no byte goes in afterwards.
    const bool hadRanges = d->selectedRanges > 0;
    deleteSelected(d, drawMode);
    TeChangedRange changed{};
    const bool inserted = te_insert_bytes(d, bytes, length, te_caret_offset(d), insertMode, drawMode ? &changed : nullptr);
    clearLineEndFlag(d);
    const bool balanced = balanceIfDue(d);
    if (inserted || hadRanges) {
        // The changed range covers the insertion only, so a deleted selection, a balance or a
        // failed insertion redraws everything.
        redraw(d, changed, balanced || hadRanges || !inserted, drawMode);
    }
    return inserted || hadRanges;
}

// The class bits of typed bytes through the format at the insertion point.
std::uint32_t typedClass(TeDocument* d, const unsigned char* bytes, std::int32_t length, std::int32_t index,
                         std::uint32_t query)
{
    TeFormatCursor cursor{};
    te_cursor_at(d, te_caret_offset(d), &cursor, false);
    const TeCharClassProc proc = cursor.charFormat->hooks.charClass;
    // A format without a class hook gives 0, which typeBytes takes as an ordinary one-byte
    // character.
    const std::uint32_t cls = proc ? proc(d, &cursor, bytes, -1, 0, length, index, query) : 0;
    te_cursor_at(d, 0, nullptr, false);
    return cls;
}

// The bytes typed, control characters acting as keys and, under the conversion bit, characters
// converted by hook 24 as they go in.
bool typeBytes(TeDocument* d, const char* bytes, std::int32_t length, int insertMode, int modifiers, int drawMode)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    std::int32_t runStart = 0;
    bool changed = false;
    // Inserts the bytes from runStart up to end; moving runStart on is left to the caller. The
    // call stands before the "or" so that it runs even when something has changed already.
    auto flushRun = [&](std::int32_t end) {
        if (end > runStart) {
            changed = insertRun(d, bytes + runStart, end - runStart, insertMode, drawMode) || changed;
        }
    };
    for (std::int32_t i = 0; i < length;) {
        const unsigned char c = text[i];
        if (isControl(d, c)) {
            // Waiting text goes in first because the key acts at the caret: for a, b, backspace,
            // c, the backspace must find b already in the document.
            flushRun(i);
            changed = te_do_key(d, c, modifiers, drawMode) || changed;
            runStart = ++i;
            continue;
        }
        std::int32_t size = 1;
        if ((d->attributes & kTeAttrConvertTyping) && d->hooks.smartQuotes) {
            // A lead byte needs a following byte, so the last byte of the text is taken as a
            // single one.
            if (i + 1 < length && (typedClass(d, text, length, i, kLeadByte) & kLeadByte)) {
                size = 2;
            }
            const std::uint32_t cls = typedClass(d, text, length, i, kQuoteClasses);
            if (cls) {
                flushRun(i);
                unsigned char out[4] = {};
                std::int32_t outLength = 0;
                d->hooks.smartQuotes(d, te_caret_offset(d), cls, out, &outLength);
                // Keeps the length within the four-byte array whatever the hook reports; at 0 the
                // typed bytes go in unconverted.
                outLength = std::clamp<std::int32_t>(outLength, 0, 3);
                const bool converted = outLength > 0;
                changed = insertRun(d, converted ? reinterpret_cast<const char*>(out) : bytes + i,
                                    converted ? outLength : size, insertMode, drawMode) ||
                          changed;
                runStart = i + size;
            }
        }
        // Stepping over a whole two-byte character keeps its second byte from being tested as a
        // control character.
        i += size;
    }
    flushRun(length);
    return changed;
}

} // namespace

int te_edit_draw_mode(int drawMode)
{
    return drawMode == 1 ? 5 : drawMode;
}

bool te_flush_typing(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    const std::int32_t count = bufferedCount(d);
    if (count == 0 || d->typingDrawMode == 0) {
        d->typingDrawMode = 0;
        te_unlock_document(document);
        return false;
    }
    // Copied out because the buffer is emptied and the document unlocked before the bytes are
    // inserted.
    const std::string bytes(static_cast<const char*>(te_record_pointer(d->pendingTyped, 0, false)),
                            static_cast<std::size_t>(count));
    const int drawMode = d->typingDrawMode;
    // Must come before te_insert_text, which flushes in its turn: the nested flush finds a count
    // of 0 and returns, ending the recursion.
    te_set_record_count(d->pendingTyped, 0);
    d->typingDrawMode = 0;
    te_unlock_document(document);
    te_insert_text(document, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1, kTeInsertFlush, 0, drawMode);
    return true;
}

std::uint16_t te_insert_text(TeMemHandle document, const char* bytes, std::int32_t length, std::int32_t offset,
                             int insertMode, int modifiers, int drawMode)
{
    if (length <= 0 || !bytes) {
        return 0;
    }
    if (insertMode == kTeInsertPlain) {
        // Comes before the offset is used, since flushed bytes can change the text length and the
        // caret.
        te_flush_typing(document);
        TeDocument* d = te_lock_document(document);
        if (drawMode) {
            te_run_caret(d, kTeCaretHide);
        }
        clearLineEndFlag(d);
        ++d->changeCount;
        std::int32_t at = offset;
        // Only -1 replaces the selection; a given offset leaves the selected text in place.
        if (offset == -1) {
            deleteSelected(d, drawMode);
            at = te_caret_offset(d);
        }
        insertPlain(d, bytes, length, te_clamp_offset(d, at), drawMode);
        te_check_page_count(d, drawMode);
        te_unlock_document(document);
        return 1;
    }
    TeDocument* d = te_lock_document(document);
    if (d->attributes2 & kTeAttr2TypingRefused) {
        te_unlock_document(document);
        return 0;
    }
    const bool buffering = bufferedCount(d) > 0;
    const bool candidate = insertMode == kTeInsertBuffered ||
                           (insertMode == kTeInsertTyping && (buffering || askTypingHook(d, bytes, length)));
    // The buffer keeps bytes and a single draw mode, so text with modifiers, control characters or
    // no drawing goes in directly.
    if (candidate && drawMode && modifiers == 0 && !holdsControl(d, bytes, length)) {
        auto* to = static_cast<char*>(te_append_records(d->pendingTyped, length, false));
        std::copy(bytes, bytes + length, to);
        te_unlock_memory(d->pendingTyped);
        // The first bytes set the draw mode for the whole buffer; later ones join it under that
        // mode.
        if (!buffering) {
            d->typingDrawMode = static_cast<std::int16_t>(drawMode);
            te_unlock_document(document);
            return 0;
        }
        // Asked after the new bytes have joined, so when the hook declines, they are flushed
        // together with the earlier ones.
        const bool keep = insertMode != kTeInsertTyping || askTypingHook(d, bytes, length);
        te_unlock_document(document);
        return keep ? 0 : static_cast<std::uint16_t>(te_flush_typing(document));
    }
    te_unlock_document(document);
    const bool flushed = te_flush_typing(document);
    d = te_lock_document(document);
    if (drawMode && !(modifiers & kTeKeyExtend)) {
        te_run_caret(d, kTeCaretHide);
    }
    if (offset != -1) {
        te_set_insertion_point(d, offset);
    }
    const std::int32_t before = d->changeCount;
    ++d->changeCount;
    const bool changed = typeBytes(d, bytes, length, insertMode, modifiers, drawMode);
    // Typing that changed nothing, such as a key without effect, must not count as a change.
    if (!changed) {
        d->changeCount = before;
    }
    te_check_page_count(d, drawMode);
    te_unlock_document(document);
    // With drawing off, a change alone returns 0; a flush returns 1 either way.
    return static_cast<std::uint16_t>((changed && drawMode) || flushed ? 1 : 0);
}
