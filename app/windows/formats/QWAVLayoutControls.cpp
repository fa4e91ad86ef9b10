// The Layout dialog's decisions.
#include "QWAVLayoutControls.h"

// Turns a layout's options into one value per control and back, and works out which controls are
// enabled. The dialog starts from FromOptions, passes edited values through Corrected, and builds
// the options to apply with ToOptions. The two choices are numbered in button order, so a wide
// video column, a true flag in the options, is value 0 here. No state is kept between calls.
QWAVLayoutValues QWAVLayoutControls::FromOptions(const QSAVLayoutOptions& o)
{
    QWAVLayoutValues v;
    v.showDetailedHeader = o.GetShowDetailedHeader();
    v.detailedHeaderOnAllPages = o.GetDetailedHeaderOnAllPages();
    v.showHeader = o.GetShowHeader();
    v.showFooter = o.GetShowFooter();
    v.showSceneBoxes = o.GetShowSceneBoxes();
    v.printSceneBoxes = o.GetPrintSceneBoxes();
    v.showColumnSeparator = o.GetShowColumnSeparator();
    v.printColumnSeparator = o.GetPrintColumnSeparator();
    v.showColumnLabels = o.GetShowColumnLabels();
    v.offsetForHolePunch = o.GetOffsetForHolePunch();
    v.videoColumn = o.GetWideVideoColumn() ? 0 : 1;
    v.character = o.GetCharacterInlineWithDialogue() ? 1 : 0;
    return v;
}

// With the scene boxes hidden but still set to print, the print value comes back false; a print
// value that was off is never turned on.
QWAVLayoutValues QWAVLayoutControls::Corrected(QWAVLayoutValues v)
{
    v.printColumnSeparator = v.printColumnSeparator && v.showColumnSeparator;
    v.printSceneBoxes = v.printSceneBoxes && v.showSceneBoxes;
    return v;
}

QSAVLayoutOptions QWAVLayoutControls::ToOptions(const QWAVLayoutValues& v)
{
    QSAVLayoutOptions o;
    // Options without a control stay as Clear leaves them, so the result does not describe the
    // whole layout. That is why Enabling needs the layout's own options.
    o.Clear();
    o.SetShowHeader(v.showHeader);
    o.SetShowFooter(v.showFooter);
    o.SetShowDetailedHeader(v.showDetailedHeader);
    o.SetDetailedHeaderOnAllPages(v.detailedHeaderOnAllPages);
    o.SetShowSceneBoxes(v.showSceneBoxes);
    o.SetPrintSceneBoxes(v.printSceneBoxes);
    o.SetShowColumnSeparator(v.showColumnSeparator);
    o.SetPrintColumnSeparator(v.printColumnSeparator);
    o.SetShowColumnLabels(v.showColumnLabels);
    o.SetOffsetForHolePunch(v.offsetForHolePunch);
    o.SetWideVideoColumn(v.videoColumn == 0);
    o.SetCharacterInlineWithDialogue(v.character == 1);
    return o;
}

// Controls missing from the answer do not depend on anything. A print control needs both its
// layout condition and its show value.
std::vector<std::pair<int, bool>> QWAVLayoutControls::Enabling(const QWAVLayoutValues& v, const QSAVLayoutOptions& layout)
{
    const bool columns = layout.GetVideoInOwnColumn();
    const bool video = layout.GetVideoShown();
    return {
        {kDetailedHeaderOnAllPages, v.showDetailedHeader},
        {kCharacterAbove, columns},
        {kCharacterInline, columns},
        {kWideVideo, columns},
        {kNarrowVideo, columns},
        {kShowColumnSeparator, columns},
        {kShowColumnLabels, columns},
        {kShowSceneBoxes, video},
        {kPrintColumnSeparator, columns && v.showColumnSeparator},
        {kPrintSceneBoxes, video && v.showSceneBoxes},
    };
}
