// What a paste or drop of a scrap took of it: nothing, part or all, and where text was cut to fit.
#pragma once

#include "QSGenericRange.h"

#include <string>

// How much of a scrap went in. A move takes its text from where it came from
// only when all of it went in: a field with a size limit may keep only part.
enum class QSAVTaken { Nothing, Part, Whole };

struct QSAVPasteOutcome {
    QSAVTaken taken = QSAVTaken::Nothing;
    // The status-bar label of the field that cut the text to fit ("Header
    // Entry"), or that had no room for any of it (taken Nothing); empty when
    // nothing was cut.
    std::string cutIn;
    // Where the pasted text went in the field's item, its blanks included:
    // item offsets, empty when nothing went in.
    QSGenericRange<int> inserted{0, 0};

    bool IsWhole() const { return taken == QSAVTaken::Whole; }
};

// The alert that text was cut to fit, or that none of it fitted, when so:
// shown by the command that pasted or dropped, once nothing else holds the mouse.
void ShowCutAlert(const QSAVPasteOutcome& outcome);
inline constexpr char kAVLettersReplacedMessage[] = "Letters the script cannot hold were replaced with \"?\".";

// The alert that letters the script cannot hold went into it as "?": shown
// once, after the command that put them in (a replacement the writer typed).
void ShowLettersReplacedAlert();
// The same for another program's text pasted or dropped, when letters were
// replaced and something of it went in: shown as ShowCutAlert is, once for
// the paste or drop.
void ShowLettersReplacedAlert(const QSAVPasteOutcome& outcome, bool lettersReplaced);
