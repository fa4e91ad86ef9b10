// The progress dialog of opening and importing files.
#pragma once

#include "QSAVOpenProgress.h"

// Shows the platform's measured progress dialog, with Cancel. It follows the
// progress the readers and the first layout post, disables the main window and
// lets the program repaint while the file is read. Cancel stops the open at
// the next step reported (QSCancelledException): a half-read script is nothing
// a writer could keep, so the open leaves no window and changes nothing. A run
// without widgets shows nothing.
class QWAVOpenProgress : public QSAVOpenProgressFactory {
public:
    std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) override;
};
