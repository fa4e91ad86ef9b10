// The styled text's attributes: character attributes, named styles, paragraph attributes, tab stops and colours.
#include "QSStyledText.h"

#include "QSFontMappingMgr.h"
#include "QSGraphics.h"
#include "QSNotificationNames.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledEngine.h"
#include "QSStyledFactory.h"
#include "QSStyledUndo.h"
#include "TeCharFormatValues.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeNamedStyles.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Positions in the engine's style array whose entries hold a number, so they are read and written
// directly and not through style bits.
constexpr int kCustomStyleEntry = 28;
constexpr int kAdornmentStyleEntry = 29;
// Style bits that are never applied to text.
constexpr std::uint32_t kNeverApplied = 0x100000 | 0x200000;
// Bit 17, matching entry 17 of the style array; the next constant covers bits 12 and 13 in the
// same way.
constexpr std::uint32_t kSmallCapsBit = 0x20000;
constexpr std::uint32_t kThreeValueBits = 0x1000 | 0x2000;
constexpr std::int16_t kSmallCapsValue = 75;
constexpr std::int16_t kThreeValue = 3;
// In a mask, all ones marks a field as one to set, and zero leaves that field of the text alone.
constexpr std::int16_t kAllOnes16 = -1;
constexpr std::int32_t kAllOnes32 = -1;
// Bold text of a named style is drawn one unit tighter per character, 16.16.
constexpr std::int32_t kBoldSpacing = -65536;

// The engine holds point sizes in 16.16: a stored size beyond its whole part stops there.
std::int32_t ToEnginePoints(std::int64_t points)
{
    // The clamp works on 64 bits before the multiplication, so the result fits 32 bits: 12 gives
    // 786432, and 40000 stops at 32767, giving 2147418112.
    constexpr std::int64_t kLargest = 0x7FFF;
    return static_cast<std::int32_t>(std::clamp(points, -kLargest, kLargest) * 0x10000);
}

constexpr double kPointsPerInch = 72.0;

std::string MapFont(const std::string& name)
{
    QSFontMappingMgr* manager = QSFontMappingMgr::GetInstance();
    // Without a mapping manager the name is used as given.
    return manager ? manager->MapFont(name) : name;
}

// A colour counts as shared by the range only when the mask reports all three channels.
bool ColourValid(const TeColor& mask) { return mask.red && mask.green && mask.blue; }

void MaskColour(TeColor& mask) { mask.red = mask.green = mask.blue = 0xFFFF; }

// The three channels a colour's mask counts, into a joined format.
void JoinColour(const TeColor& colour, TeColor& to, TeColor& mask)
{
    to.red = colour.red;
    to.green = colour.green;
    to.blue = colour.blue;
    MaskColour(mask);
}

// The style entries of a set of bits: set bits -1, except small capitals (75) and bits 12 and 13 (3).
void StoreStyleBits(std::uint32_t bits, TeCharFormat& format)
{
    // The general conversion runs first, and the entries needing special values are overwritten
    // after it. Bits 0x21000 end with 75 in entry 17 and 3 in entry 12.
    te_style_bits_to_values(bits, &format);
    if (bits & kSmallCapsBit)
        format.styles[17] = kSmallCapsValue;
    for (int i : {12, 13})
        if (bits & kThreeValueBits & (1u << i))
            format.styles[i] = kThreeValue;
}

} // namespace

// ---- character attributes

QSFontDesc QSStyledText::GetFontDesc(const QSRangeSpec& range)
{
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    // A null range makes the engine work on the selection; any other range is passed explicitly.
    // SetFontDesc follows the same rule.
    const TeRange* asked = IsSelection(r) ? nullptr : &engineRange;
    QSStyledDocLock d(GetDocument());
    TeCharFormat format{};
    // The mask tells which attributes the range has in common, and each validity flag below comes
    // from it.
    TeCharFormat mask{};
    te_get_char_format(d.Get(), asked, false, &format, &mask);
    TeFontEntry font{};
    TeFontEntry fontMask{};
    te_get_font(d.Get(), asked, false, &font, &fontMask);

    QSFontDesc desc;
    desc.SetName(te_font_name_text(font.name, font.flags & kTeFontNameTerminated));
    desc.SetFontValid(fontMask.name[0] != 0);
    const std::int32_t size = format.metrics[kTeMetricPointSize];
    // A size of zero falls back to the engine's default. The shift drops the fraction, so 12.5
    // points (819200) is reported as 12.
    desc.SetSize((size ? size : kTeDefaultPointSize) >> 16);
    desc.SetSizeValid(mask.metrics[kTeMetricPointSize] != 0);
    desc.SetStyle(te_style_values_to_bits(&format) & kAllStyleBits);
    // The mask goes through the same conversion as the format, so both sets of bits use the same
    // numbering.
    desc.SetValidStyles(te_style_values_to_bits(&mask) & kAllStyleBits);
    desc.SetTextColor(TeColorToQSColor(format.textColor));
    desc.SetTextColorValid(ColourValid(mask.textColor));
    desc.SetBackgroundColor(TeColorToQSColor(format.backColor));
    desc.SetBackgroundColorValid(ColourValid(mask.backColor));
    desc.SetCustomStyle(format.styles[kCustomStyleEntry]);
    desc.SetCustomStyleValid(mask.styles[kCustomStyleEntry] != 0);
    desc.SetAdornmentStyle(format.styles[kAdornmentStyleEntry]);
    desc.SetAdornmentStyleValid(mask.styles[kAdornmentStyleEntry] != 0);
    return desc;
}

// Sets just the attributes the description marks as valid and returns whether any were applied. It
// posts the font notification but does not call NotifyChange; ApplyFontDesc adds that.
bool QSStyledText::SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo)
{
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    const TeRange* asked = IsSelection(r) ? nullptr : &engineRange;
    if (recordUndo)
        RecordStyledInput(*this, kUndoFormat, -1, -1);
    const int mode = RedrawMode();
    QSStyledDocLock d(GetDocument());
    TeCharFormat current{};
    TeCharFormat currentMask{};
    te_get_char_format(d.Get(), asked, false, &current, &currentMask);
    bool applied = false;
    // Each attribute goes in under a mask of its own, so that the others stay as they are. The masks
    // are joined and set in one step: each step of its own went over the runs and redrew or laid out
    // the text again, and loading a field's text sets its fonts (measuring, drawing, printing). Each
    // attribute writes its own fields of the joined format and mask; where two name the same field
    // (a style entry), the later one holds, as it did when each was set in a step of its own.
    TeCharFormat joined{};
    TeCharFormat joinedMask{};
    bool joinedAny = false;
    if (desc.IsFontValid()) {
        const std::int32_t fontIndex = te_add_font_named(d.Get(), MapFont(desc.GetName()).c_str());
        // 0xFFFF is no usable index, so the font is left out while the other attributes still go
        // in.
        if (fontIndex != 0xFFFF) {
            te_font_index_change(fontIndex, &joined, &joinedMask);
            joinedAny = true;
        }
        applied = true;
    }
    if (desc.IsSizeValid()) {
        // A negative size is stored by its magnitude. It is widened first, because the magnitude
        // of the lowest 32-bit value does not fit in 32 bits.
        joined.metrics[kTeMetricPointSize] = ToEnginePoints(std::llabs(std::int64_t{desc.GetSize()}));
        joinedMask.metrics[kTeMetricPointSize] = kAllOnes32;
        joinedAny = true;
    }
    const std::uint32_t validStyles = desc.GetValidStyles() & kAllStyleBits & ~kNeverApplied;
    if (validStyles != 0) {
        // The bits are converted in a scratch copy, from which only the entries marked valid are
        // carried over. The rest of the copy has no effect.
        TeCharFormat format = current;
        StoreStyleBits(desc.GetStyle(), format);
        for (int i = 0; i < 32; ++i) {
            if (validStyles & (1u << i)) {
                joined.styles[i] = format.styles[i];
                joinedMask.styles[i] = kAllOnes16;
            }
        }
        joinedAny = true;
    }
    if (desc.IsTextColorValid()) {
        JoinColour(QSColorToTeColor(desc.GetTextColor()), joined.textColor, joinedMask.textColor);
        joinedAny = true;
    }
    if (desc.IsBackgroundColorValid()) {
        JoinColour(QSColorToTeColor(desc.GetBackgroundColor()), joined.backColor, joinedMask.backColor);
        joinedAny = true;
    }
    // Custom and adornment styles only where the range does not have them already.
    for (auto [entry, valid, value] : {std::tuple{kCustomStyleEntry, desc.IsCustomStyleValid(), desc.GetCustomStyle()},
                                       std::tuple{kAdornmentStyleEntry, desc.IsAdornmentStyleValid(),
                                                  desc.GetAdornmentStyle()}}) {
        const auto stored = static_cast<std::int16_t>(value);
        // A nonzero mask means the whole range shares one value. In a mixed range the style is
        // written even if the reported value happens to match.
        if (!valid || (currentMask.styles[entry] != 0 && current.styles[entry] == stored))
            continue;
        joined.styles[entry] = stored;
        joinedMask.styles[entry] = kAllOnes16;
        joinedAny = true;
    }
    // With nothing joined, the engine is not called at all.
    if (joinedAny) {
        te_set_char_format(d.Get(), asked, &joined, &joinedMask, mode);
        applied = true;
    }
    if (applied)
        PostNotification(kFontChangedNotification, true);
    return applied;
}

// Adds drawing preparation and the change notification to SetFontDesc. The numbers are those the
// text edits use: 65 at the selection, 1 elsewhere.
bool QSStyledText::ApplyFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo)
{
    QSDrawPrepScope prep(*this, true);
    // Determined before the attributes are set, for the notification that follows.
    const bool atSelection = IsSelection(ResolveRange(range));
    const bool applied = SetFontDesc(desc, range, recordUndo);
    if (applied)
        NotifyChange(atSelection ? 65 : 1, false);
    return applied;
}

// ---- named styles and paragraph attributes

QSStyleSheetID QSStyledText::GetStyleSheetID(const QSRangeSpec& range)
{
    const QSGenericRange<int> r = ResolveRange(range);
    const bool caretAtSelection = r.start == r.end && IsSelection(r);
    QSStyledDocLock d(GetDocument());
    // At the caret the format waiting for the next typed character counts; elsewhere it is the
    // format of the first character in the range.
    const TeCharFormat* inForce = caretAtSelection ? te_char_format_record(d.Get(), d->insertionFormat)
                                                   : te_char_format_at(d.Get(), r.start);
    // Stored keys may be negative, and the sign is not part of the identity: -5 and 5 name the
    // same style.
    const std::int32_t styleID = std::abs(inForce->namedStyleKey);
    const std::int32_t paragraphStyleID = std::abs(te_para_format_at(d.Get(), r.start)->namedStyleKey);
    std::int32_t run = 0;
    const std::uint16_t first = te_para_run_at(d.Get(), r.start, &run)->index;
    bool consistent = true;
    // The last record closes the table and describes no paragraph, so the comparison stops before
    // it.
    const std::int32_t sentinel = te_record_count(d->paraRuns) - 1;
    // With runs at 0 and 20, a closing record at 50 and the range 5..30, only the run at 20 is
    // compared with the first. Character runs are not checked, so the consistency flag speaks for
    // paragraph formats alone.
    for (std::int32_t i = run + 1; i < sentinel && te_record<TeFormatRun>(d->paraRuns, i)->offset < r.end; ++i)
        consistent = consistent && te_record<TeFormatRun>(d->paraRuns, i)->index == first;
    return QSStyleSheetID(styleID, paragraphStyleID, consistent);
}

QSParagraphDesc QSStyledText::GetParagraphDesc(const QSRangeSpec& range)
{
    QSParagraphDesc desc;
    desc.SetStyleSheetID(GetStyleSheetID(range));
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    // Fetched before the document is locked, like the style ID above.
    const std::int32_t pageWidth = GetPageRect().width;
    QSStyledDocLock d(GetDocument());
    // The indents are fields of the paragraph format: one pass over the runs reads them all.
    TeParaFormat format{};
    TeParaFormat mask{};
    te_get_para_format(d.Get(), &engineRange, false, &format, &mask);
    desc.SetLeftIndent(format.leftIndent);
    desc.SetLeftIndentValid(mask.leftIndent != 0);
    desc.SetFirstIndent(format.firstIndent);
    desc.SetFirstIndentValid(mask.firstIndent != 0);
    // The engine and the description measure the right indent from opposite page edges. On a page
    // 500 wide, 40 here becomes 460, and the same subtraction in SetParagraphDesc turns it back
    // into 40.
    desc.SetRightIndent(pageWidth - format.rightIndent);
    desc.SetRightIndentValid(mask.rightIndent != 0);
    desc.SetSpaceBefore(format.spaceBefore);
    desc.SetSpaceBeforeValid(mask.spaceBefore != 0);
    // The description's spacing is the paragraph's line spacing (16.16 times
    // the single line, 0 single), the value the line builder lays out.
    desc.SetSpacing(format.lineSpacing);
    desc.SetSpacingValid(mask.lineSpacing != 0);
    desc.SetNewPage((format.flags & kTeParaBreakBefore) != 0);
    // The page break shares its field with other flags, so its validity comes from the mask of
    // that field.
    desc.SetPageBreakValid(mask.flags != 0);
    desc.SetAlignment(format.alignment);
    desc.SetAlignmentValid(mask.alignment != 0);
    return desc;
}

// Compares the description with the present state and calls the engine only for groups in which a
// valid attribute differs. The style, the indents and the remaining attributes are separate steps,
// each with its own undo record.
void QSStyledText::SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range)
{
    PrepareDrawing();
    const QSGenericRange<int> r = ResolveRange(range);
    const QSRangeSpec resolved(r);
    const QSParagraphDesc current = GetParagraphDesc(resolved);
    if (desc.IsStyleSheetIDValid() && !desc.HasSameStyleSheetID(current))
        ApplyNamedStyle(desc.GetStyleSheetID(), resolved);
    const TeRange engineRange{r.start, r.end};
    const int mode = RedrawMode();
    // An attribute marked invalid is never a change, whatever value it holds.
    auto changes = [](bool valid, bool same) { return valid && !same; };
    const bool indentsChange = changes(desc.IsLeftIndentValid(), desc.HasSameLeftIndent(current)) ||
                               changes(desc.IsRightIndentValid(), desc.HasSameRightIndent(current)) ||
                               changes(desc.IsFirstIndentValid(), desc.HasSameFirstIndent(current));
    if (indentsChange) {
        RecordStyledInput(*this, kUndoFormat, -1, -1);
        // Given in the order left, right, first; the mask below must follow the same order.
        const TeIndents indents{desc.GetLeftIndent(), GetPageRect().width - desc.GetRightIndent(),
                                desc.GetFirstIndent()};
        // One differing indent is enough to get here, and all valid indents are then written.
        // Invalid ones have a zero mask and stay as they are.
        const TeIndents mask{desc.IsLeftIndentValid() ? kAllOnes32 : 0, desc.IsRightIndentValid() ? kAllOnes32 : 0,
                             desc.IsFirstIndentValid() ? kAllOnes32 : 0};
        QSStyledDocLock d(GetDocument());
        te_set_indents(d.Get(), &engineRange, &indents, &mask, mode);
    }
    const bool formatChanges = changes(desc.IsSpaceBeforeValid(), desc.HasSameSpaceBefore(current)) ||
                               changes(desc.IsSpacingValid(), desc.HasSameSpacing(current)) ||
                               changes(desc.IsAlignmentValid(), desc.HasSameAlignment(current)) ||
                               changes(desc.IsPageBreakValid(), desc.HasSameNewPage(current));
    if (formatChanges) {
        RecordStyledInput(*this, kUndoFormat, -1, -1);
        QSStyledDocLock d(GetDocument());
        TeParaFormat format{};
        TeParaFormat common{};
        TeParaFormat mask{};
        // The present format is read first so that the flags can be edited in place: the mask
        // covers the whole field, and starting from zero would wipe the other flags.
        te_get_para_format(d.Get(), &engineRange, false, &format, &common);
        mask = TeParaFormat{};
        if (desc.IsSpaceBeforeValid()) {
            format.spaceBefore = desc.GetSpaceBefore();
            mask.spaceBefore = kAllOnes32;
        }
        if (desc.IsSpacingValid()) {
            format.lineSpacing = desc.GetSpacing();
            mask.lineSpacing = kAllOnes32;
        }
        if (desc.IsAlignmentValid()) {
            format.alignment = static_cast<std::int16_t>(desc.GetAlignment());
            mask.alignment = kAllOnes16;
        }
        if (desc.IsPageBreakValid()) {
            // Changes the page break bit alone and carries the rest of the flags through.
            format.flags = static_cast<std::int16_t>(desc.GetNewPage() ? (format.flags | kTeParaBreakBefore)
                                                                         : (format.flags & ~kTeParaBreakBefore));
            mask.flags = kAllOnes16;
        }
        te_set_para_format(d.Get(), &engineRange, &format, &mask, mode);
    }
    NotifyChange(65, false);
}

// Character style and paragraph style go on in two engine steps, each preceded by its own undo
// record. It sends no change notification itself; its callers do that.
void QSStyledText::ApplyNamedStyle(const QSStyleSheetID& id, const QSRangeSpec& range)
{
    PrepareDrawing();
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    const int mode = RedrawMode();
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    {
        QSStyledDocLock d(GetDocument());
        te_apply_named_style(d.Get(), &engineRange, id.GetStyleID(), mode);
    }
    // The first lock has been released by its block before this record is made.
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    QSStyledDocLock d(GetDocument());
    te_apply_named_para_style(d.Get(), &engineRange, id.GetParagraphStyleID(), mode);
}

// Takes the named style keys off the range but leaves its look alone: only the key is masked, and
// the zeroed format sets it to 0. Character and paragraph formats are cleared in separate steps,
// each recorded for undo.
void QSStyledText::ClearStyleSheetIDs(const QSRangeSpec& range)
{
    PrepareDrawing();
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    const int mode = RedrawMode();
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    {
        TeCharFormat format{};
        TeCharFormat mask{};
        mask.namedStyleKey = kAllOnes32;
        QSStyledDocLock d(GetDocument());
        te_set_char_format(d.Get(), &engineRange, &format, &mask, mode);
    }
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    TeParaFormat format{};
    TeParaFormat mask{};
    mask.namedStyleKey = kAllOnes32;
    QSStyledDocLock d(GetDocument());
    te_set_para_format(d.Get(), &engineRange, &format, &mask, mode);
}

// Builds character, font and paragraph formats from the document's defaults and either adds them
// as a new style or changes an existing one. The description is not const because a new style's
// keys are written back into it.
void QSStyledText::DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc)
{
    PrepareDrawing();
    // Space before is given in lines of the style's font.
    std::int32_t lineHeight = 0;
    // Without a graphics object the line height stays 0, and so does the space before.
    if (std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(GetDocument()))
        lineHeight = graphics->GetFontMetrics(font).GetHeight();
    const std::int32_t pageWidth = GetPageRect().width;
    QSStyledDocLock d(GetDocument());
    TeGlobals* globals = d->globals;

    // Starting from the defaults gives sensible contents to the fields that the font and the
    // description do not cover.
    TeFontEntry entry = globals->defaultFont;
    // Cut to one byte less than the field, which is then zeroed, so a terminator remains after
    // even the longest name. GetFontDesc relies on the flag set below when it reads names.
    const std::string name = MapFont(font.GetName()).substr(0, sizeof(entry.name) - 1);
    std::memset(entry.name, 0, sizeof(entry.name));
    std::memcpy(entry.name, name.data(), name.size());
    entry.flags |= kTeFontNameTerminated;

    TeCharFormat character = globals->defaultCharFormat;
    character.metrics[kTeMetricPointSize] = ToEnginePoints(font.GetSize());
    // Bit 28 has the same index as the custom style entry, which holds a number, so it is kept out
    // of the conversion.
    StoreStyleBits(font.GetStyle() & ~(1u << 28), character);
    if (font.GetStyle() & kStyleBold)
        character.metrics[kTeMetricSpacing] = kBoldSpacing;
    character.textColor = QSColorToTeColor(font.GetTextColor());

    TeParaFormat paragraph = globals->defaultParaFormat;
    paragraph.alignment = static_cast<std::int16_t>(desc.GetAlignment());
    paragraph.leftIndent = desc.GetLeftIndent();
    paragraph.rightIndent = pageWidth - desc.GetRightIndent();
    paragraph.firstIndent = desc.GetFirstIndent();
    paragraph.lineSpacing = desc.GetSpacing();
    // For example, 2 lines in a font 14 high give 28.
    paragraph.spaceBefore = desc.GetSpaceBefore() * lineHeight;
    paragraph.flags = static_cast<std::int16_t>(desc.GetNewPage() ? (paragraph.flags | kTeParaBreakBefore)
                                                                   : (paragraph.flags & ~kTeParaBreakBefore));

    const QSStyleSheetID id = desc.GetStyleSheetID();
    // An undefined ID means the style does not exist yet. Otherwise both halves are changed under
    // their present keys, so the ID held by the caller stays good.
    if (id.IsUndefined()) {
        const std::int32_t paragraphKey = te_add_named_para_style(d.Get(), &paragraph);
        const std::int32_t characterKey = te_add_named_style(d.Get(), &character, &entry);
        // The character key comes first, although the paragraph style is added first.
        desc.SetStyleSheetID(QSStyleSheetID(characterKey, paragraphKey, true));
    } else {
        te_change_named_style(d.Get(), id.GetStyleID(), &character, &entry, RedrawMode());
        te_change_named_para_style(d.Get(), id.GetParagraphStyleID(), &paragraph, RedrawMode());
    }
    PostNotification(kParagraphStyleChangedNotification, true);
}

// Styles the whole paragraph around the position after separating it at its line breaks. The
// ranges are worked out before that split and stay right, because each break is replaced by a
// single carriage return.
void QSStyledText::ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position)
{
    const std::int32_t offset = ResolvePosition(position);
    const QSGenericRange<int> paragraph = ParagraphAround(offset, true);
    const QSGenericRange<int> text = ParagraphAround(paragraph.start, false);
    SplitParagraphAtLineBreaks(text.start);
    const std::int32_t length = GetLength();
    QSGenericRange<int> styled = text;
    // Every paragraph but the last has a carriage return, and the style must cover it too. In
    // "ab\rcd" the first paragraph is styled over 0..3, the last over 3..5.
    if (text.end != length)
        ++styled.end;
    // An empty paragraph loses its old style keys before the new ones go on.
    if (text.start == text.end)
        ClearStyleSheetIDs(QSRangeSpec(styled));
    ApplyNamedStyle(id, QSRangeSpec(styled));
    // Skipped only for an empty paragraph at the very end, where the style went onto an empty
    // range.
    if (!(text.end == length && styled.start == styled.end))
        ReselectInsertionPoint();
    PostNotification(kFontChangedNotification, false);
}

// Turns the nearest line break on each side of a point into a carriage return, so that the line
// there becomes a paragraph of its own. Breaks farther away stay.
void QSStyledText::SplitParagraphAtLineBreaks(std::int32_t position)
{
    const QSGenericRange<int> selection = GetSelectionRange();
    std::int32_t at = position;
    // At the selection its end decides, not its start. For a selection 4..9 the point is 8, the
    // last selected character; a bare caret is used as it is.
    if (position == -1 || position == selection.start)
        at = selection.start < selection.end ? selection.end - 1 : selection.end;
    const QSGenericRange<int> paragraph = GetParagraphBoundsAt(at);
    char lineBreak = '\n';
    {
        QSStyledDocLock d(GetDocument());
        // The code for a line break comes from the document's own settings, so the initial value
        // is just a placeholder. The lock ends before the text is read and edited.
        lineBreak = static_cast<char>(d->globals->codes.lineBreak);
    }
    std::int32_t before = -1;
    // Searches backward from the character before the point, and the next loop searches forward
    // from the point itself. With breaks at 3, 7 and 12 and the point at 9, this finds 7 and then
    // 12.
    for (std::int32_t i = at - 1; i >= paragraph.start && before < 0; --i)
        if (GetCharAt(i) == lineBreak)
            before = i;
    std::int32_t after = -1;
    for (std::int32_t i = std::max(at, paragraph.start); i < paragraph.end && after < 0; ++i)
        if (GetCharAt(i) == lineBreak)
            after = i;
    // One character replaces one, so the second offset still holds after the first replacement.
    for (std::int32_t i : {before, after})
        if (i >= 0)
            ReplaceText("\r", QSRangeSpec(i, i + 1), false, false);
    // The replacements may have moved the selection; its old offsets are still right, as the
    // length has not changed.
    SetSelectionAndNotify(QSRangeSpec(selection), false);
}

// ---- tab stops and colours

std::vector<QSTabStop> QSStyledText::GetTabStops(const QSRangeSpec& range)
{
    // The engine fills two parallel tables, one of tabs and one of masks, which this method
    // creates and must dispose of.
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    TeMemPool* pool = QSStyledEngine::GetPool();
    const TeMemHandle tabs = te_new_memory(pool, sizeof(TeTab), 0, 4, true);
    const TeMemHandle masks = te_new_memory(pool, sizeof(std::int32_t), 0, 4, true);
    {
        QSStyledDocLock d(GetDocument());
        te_get_tabs(d.Get(), &engineRange, tabs, masks, nullptr);
    }
    std::vector<QSTabStop> stops;
    for (std::int32_t i = 0; i < te_record_count(tabs); ++i) {
        const TeTab tab = *te_record<TeTab>(tabs, i);
        const std::int32_t kind = tab.kind;
        // Entries of kind 0 are no tab stops. The index still advances, so each tab stays paired
        // with its own mask.
        if (kind == 0)
            continue;
        // Kinds 2, 3 and 4 pass through, and any other nonzero kind is reported as 1.
        const bool known = kind == 2 || kind == 3 || kind == 4;
        // A tab without a matching mask entry is reported as not valid.
        const bool valid = i < te_record_count(masks) && *te_record<std::int32_t>(masks, i) != 0;
        stops.emplace_back(tab.position, known ? kind : 1, valid);
    }
    te_dispose_memory(tabs);
    te_dispose_memory(masks);
    return stops;
}

// The selection test and the undo record both come before the engine changes the tabs.
void QSStyledText::AddTabStop(const QSTabStop& tab, const QSRangeSpec& range)
{
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    const bool atSelection = IsSelection(r);
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    const TeTab engineTab{tab.kind, 0, tab.position, 0};
    {
        QSStyledDocLock d(GetDocument());
        te_set_tabs(d.Get(), &engineRange, &engineTab, RedrawMode());
    }
    NotifyChange(atSelection ? 65 : 1, false);
}

double QSStyledText::GetDefaultTabSpacing(const QSRangeSpec& range)
{
    const QSGenericRange<int> r = ResolveRange(range);
    const TeRange engineRange{r.start, r.end};
    TeParaFormat format{};
    TeParaFormat mask{};
    QSStyledDocLock d(GetDocument());
    te_get_para_format(d.Get(), &engineRange, false, &format, &mask);
    // Converts points to inches: an interval of 36 gives 0.5. The mask is not looked at, so a
    // mixed range yields whichever value the engine reports.
    return format.defaultTabInterval / kPointsPerInch;
}

QSColor QSStyledText::GetBackgroundColor()
{
    TeColor colour{};
    te_get_background_color(GetDocument(), &colour);
    return TeColorToQSColor(colour);
}

// The colour belongs to the document as a whole, hence no range. The undo record is made before
// the change.
void QSStyledText::SetBackgroundColor(const QSColor& color)
{
    RecordStyledInput(*this, kUndoFormat, -1, -1);
    const TeColor colour = QSColorToTeColor(color);
    te_set_background_color(GetDocument(), &colour);
}

// Reads the attribute word, changes the one bit and writes the word back, so that the other
// attributes survive.
void QSStyledText::SetTypingFullRedraw(bool on)
{
    const std::uint32_t word = te_get_attributes(GetDocument());
    te_set_attributes(GetDocument(), on ? (word | 0x80) : (word & ~0x80u));
    NotifyChange(4, false);
}

// Changes its single bit in the same way, but without announcing a change.
void QSStyledText::SetTypingComposition(bool on)
{
    const std::uint32_t word = te_get_attributes(GetDocument());
    te_set_attributes(GetDocument(), on ? (word | 0x800) : (word & ~0x800u));
}
