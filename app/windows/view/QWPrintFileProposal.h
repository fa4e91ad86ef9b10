// The file the print dialog proposes when the writer prints to a file: one beside the script.
#pragma once

#include <QObject>

#include <string>

class QPrintDialog;
class QPrinter;

// Lives on the stack while the dialog runs. The toolkit's dialog proposes a
// file in the home folder; a script that has a file gets one of its own name,
// with the PDF extension, in its folder instead. A file the run's printer
// already prints to (chosen in an earlier print) stays proposed.
class QWPrintFileProposal : public QObject {
public:
    // The script's full path; none for a script never saved.
    QWPrintFileProposal(QPrintDialog& dialog, const QPrinter& printer, const std::string& scriptPath);
    ~QWPrintFileProposal() override;

    // The PDF file beside the script; empty without a script path.
    static std::string ProposedFile(const std::string& scriptPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPrintDialog& mDialog;
    const QPrinter& mPrinter;
    std::string mProposed;
};
