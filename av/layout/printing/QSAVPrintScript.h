// The print job of one editing window: the script's pages printed one by one, announced before and after.
#pragma once

#include "QSPrintObject.h"

#include <cstdint>
#include <string>

class QSAVPrintableScriptInterface;

inline constexpr const char kAVPrintScriptTitle[] = "AV Script";

// Made per print request; the document container outlives it. Markers, the
// sheet and the hole-punch marks are screen-only and never reach the print.
class QSAVPrintScript : public QSPrintObject {
public:
    QSAVPrintScript(QSAVPrintableScriptInterface& script, const QSPrintContext& context, const std::string& name);
    ~QSAVPrintScript() override;

    // Repaginates the whole document, then posts "Printing started".
    void BeginPrinting() override;
    // Posts "Printing finished".
    void EndPrinting() override;
    // True for the last page. An index past the pages prints nothing and ends
    // the job, so a script without pages prints nothing. A page that fails is
    // ended before the failure goes on to the job.
    bool PrintPage(std::int32_t index) override;
    std::string GetTitle() override { return kAVPrintScriptTitle; }
    std::int32_t GetPageCount() override;

private:
    QSAVPrintableScriptInterface& mScript;
    // The job's own context, shared, to end a page that failed.
    QSPrintContext mContext;
};
