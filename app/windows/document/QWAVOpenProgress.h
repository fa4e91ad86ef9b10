// The progress dialog of opening and importing files.
#pragma once

#include "QSAVOpenProgress.h"

// Shows the platform's measured progress dialog, without Cancel: a half-read
// script is nothing a writer could keep. It follows the progress the readers
// post, disables the main window and lets the program repaint while the file
// is read. A run without widgets shows nothing.
class QWAVOpenProgress : public QSAVOpenProgressFactory {
public:
    std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) override;
};
