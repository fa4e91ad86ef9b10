// The stored form of the toolbar manager ("TooL"): tooltip setting, button catalogue, toolbar states and next toolbar id.
#pragma once

#include "QWToolbarButton.h"
#include "QWToolbarState.h"

#include <cstdint>
#include <vector>

class QSIStream;
class QSOStream;

// Toolbar ids run from here; the toolbar menu has room for kToolbarIdCount of them.
constexpr std::int32_t kFirstToolbarId = 40000;
constexpr std::int32_t kToolbarIdCount = 100;

struct QWToolbarLayout {
    bool largeButtons = false;
    bool showTooltips = true;
    std::vector<QWToolbarButton> catalogue;
    std::vector<QWToolbarState> states;
    std::int32_t nextToolbarId = kFirstToolbarId;
};

// In order: large buttons, a boolean always 0, show tooltips, the catalogue
// and the states (each a vector object), the next toolbar id.
void WriteToolbarLayout(QSOStream& stream, const QWToolbarLayout& layout);
// A layout that stops before its last value, or that holds no toolbar at all
// (which this program never stores), is "Corrupted file" like any other damage.
void ReadToolbarLayout(QSIStream& stream, QWToolbarLayout& layout);
