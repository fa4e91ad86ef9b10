// What the Layout dialog's controls show and enable for a layout's options, and the options they make, decided without widgets.
#pragma once

#include "QSAVLayoutOptions.h"

#include <utility>
#include <vector>

// One value per control of the dialog.
struct QWAVLayoutValues {
    bool showDetailedHeader = false;
    bool detailedHeaderOnAllPages = false;
    bool showHeader = false;
    bool showFooter = false;
    bool showSceneBoxes = false;
    bool printSceneBoxes = false;
    bool showColumnSeparator = false;
    bool printColumnSeparator = false;
    bool showColumnLabels = false;
    bool offsetForHolePunch = false;
    int videoColumn = 0;  // 0 wide, 1 narrow
    int character = 0;    // 0 above dialogue, 1 inline with it

    bool operator==(const QWAVLayoutValues&) const = default;
};

class QWAVLayoutControls {
public:
    enum ControlId {
        kShowHeader = 1003,
        kShowFooter = 1004,
        kShowDetailedHeader = 1005,
        kDetailedHeaderOnAllPages = 1006,
        kShowSceneBoxes = 1007,
        kShowColumnSeparator = 1008,
        kShowColumnLabels = 1009,
        kCharacterAbove = 1024,
        kCharacterInline = 1025,
        kWideVideo = 1026,
        kNarrowVideo = 1027,
        kHolePunch = 1034,
        kPrintColumnSeparator = 1315,
        kPrintSceneBoxes = 1316,
    };

    static QWAVLayoutValues FromOptions(const QSAVLayoutOptions& options);
    // A print value stays only while its show value is set.
    static QWAVLayoutValues Corrected(QWAVLayoutValues values);
    // The options OK applies: the controls' values, nothing else.
    static QSAVLayoutOptions ToOptions(const QWAVLayoutValues& values);
    // Each control whose enabling depends on the values or the layout, and
    // whether it is enabled. The layout's options say whether video and audio
    // have columns of their own and whether Video is shown.
    static std::vector<std::pair<int, bool>> Enabling(const QWAVLayoutValues& values, const QSAVLayoutOptions& layout);
};
