// The alternate-font question: the dialog that asks the user for a font to use in place of a missing one.
#pragma once

#include "QSAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class QSAltFontDialog {
public:
    enum Result : std::int32_t { kOK = 1, kCancel = 2 };

    virtual ~QSAltFontDialog();
    // Runs the dialog modally; answers kOK or kCancel.
    virtual std::int32_t DoModal() = 0;
    // The chosen family; the proposed one when nothing else was chosen.
    virtual std::string GetChosenFontName() const = 0;
};

// Installed by the window layer of an interactive run. Without one (tests,
// command-line printing) nobody is asked and missing fonts take the default.
class QSAltFontDialogFactory : public QSAbstractSingleton<QSAltFontDialogFactory> {
public:
    ~QSAltFontDialogFactory() override;
    virtual std::unique_ptr<QSAltFontDialog> NewAltFontDialog(const std::string& prompt,
                                                               const std::string& proposedFont) = 0;
};
