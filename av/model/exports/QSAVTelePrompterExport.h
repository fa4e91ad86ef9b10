// The teleprompter export: the spoken part of a script as plain text, one paragraph a line.
#pragma once

#include "QSAVExport.h"

#include <cstdint>
#include <string>

class QSAVDataMgr;
class QSAVFieldRulesMgr;
class QSOTextStream;

// The choices of the Save As Teleprompter dialog.
struct QSAVTelePrompterOptions {
    // kCarriageReturnLineFeed ends lines with CR LF; any other value with CR alone.
    static constexpr std::int32_t kCarriageReturnLineFeed = 2;
    std::int32_t lineBreaks = 1;
    bool includeCharacter = false;
    bool includeParenthetical = false;
    // An empty line after each Dialogue.
    bool includeLineFeedAfterDialogue = false;
};

// Every Dialogue, and on request every Character cue and Parenthetical, is
// written with its element's prefix and suffix from the rules of the format
// the window shows (passed in, so that no window is needed); an element the
// format hides or has no body rules for is left out. The stored text is
// written unchanged, Windows-1252.
class QSAVTelePrompterExport : public QSAVExport {
public:
    QSAVTelePrompterExport(QSAVDataMgr& scriptData, const QSAVFieldRulesMgr& rules, QSOTextStream& stream,
                           const QSAVTelePrompterOptions& options);
    ~QSAVTelePrompterExport() override;

protected:
    void WriteExport() override;

private:
    bool IsIncluded(const std::string& element) const;

    QSAVDataMgr& mScriptData;
    const QSAVFieldRulesMgr& mRules;
    std::string mLineBreak;
    QSAVTelePrompterOptions mOptions;
};
