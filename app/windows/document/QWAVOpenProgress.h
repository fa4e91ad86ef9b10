// The progress dialog of opening and importing files.
#pragma once

#include "QSAVOpenProgress.h"

// Shows the platform's measured progress dialog, with Cancel. It follows the
// progress the readers and the first layout post, disables the main window and
// lets the program repaint while the file is read. Cancel stops the open at
// the next step reported (QSCancelledException): a half-read script is nothing
// a writer could keep, so the open leaves no window and changes nothing. A run
// without widgets shows nothing.
//
// An open may show two dialogs one after the other (the reading's, then the
// layout's): a Cancel pressed as the first went stops the open when the
// second would show (ShowProgress throws QSCancelledException then).
class QWAVOpenProgress : public QSAVOpenProgressFactory {
public:
    std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) override;
    // A new open starts without a Cancel carried from the last one.
    static void ForgetCancel();
    // Whether the writer pressed Cancel in a dialog of the open since ForgetCancel.
    static bool WasCancelled();
};
