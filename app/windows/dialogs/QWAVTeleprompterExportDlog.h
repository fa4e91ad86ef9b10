// The Save As Teleprompter options: which elements go into the text and which line breaks end its lines.
#pragma once

#include "Dialog.h"

#include <cstdint>

class QSAVFieldRulesMgr;

// An element the format hides, or shows outside the body, cannot be chosen;
// when none of the three can, only Cancel is left.
class QWAVTeleprompterExportDlog : public mfc::Dialog {
public:
    enum ControlId {
        kCharacters = 1309,
        kParentheticals = 1340,
        kLineFeedsAfterDialogues = 1314,
        kWindows = 1310,
        kMacintosh = 1311,
    };
    static constexpr int kDialogId = 169;
    // The line-break kinds of the export.
    static constexpr std::int32_t kMacintoshLineBreaks = 1;
    static constexpr std::int32_t kWindowsLineBreaks = 2;

    // The rules are those of the document's format.
    QWAVTeleprompterExportDlog(bool includeCharacters, bool includeParentheticals, bool lineFeedsAfterDialogues,
                               std::int32_t lineBreakKind, const QSAVFieldRulesMgr& rules);
    ~QWAVTeleprompterExportDlog() override;

    bool GetIncludeCharacters() const { return mCharacters; }
    bool GetIncludeParentheticals() const { return mParentheticals; }
    bool GetLineFeedsAfterDialogues() const { return mLineFeeds; }
    std::int32_t GetLineBreakKind() const { return mLineBreaks == 0 ? kWindowsLineBreaks : kMacintoshLineBreaks; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    const QSAVFieldRulesMgr& mRules;
    bool mCharacters;
    bool mParentheticals;
    bool mLineFeeds;
    int mLineBreaks;  // 0 Windows, 1 Macintosh
};
