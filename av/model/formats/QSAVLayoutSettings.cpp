// Reads the Layout dialog's options out of a format and converts the format to new ones: areas shown, body flags, columns.
#include "QSAVLayoutSettings.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVLengths.h"
#include "QSAVMultiColumnContainerSpec.h"

#include <cstdint>
#include <vector>

namespace {

// Translates between a format's stored layout and a flat record of options, in both directions.
// Reading derives each option from the format's page areas, body and field rules; applying
// compares two such records and writes just the differences back. The body's drawing flags go
// through one table in both directions, while columns are replaced as a whole from a table of
// presets. Order matters when applying: the columns are set first, then the audio rules are moved
// into them, and the headings are centred last because they follow the columns' final widths and
// number.
constexpr int kPageHeader = 0;
constexpr int kPageFooter = 1;
// A video column this share of the body's width or more is wide.
constexpr double kWideVideoShare = 0.333;
// Every column runs from half an inch to 7.75 inches below the body's top.
constexpr double kColumnTop = 0.5;
constexpr double kColumnBottom = 7.75;
// Taken from the width of the last column alone; no column's left edge moves.
constexpr std::int32_t kHolePunchOffset = kAVQuarterInch;

// The options each flag of the body shows.
const struct {
    // Reading passes flag's result to setOption, applying passes option's result to setFlag, so
    // one row serves both directions. A row that pairs the wrong members would read one flag and
    // write another.
    bool (QSAVLayoutOptions::*option)() const;
    void (QSAVLayoutOptions::*setOption)(bool);
    bool (QSAVMultiColumnContainerSpec::*flag)() const;
    void (QSAVMultiColumnContainerSpec::*setFlag)(bool);
} kBodyFlags[] = {
    {&QSAVLayoutOptions::GetShowSceneBoxes, &QSAVLayoutOptions::SetShowSceneBoxes,
     &QSAVMultiColumnContainerSpec::GetDrawSceneSeparators, &QSAVMultiColumnContainerSpec::SetDrawSceneSeparators},
    {&QSAVLayoutOptions::GetPrintSceneBoxes, &QSAVLayoutOptions::SetPrintSceneBoxes,
     &QSAVMultiColumnContainerSpec::GetPrintSceneSeparators, &QSAVMultiColumnContainerSpec::SetPrintSceneSeparators},
    {&QSAVLayoutOptions::GetShowColumnSeparator, &QSAVLayoutOptions::SetShowColumnSeparator,
     &QSAVMultiColumnContainerSpec::GetDrawVerticalLines, &QSAVMultiColumnContainerSpec::SetDrawVerticalLines},
    {&QSAVLayoutOptions::GetPrintColumnSeparator, &QSAVLayoutOptions::SetPrintColumnSeparator,
     &QSAVMultiColumnContainerSpec::GetPrintVerticalLines, &QSAVMultiColumnContainerSpec::SetPrintVerticalLines},
    {&QSAVLayoutOptions::GetShowColumnLabels, &QSAVLayoutOptions::SetShowColumnLabels,
     &QSAVMultiColumnContainerSpec::GetDrawColumnLabels, &QSAVMultiColumnContainerSpec::SetDrawColumnLabels},
};

// Left and right edges in inches, not a width; ColumnRect turns them into a rectangle.
struct ColumnSpan {
    double left;
    double right;
};

// Inches from the left of the body area, for wide or narrow video and
// Character above or inline with Dialogue.
const struct {
    // The two flags are the key of a row. The four rows cover each combination once, so the search
    // in SetColumns finds exactly one.
    bool wideVideo;
    bool characterInline;
    std::vector<ColumnSpan> columns;
    // Lies in the gap between the video column and the first audio column, for example 3.15
    // between 3.0 and 3.25. The three-column rows have no line between Character and Dialogue.
    double verticalLine;
} kColumnLayouts[] = {
    {true, false, {{0.125, 3.0}, {3.25, 7.25}}, 3.15},
    {true, true, {{0.125, 3.0}, {3.25, 4.75}, {4.8, 7.25}}, 3.15},
    {false, false, {{0.125, 2.0}, {2.25, 7.25}}, 2.1},
    {false, true, {{0.125, 2.5}, {2.75, 4.5}, {4.55, 7.25}}, 2.6},
};

// Each edge converts to whole points on its own; widths are the differences.
QSRect ColumnRect(const ColumnSpan& span)
{
    // At 72 points to the inch the span 0.125 to 3.0 gives left 9 and width 216 - 9 = 207.
    // Subtracting converted edges keeps the right edge where its own conversion puts it, with no
    // second rounding.
    const std::int32_t left = AVInchesToPoints(span.left);
    const std::int32_t top = AVInchesToPoints(kColumnTop);
    return QSRect(left, top, AVInchesToPoints(span.right) - left, AVInchesToPoints(kColumnBottom) - top);
}

void SetAlignment(QSAVBodyTextFieldRules* rules, std::int32_t alignment)
{
    if (!rules)
        return;
    // The spec is changed in a copy and set back whole, so the paragraph's other settings are
    // kept.
    QSAVParagraphSpec spec = rules->GetParagraphSpec();
    spec.SetAlignment(alignment);
    rules->SetParagraphSpec(spec);
}

void SetContainer(QSAVBodyTextFieldRules* rules, std::int32_t containerID)
{
    // Null stands for an element the format has no body rules for, and is passed over.
    if (rules)
        rules->SetContainerID(containerID);
}

std::int32_t ContainerOf(const QSAVBodyTextFieldRules* rules, std::int32_t fallback)
{
    // The fallback lets the next element be placed even when the one it would follow is absent.
    return rules ? rules->GetContainerID() : fallback;
}

} // namespace

// Takes kPageHeader or kPageFooter. The result may be null, and the callers check it before use.
QSAVHeaderFooterContainerSpec* QSAVLayoutSettings::GetPageArea(int n) const
{
    return QSAVFormat::FindHeaderFooterContainerSpec(mFormat.GetPageContainerSpec(), n);
}

QSAVComplexAVHeaderContainerSpec* QSAVLayoutSettings::GetDetailedHeader() const
{
    return mFormat.GetPageContainerSpec().GetDetailedHeaderSpec();
}

QSAVMultiColumnContainerSpec* QSAVLayoutSettings::GetBody() const
{
    return mFormat.GetPageContainerSpec().GetMultiColumnSpec();
}

QSAVLayoutOptions QSAVLayoutSettings::GetCurrentOptions() const
{
    QSAVLayoutOptions options;
    options.Clear();
    const QSAVHeaderFooterContainerSpec* header = GetPageArea(kPageHeader);
    const QSAVHeaderFooterContainerSpec* footer = GetPageArea(kPageFooter);
    const QSAVComplexAVHeaderContainerSpec* detailedHeader = GetDetailedHeader();
    // An area that exists but is set to no pages reads as not shown, just like a missing one.
    options.SetShowHeader(header && header->GetWhichPages() != kAVNoPages);
    options.SetShowFooter(footer && footer->GetWhichPages() != kAVNoPages);
    options.SetShowDetailedHeader(detailedHeader && detailedHeader->GetWhichPages() != kAVNoPages);
    // A header on the first page only therefore reads as shown, with this flag false.
    options.SetDetailedHeaderOnAllPages(detailedHeader && detailedHeader->GetWhichPages() == kAVAllPages);
    // Without a body the table's flags stay false, as Clear left them.
    if (const QSAVMultiColumnContainerSpec* body = GetBody()) {
        for (const auto& flag : kBodyFlags)
            (options.*flag.setOption)((body->*flag.flag)());
    }
    options.SetVideoInOwnColumn(IsVideoInOwnColumn());
    options.SetVideoShown(IsVideoShown());
    options.SetOffsetForHolePunch(mFormat.GetPageContainerSpec().GetOffsetForHolePunch());
    options.SetWideVideoColumn(IsWideVideoColumn());
    options.SetCharacterInlineWithDialogue(mFormat.IsCharacterInOwnColumn());
    return options;
}

bool QSAVLayoutSettings::ApplyOptions(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted)
{
    bool changed = ApplyPageAreas(current, wanted);
    // The call stands left of || so that it runs even when the page areas have already changed;
    // the other way round it would be skipped.
    changed = ApplyBodyFlags(current, wanted) || changed;
    const bool holePunchChanged = current.GetOffsetForHolePunch() != wanted.GetOffsetForHolePunch();
    if (holePunchChanged)
        mFormat.GetPageContainerSpec().SetOffsetForHolePunch(wanted.GetOffsetForHolePunch());
    // Whether video is shown or has its own column is not compared, since those two options only
    // describe the format.
    const bool columnsChanged = current.GetWideVideoColumn() != wanted.GetWideVideoColumn() ||
                                current.GetCharacterInlineWithDialogue() != wanted.GetCharacterInlineWithDialogue();
    if (columnsChanged) {
        SetColumns(wanted);
        // Runs for a change of video width too, so the audio rules' containers are set again even
        // when Character stays where it was.
        MoveAudioRules(wanted.GetCharacterInlineWithDialogue());
    } else if (holePunchChanged) {
        // Only when the columns were not reset: SetColumns already allows for the hole punch, and
        // a second offset would narrow the last column twice.
        OffsetLastColumn(wanted.GetOffsetForHolePunch());
    }
    if (columnsChanged || holePunchChanged)
        CentreColumnLabels();
    return changed || holePunchChanged || columnsChanged;
}

bool QSAVLayoutSettings::ApplyPageAreas(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted)
{
    bool changed = false;
    const struct {
        bool now;
        bool then;
        QSAVHeaderFooterContainerSpec* area;
    } areas[] = {{current.GetShowHeader(), wanted.GetShowHeader(), GetPageArea(kPageHeader)},
                 {current.GetShowFooter(), wanted.GetShowFooter(), GetPageArea(kPageFooter)}};
    for (const auto& a : areas) {
        // Compares shown with shown, so an area that is on some pages and stays on keeps its page
        // setting. One switched on goes to all pages.
        if (a.now == a.then)
            continue;
        changed = true;
        if (a.area)
            a.area->SetWhichPages(a.then ? kAVAllPages : kAVNoPages);
    }
    if (current.GetShowDetailedHeader() != wanted.GetShowDetailedHeader() ||
        current.GetDetailedHeaderOnAllPages() != wanted.GetDetailedHeaderOnAllPages()) {
        changed = true;
        if (QSAVComplexAVHeaderContainerSpec* detailedHeader = GetDetailedHeader()) {
            // Not shown wins over the all-pages flag: shown false with all pages true still gives
            // kAVNoPages.
            detailedHeader->SetWhichPages(!wanted.GetShowDetailedHeader()       ? kAVNoPages
                                          : wanted.GetDetailedHeaderOnAllPages() ? kAVAllPages
                                                                                 : kAVFirstPageOnly);
        }
    }
    return changed;
}

bool QSAVLayoutSettings::ApplyBodyFlags(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted)
{
    QSAVMultiColumnContainerSpec* body = GetBody();
    if (!body)
        return false;
    bool changed = false;
    for (const auto& flag : kBodyFlags) {
        // A flag equal in both records is not written, so the body keeps whatever value it has.
        if ((current.*flag.option)() == (wanted.*flag.option)())
            continue;
        (body->*flag.setFlag)((wanted.*flag.option)());
        changed = true;
    }
    return changed;
}

// The table's columns span the body without the hole-punch offset; with the
// offset on, the last column leaves room for it.
void QSAVLayoutSettings::SetColumns(const QSAVLayoutOptions& wanted)
{
    QSAVMultiColumnContainerSpec* body = GetBody();
    if (!body)
        return;
    for (const auto& layout : kColumnLayouts) {
        if (layout.wideVideo != wanted.GetWideVideoColumn() ||
            layout.characterInline != wanted.GetCharacterInlineWithDialogue())
            continue;
        std::vector<QSRect> rects;
        for (const ColumnSpan& span : layout.columns)
            rects.push_back(ColumnRect(span));
        // Safe to take the last one, as each preset has at least two columns. Its left edge stays,
        // so the space is freed on the right.
        if (wanted.GetOffsetForHolePunch())
            rects.back().width -= kHolePunchOffset;
        body->SetNumberOfColumns(static_cast<std::int32_t>(rects.size()));
        body->SetColumnRects(rects);
        body->SetHorizontalLinePositions({AVInchesToPoints(layout.verticalLine)});
        return;
    }
}

void QSAVLayoutSettings::MoveAudioRules(bool characterInline)
{
    QSAVBodyTextFieldRules* character = FindBodyRules(kAVElementCharacter);
    QSAVBodyTextFieldRules* dialogue = FindBodyRules(kAVElementDialogue);
    QSAVBodyTextFieldRules* parenthetical = FindBodyRules(kAVElementParenthetical);
    if (characterInline) {
        // Only Character's alignment changes here; Dialogue and Parenthetical keep theirs.
        SetAlignment(character, 2);
        SetContainer(character, 1);
        SetContainer(dialogue, 2);
        // Read after Dialogue has been moved, so that Parenthetical lands in the same column; 2 is
        // used when there is no Dialogue.
        SetContainer(parenthetical, ContainerOf(dialogue, 2));
        return;
    }
    // All three share one column again, so the alignment set for the inline layout is taken back.
    for (QSAVBodyTextFieldRules* rules : {character, dialogue, parenthetical})
        SetAlignment(rules, 0);
    // Dialogue goes first because the other two take their container from it.
    SetContainer(dialogue, 1);
    SetContainer(character, ContainerOf(dialogue, 1));
    // Follows Character, else Dialogue, else container 1.
    SetContainer(parenthetical, ContainerOf(character, ContainerOf(dialogue, 1)));
}

// The headings stand over the columns as they are now: the first over the
// video column, the second over the audio columns.
void QSAVLayoutSettings::CentreColumnLabels()
{
    // With three columns the second heading spans columns 1 to 2, with two columns just column 1.
    if (QSAVMultiColumnContainerSpec* body = GetBody())
        body->CenterColumnLabels({{0, 0}, {1, body->GetNumberOfColumns() - 1}});
}

void QSAVLayoutSettings::OffsetLastColumn(bool holePunch)
{
    QSAVMultiColumnContainerSpec* body = GetBody();
    if (!body)
        return;
    std::vector<QSRect> rects = body->GetColumnRects();
    if (rects.empty())
        return;
    // A relative change, so it must run once per switch of the setting: on takes a quarter inch
    // off, off gives the same amount back.
    rects.back().width += holePunch ? -kHolePunchOffset : kHolePunchOffset;
    body->SetColumnRects(rects);
}

// The pointer belongs to the format's rules list; null when no rules carry exactly this mapping.
QSAVFieldRules* QSAVLayoutSettings::FindRulesByElementMapping(const std::string& elementID) const
{
    for (const auto& rules : mFormat.GetFieldRulesMgr().GetRulesList()) {
        if (rules->GetElementMapping() == elementID)
            return rules.get();
    }
    return nullptr;
}

QSAVBodyTextFieldRules* QSAVLayoutSettings::FindBodyRules(const std::string& elementID) const
{
    // Only the first match is tried: if it is not a body rule the result is null, even if a later
    // one would be.
    return dynamic_cast<QSAVBodyTextFieldRules*>(FindRulesByElementMapping(elementID));
}

QSAVFieldRules* QSAVLayoutSettings::FindShownRules(const std::string& elementID) const
{
    for (const auto& rules : mFormat.GetFieldRulesMgr().GetRulesList()) {
        // Asks the rules themselves instead of comparing the mapping text as
        // FindRulesByElementMapping does.
        if (rules->MapsElement(elementID))
            return rules.get();
    }
    return nullptr;
}

bool QSAVLayoutSettings::IsVideoShown() const
{
    const auto* video = dynamic_cast<const QSAVBodyTextFieldRules*>(FindShownRules(kAVElementVideo));
    return video && !video->IsHidden();
}

bool QSAVLayoutSettings::IsVideoInOwnColumn() const
{
    const QSAVFieldRules* video = FindShownRules(kAVElementVideo);
    if (!video)
        return false;
    // The list includes the video rules themselves, so rules that map both Video and an audio
    // element also rule out a column of its own.
    for (const auto& rules : mFormat.GetFieldRulesMgr().GetRulesList()) {
        const bool audio = rules->MapsElement(kAVElementCharacter) || rules->MapsElement(kAVElementParenthetical) ||
                           rules->MapsElement(kAVElementDialogue);
        if (audio && rules->GetContainerID() == video->GetContainerID())
            return false;
    }
    const QSAVMultiColumnContainerSpec* body = GetBody();
    if (!body)
        return false;
    // Stored values may be anything: the column range is computed wide.
    const std::int64_t first = body->GetFirstContainerID();
    const std::int64_t id = video->GetContainerID();
    // With a first container of 0 and three columns, ids 0 to 2 pass; with no columns none does.
    return id >= first && id <= first + body->GetNumberOfColumns() - 1;
}

bool QSAVLayoutSettings::IsWideVideoColumn() const
{
    if (!IsVideoInOwnColumn())
        return false;
    // Neither video nor body needs a null check here, because IsVideoInOwnColumn is true only when
    // both exist.
    const QSAVFieldRules* video = FindShownRules(kAVElementVideo);
    const QSAVMultiColumnContainerSpec* body = GetBody();
    const std::int32_t id = video->GetContainerID();
    if (id == kAVNoContainerID)
        return false;
    const std::int32_t bodyWidth = body->GetFirstPageLocation().width;
    const std::int64_t column = static_cast<std::int64_t>(id) - body->GetFirstContainerID();
    // The width is checked before it divides. The index is held against the rectangles themselves,
    // since the earlier test used only the column count.
    if (bodyWidth <= 0 || column < 0 || column >= static_cast<std::int64_t>(body->GetColumnRects().size()))
        return false;
    const QSRect rect = body->GetColumnRect(static_cast<std::int32_t>(column));
    // An exact third, 0.3333, passes because the limit is slightly lower; 149 of 450, 0.331, does
    // not.
    return static_cast<double>(rect.width) / bodyWidth >= kWideVideoShare;
}
