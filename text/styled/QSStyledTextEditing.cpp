// The styled text's text operations: reading, replacing, deleting and pasting text, typed strings, scraps, embeds, style runs and sentences.
#include "QSStyledText.h"

#include "QSCoreEmbeddedRef.h"
#include "QSEmbeddedRef.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSGraphics.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSNotificationNames.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSSentenceRangeSpec.h"
#include "QSSmartBlank.h"
#include "QSSmartCopyPasteState.h"
#include "QSStringHelpers.h"
#include "QSStringUtils.h"
#include "QSStyledEngine.h"
#include "QSStyledFactory.h"
#include "QSStyledRunCursor.h"
#include "QSStyledScrapText.h"
#include "QSStyledUndo.h"
#include "QSTextUpdateSuspender.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeEmbeds.h"
#include "TeRuns.h"
#include "TeScrap.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The values handed to NotifyChange: 65 when the edit touched the selection or came from typing, 1
// for a change elsewhere in the text.
constexpr std::int32_t kChangedAtSelection = 65;
constexpr std::int32_t kChanged = 1;
// Embeds are placed with the engine's text flag, their own character class and a counted use.
constexpr std::uint32_t kEmbedFlags = 0x150000;

// Both comparisons are strict, so ranges that merely touch do not overlap. A caret counts when it
// lies inside the other range: 5..5 overlaps 3..7, but 3..3 and 7..7 do not.
bool Overlap(const QSGenericRange<int>& a, const QSGenericRange<int>& b)
{
    return a.start < b.end && b.start < a.end;
}

// The end is held between the clipped start and the length, so a reversed range comes out empty
// instead of negative. With length 10, 8..15 becomes 8..10 and 12..5 becomes 10..10.
QSGenericRange<int> Clipped(const QSGenericRange<int>& r, std::int32_t length)
{
    const std::int32_t start = std::clamp(r.start, 0, length);
    return QSGenericRange<int>(start, std::clamp(r.end, start, length));
}

// The bytes of [start, end), chunk by chunk.
std::string ReadBytes(TeDocument* d, std::int32_t start, std::int32_t end)
{
    std::string bytes;
    // Needs end >= start, since a negative difference would turn into a huge size here. GetText
    // ensures it by passing a clipped range.
    bytes.reserve(static_cast<std::size_t>(end - start));
    for (std::int32_t at = start; at < end;) {
        TeMemHandle handle = kTeNullHandle;
        std::int32_t available = 0;
        const char* text = te_chunk_text_at(d, at, &handle, &available);
        if (!text || available <= 0)
            break;
        // The chunk may reach beyond the range asked for, so no more than the rest of the range is
        // taken from it.
        const std::int32_t n = std::min(available, end - at);
        bytes.append(text, static_cast<std::size_t>(n));
        // The bytes are appended before the unlock, because the text pointer belongs to the locked
        // chunk.
        te_unlock_memory(handle);
        at += n;
    }
    // Shorter than asked when the engine stopped handing out text before the end.
    return bytes;
}

} // namespace

std::int32_t QSStyledText::GetLength() { return GetTextLength(); }

// Reads the stored bytes under the document lock and lets ApplyRunStyles rework them once the lock
// is released. A range outside the text is clipped, so the result may be shorter than asked or
// empty.
std::string QSStyledText::GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks)
{
    const QSGenericRange<int> r = Clipped(ResolveRange(range), GetLength());
    std::string text;
    {
        QSStyledDocLock d(GetDocument());
        text = ReadBytes(d.Get(), r.start, r.end);
    }
    // Walking the runs is needed only for the two options; plain reads leave here with the stored
    // bytes.
    if (text.empty() || !(applyCaseStyles || stripEmbedMarks))
        return text;
    return ApplyRunStyles(std::move(text), r, applyCaseStyles, stripEmbedMarks);
}

// Case styles change the bytes of their runs; only the two characters an embed stands on are
// removed, so a "[]" the writer typed stays.
std::string QSStyledText::ApplyRunStyles(std::string text, const QSGenericRange<int>& range, bool applyCaseStyles,
                                         bool stripEmbedMarks)
{
    // One flag per byte, indexed from the start of the range. Marks are collected during the walk
    // and removed after it, because removing them at once would shift the offsets of the runs
    // still to come.
    std::vector<bool> embedMark(text.size(), false);
    QSStyledRunCursor cursor(*this, QSRangeSpec(range));
    QSStyledRun run;
    while (cursor.Next(run)) {
        // A run can begin before the range or end after it, so it is cut to the range and made
        // relative to it: run 3..12 in range 5..10 gives 0..5.
        const std::int32_t from = std::max(run.range.start, range.start) - range.start;
        const std::int32_t to = std::min(run.range.end, range.end) - range.start;
        if (to <= from)
            continue;
        // All capitals is tested first and so wins in a run that carries both case bits.
        if (applyCaseStyles && (run.styleBits & kStyleAllCaps))
            MakeRangeUpperCase(text, from, to);
        else if (applyCaseStyles && (run.styleBits & kStyleAllLower))
            MakeRangeLowerCase(text, from, to);
        if (stripEmbedMarks && run.embed) {
            // Only brackets inside an embed's run are marked; other characters of that run are
            // kept.
            for (std::int32_t i = from; i < to; ++i)
                embedMark[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)] == '[' ||
                                                         text[static_cast<std::size_t>(i)] == ']';
        }
    }
    if (!stripEmbedMarks)
        return text;
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!embedMark[i])
            kept.push_back(text[i]);
    return kept;
}

// Works on a bare string with no runs to consult, so a "[]" the writer typed goes as well, unlike
// in ApplyRunStyles.
std::string QSStyledText::StripEmbedMarks(const std::string& text) { return ReplaceAll(text, "[]", ""); }

// Shares the rule of QSSentenceRangeSpec, so GetSentenceAt and that range end a sentence at the
// same characters.
bool QSStyledText::IsSentenceTerminator(char c) { return QSSentenceRangeSpec::EndsSentence(c); }

// Gives the character as displayed, with case styles applied and embed marks kept. The end of the
// text reads as a blank, so callers can look at the position after the last character without a
// check of their own.
char QSStyledText::GetCharAt(const QSPositionSpec& position)
{
    const std::int32_t offset = ResolvePosition(position);
    if (offset == GetLength())
        return ' ';
    const std::string one = GetText(QSRangeSpec(offset, offset + 1), true, false);
    return one.empty() ? ' ' : one.front();
}

// Deletes the old range, then inserts at its start, each step with its own undo record. The engine
// inserts with the selection at that start, so a selection elsewhere is moved there and put back
// afterwards.
void QSStyledText::ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw)
{
    PrepareDrawing();
    QSTextUpdateSuspender suspender(*this, redraw);
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    // Asked before the deletion, which changes the selection.
    const bool wasSelection = IsSelection(r);
    QSFontDesc font;
    if (r.start < r.end) {
        // The first replaced character gives the font for the new text, and it has to be read
        // before the deletion takes it away.
        if (keepFont)
            font = GetFontDesc(QSRangeSpec(r.start, r.start + 1));
        DeleteText(QSRangeSpec(r));
    }
    // With no new text this is a plain deletion, which DeleteText has already recorded and
    // announced.
    if (text.empty())
        return;
    const auto length = static_cast<std::int32_t>(text.size());
    RecordStyledInput(*this, kUndoInsertion, length, r.start);
    // Read after the deletion, so these offsets already belong to the shortened text.
    const QSGenericRange<int> former = GetSelectionRange();
    const bool moved = former.start != r.start;
    if (moved)
        SetSelectionAndNotify(QSRangeSpec(r.start), false);
    te_insert_text(GetDocument(), text.data(), length, r.start, kTeInsertPlain, 0, RedrawMode());
    if (moved) {
        // Only a selection starting after the insertion moves. Three characters put in at 5 turn
        // 8..10 into 11..13, while 2..4 stays, and so does 2..8, whose end is not stretched.
        const std::int32_t shift = former.start > r.start ? length : 0;
        SetSelectionAndNotify(QSRangeSpec(former.start + shift, former.end + shift), true);
    }
    NotifyChange(wasSelection ? kChangedAtSelection : kChanged, false);
    if (keepFont)
        ApplyFontDesc(font, QSRangeSpec(r.start, r.start + length), true);
}

// The start is resolved before the text changes, with the same call ReplaceText uses, so the
// returned range begins where the text really went in.
QSGenericRange<int> QSStyledText::InsertText(const std::string& text, const QSRangeSpec& range)
{
    const std::int32_t start = ResolveWholeCharacters(range).start;
    ReplaceText(text, range, false, true);
    return QSGenericRange<int>(start, start + static_cast<std::int32_t>(text.size()));
}

// An empty range leaves before anything is recorded or announced. Otherwise the overlap with the
// selection is noted first, the undo record is made while the text still exists, and the engine
// deletes last.
void QSStyledText::DeleteText(const QSRangeSpec& range)
{
    QSDrawPrepScope prep(*this, true);
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    if (r.start >= r.end)
        return;
    BeginEdit();
    const bool overlapped = Overlap(GetSelectionRange(), r);
    // A deletion is recorded by its start and end, whereas an insertion is recorded by its length
    // and start.
    RecordStyledInput(*this, kUndoDeletion, r.start, r.end);
    const TeRange deleted{r.start, r.end};
    te_delete_text(GetDocument(), &deleted, 1, RedrawMode());
    if (overlapped)
        PostNotification(kSelectionChangedNotification, true);
    PostNotification(kTextChangedNotification, true);
    EndEdit();
    // With the selection now at the point of deletion, the insertion point is set up again there.
    if (GetSelectionRange().start == r.start)
        ReselectInsertionPoint();
    NotifyChange(overlapped ? kChangedAtSelection : kChanged, false);
}

// Replaces the range with the whole of another styled text. The type is checked before anything
// changes, so the exception leaves this text as it was.
QSGenericRange<int> QSStyledText::InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range)
{
    auto* source = dynamic_cast<QSStyledText*>(&other);
    if (!source)
        throw std::invalid_argument("Styled text is inserted from another styled text only");
    PrepareDrawing();
    QSTextUpdateSuspender suspender(*this, true);
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    const bool wasSelection = IsSelection(r);
    if (r.start < r.end)
        DeleteText(QSRangeSpec(r));
    SetSelection(QSRangeSpec(r.start), false);
    // The paste position is read back from the selection just set, and the returned range counts
    // from it.
    const std::int32_t start = GetSelectionRange().start;
    // A paste is recorded by the source document's handle, with -1 in place of a position.
    RecordStyledInput(*this, kUndoPaste, static_cast<std::int32_t>(source->GetDocument()), -1);
    te_paste_document(GetDocument(), source->GetDocument(), start, false, RedrawMode());
    PostNotification(kSelectionChangedNotification, true);
    PostNotification(kTextChangedNotification, true);
    NotifyChange(wasSelection ? kChangedAtSelection : kChanged, false);
    return QSGenericRange<int>(start, start + source->GetLength());
}

// The undo group is opened before the string is recorded, so that the record falls inside it. The
// engine gets -1 instead of an offset, and a change is announced only if it returns a nonzero
// result.
void QSStyledText::TypeText(const std::string& text)
{
    PrepareDrawing();
    QSUndoScope group(this, kUndoGroupTyping, false);
    RecordTypedString(*this, text);
    if (te_insert_text(GetDocument(), text.data(), static_cast<std::int32_t>(text.size()), -1, kTeInsertTyping, 0,
                       RedrawMode()) != 0)
        NotifyChange(kChangedAtSelection, false);
}

// ---- scraps

std::unique_ptr<QSStyledText> QSStyledText::CopyRange(const QSRangeSpec& range)
{
    QSDrawPrepScope prep(*this, true);
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    const TeRange copied{r.start, r.end};
    const TeMemHandle scrap = te_copy_selection(GetDocument(), &copied);
    if (scrap) {
        // The copy is a text of its own, edited afterwards (smart spaces): it pastes whole, not
        // by the copied ranges the engine listed, which do not follow edits.
        QSStyledDocLock d(scrap);
        if (d->copiedRanges)
            te_set_record_count(d->copiedRanges, 0);
    }
    // When the engine returns no scrap, a new empty text stands in, so callers need no null check.
    auto copy = scrap ? std::make_unique<QSStyledText>(scrap, false, nullptr, nullptr)
                      : std::make_unique<QSStyledText>(nullptr, nullptr);
    // Spell flags are the source's business; a copy starts unflagged.
    copy->ApplyFontDesc(QSFontDesc::MakeWithAdornmentStyle(0), QSDocumentRangeSpec(), false);
    copy->ReselectInsertionPoint();
    // This adjustment is kept in the object's own data, so it is handed to the copy separately.
    copy->SetLineHeightAdjustment(mData.lineHeightAdjustment);
    return copy;
}

std::unique_ptr<QSStyledScrapText> QSStyledText::NewScrap() { return std::make_unique<QSStyledScrapText>(); }

void QSStyledText::CopyToScrap(QSStyledScrapText& scrap, const QSRangeSpec& range)
{
    QSDrawPrepScope prep(*this, true);
    scrap.SetText(CopyRange(range));
    // The smart state is built from the source text and range, since the copied text no longer
    // shows what surrounded it. AddSmartPasteSpaces reads it at paste time.
    scrap.SetSmartState(QSSmartCopyPasteState(*this, range));
}

// Deletes the range, fits the scrap with blanks, inserts it and then calls AfterPaste. Without
// text in the scrap, the result is an empty range at the start.
QSGenericRange<int> QSStyledText::PasteScrap(QSStyledScrapText& scrap, const QSRangeSpec& range)
{
    PrepareDrawing();
    QSGenericRange<int> inserted;
    {
        QSTextUpdateSuspender suspender(*this, true);
        const QSGenericRange<int> r = ResolveWholeCharacters(range);
        if (r.start < r.end)
            DeleteText(QSRangeSpec(r));
        inserted = QSGenericRange<int>(r.start, r.start);
        if (QSStyledText* text = scrap.GetText()) {
            // Must follow the deletion, because it looks at the characters that will stand next to
            // the pasted text.
            const std::int32_t position = AddSmartPasteSpaces(scrap, r.start);
            inserted = InsertTextFrom(*text, QSRangeSpec(position));
        }
        AfterPaste(scrap, inserted);
    }
    // Scrolls after the suspender's scope has closed.
    ScrollRangeIntoView(1, QSSelectionRangeSpec());
    return inserted;
}

// The blanks are written into the scrap's own text and not into this one. That is why the position
// comes back unchanged and the range reported by the paste includes them. The scrap itself stays
// altered.
std::int32_t QSStyledText::AddSmartPasteSpaces(QSStyledScrapText& scrap, std::int32_t position)
{
    QSStyledText* text = scrap.GetText();
    if (!text || text->GetLength() == 0)
        return position;
    const QSSmartCopyPasteState state = scrap.GetSmartState();
    if (state.WordBreakBefore && position != 0 && NeedsSmartBlankBetween(GetCharAt(position - 1), text->GetCharAt(0)))
        text->ReplaceText(" ", QSRangeSpec(0), false, false);
    // Read again because a leading blank may have lengthened the scrap: "cat" is then 4 long and
    // its last character is at 3.
    const std::int32_t end = text->GetLength();
    if (state.WordBreakAfter && position < GetLength() &&
        NeedsSmartBlankBetween(text->GetCharAt(end - 1), GetCharAt(position)))
        text->ReplaceText(" ", QSRangeSpec(end), false, false);
    return position;
}

QSGenericRange<int> QSStyledText::PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range)
{
    std::unique_ptr<QSStyledScrapText> scrap = NewScrap();
    // Rewinds first, so the scrap is read from the beginning wherever the memory object stood.
    memory.SetPosition(0);
    QSIStream in(memory);
    in.ReadObject(*scrap);
    return PasteScrap(*scrap, range);
}

// ---- embeds

void QSStyledText::InsertEmbed(QSEmbeddedRef& ref, const QSPositionSpec& position, bool recordUndo)
{
    PrepareDrawing();
    const QSGenericRange<int> selection = GetSelectionRange();
    if (selection.start < selection.end)
        DeleteText(QSRangeSpec(selection));
    // Resolved after the selection is gone, so the offset fits the shortened text.
    const std::int32_t at = std::clamp(ResolvePosition(position), 0, GetLength());
    const TeMemHandle data = WriteObjectToEngineMemory(ref);
    const auto size = static_cast<std::int32_t>(te_memory_byte_size(data));
    const TeMemHandle embed = te_new_embed(QSStyledEngine::GetPool(), kTeEmbedAppData, te_lock_memory(data), size,
                                           kEmbedFlags, 0, 0, false);
    te_unlock_memory(data);
    // The written form of the reference is needed only to build the embed, so the block is freed
    // here.
    te_dispose_memory(data);
    // The engine asks the callback to measure later; until then the reference's own measures count.
    if (std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(GetDocument())) {
        const QSSize extent = ref.MeasureEmbed(*graphics);
        const std::int32_t descent = ref.GetEmbedDescent(*graphics);
        auto* item = te_lock<TeEmbedItem>(embed);
        item->width = extent.width;
        item->height = extent.height;
        item->descent = descent;
        te_unlock_memory(embed);
    }
    if (recordUndo)
        RecordStyledInput(*this, kUndoInsertion, 2, at);
    if (te_insert_embed(GetDocument(), embed, at, 0, EmbedCallback, ref.GetType(), RedrawMode()) != 0) {
        QSStyledDocLock d(GetDocument());
        te_release_embed(d.Get(), embed);
    }
}

void QSStyledText::SetEmbedMsgHandler(std::unique_ptr<QSEmbeddedRefMsgHandler> handler)
{
    mEmbedHandler = std::move(handler);
}

// ---- runs and sentences

QSTextStyleRun QSStyledText::GetStyleRunAt(std::int32_t offset)
{
    const std::int32_t length = GetLength();
    // An offset outside the text gets an empty run at its end, so a caller stepping from run to
    // run has a clear stop.
    if (offset < 0 || offset >= length)
        return QSTextStyleRun(QSFontDesc(), QSGenericRange<int>(length, length));
    QSStyledDocLock d(GetDocument());
    std::int32_t index = 0;
    const TeFormatRun* run = te_find_run(d->charRuns, offset, &index);
    const std::int32_t start = run->offset;
    // The run ends where the next record begins, so a record must follow it. The range is then cut
    // to the text length.
    const std::int32_t next = te_record<TeFormatRun>(d->charRuns, index + 1)->offset;
    QSStyledRun described = DescribeCharFormat(d.Get(), *te_char_format_record(d.Get(), run->index));
    const QSGenericRange<int> range(std::max(start, 0), std::min(next, length));
    if (!described.embed)
        return QSTextStyleRun(described.GetFontDesc(), range);
    const QSStyledTextStringEmbed embed(described.embed);
    auto ref = std::make_shared<QSCoreStringEmbeddedRef>(embed.GetData(), embed.GetSubType());
    return QSTextStyleRun(described.GetFontDesc(), range, ref);
}

QSGenericRange<int> QSStyledText::ParagraphAround(std::int32_t offset, bool withReturn)
{
    // The number runs opposite to the flag: 0 keeps the carriage return in the range, 1 leaves it
    // out.
    return ResolveRange(QSParagraphRangeSpec(withReturn ? 0 : 1, QSRangeSpec(offset)));
}

// Walks outward from the position in both directions. In "One. Two." position 6 goes back to 5,
// where a blank with a terminator before it stops the walk, and forward to 9, giving "Two." with
// start 5.
QSSentence QSStyledText::GetSentenceAt(const QSPositionSpec& position)
{
    const std::int32_t length = GetLength();
    const std::int32_t at = std::clamp(ResolvePosition(position), 0, length);
    auto charAt = [this](std::int32_t i) { return GetCharAt(i); };
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // Back to the position after a terminator and its blanks, after a carriage return, or the start.
    std::int32_t start = at;
    while (start > 0) {
        const char before = charAt(start - 1);
        if (before == '\r')
            break;
        // A terminator stops the walk only through the blank after it. A position directly behind
        // the full stop of "Hi." therefore still belongs to that sentence.
        if (isBlank(before)) {
            std::int32_t b = start - 1;
            while (b > 0 && isBlank(charAt(b - 1)))
                --b;
            if (b > 0 && IsSentenceTerminator(charAt(b - 1)))
                break;
        }
        --start;
    }
    // On to after a carriage return, or after a terminator, its blanks and one carriage return.
    std::int32_t end = at;
    while (end < length) {
        const char c = charAt(end++);
        if (c == '\r')
            break;
        if (IsSentenceTerminator(c)) {
            // Terminators in a row count as one ending, so "Wait... " is taken whole rather than
            // cut after its first dot.
            while (end < length && IsSentenceTerminator(charAt(end)))
                ++end;
            while (end < length && isBlank(charAt(end)))
                ++end;
            if (end < length && charAt(end) == '\r')
                ++end;
            break;
        }
    }
    // Embed marks are stripped from the text but counted in the start, so the start plus the
    // text's length need not be the sentence's end.
    return QSSentence(GetText(QSRangeSpec(start, end), false, true), start);
}
