// The file the print dialog proposes when the writer prints to a file: the PDF of the script being printed.
#pragma once

#include <QObject>

#include <string>

class QPrintDialog;

// Lives on the stack while the dialog runs. The toolkit's dialog proposes a
// file in the home folder, or the file the run's printer printed to last,
// whichever script that was for; the proposal given goes in its place each
// time the dialog shows.
class QWPrintFileProposal : public QObject {
public:
    QWPrintFileProposal(QPrintDialog& dialog, const std::string& proposed);
    ~QWPrintFileProposal() override;

    // The PDF file beside the script, named after it; for a script never
    // saved (no path), one named after its title in the documents folder
    // (the home folder where there is none). The title is a file name here, as
    // the file system spells it.
    static std::string ProposedFile(const std::string& scriptPath, const std::string& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPrintDialog& mDialog;
    std::string mProposed;
};
