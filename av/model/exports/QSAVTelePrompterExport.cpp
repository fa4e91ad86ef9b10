// The teleprompter export: the spoken part of a script as plain text, one paragraph a line.
#include "QSAVTelePrompterExport.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVDataMgr.h"
#include "QSAVElementDecoration.h"
#include "QSAVFieldRulesMgr.h"
#include "QSOTextStream.h"

QSAVTelePrompterExport::QSAVTelePrompterExport(QSAVDataMgr& scriptData, const QSAVFieldRulesMgr& rules,
                                               QSOTextStream& stream, const QSAVTelePrompterOptions& options)
    : QSAVExport(stream),
      mScriptData(scriptData),
      mRules(rules),
      mLineBreak(options.lineBreaks == QSAVTelePrompterOptions::kCarriageReturnLineFeed ? "\r\n" : "\r"),
      mOptions(options)
{
}

QSAVTelePrompterExport::~QSAVTelePrompterExport() = default;

bool QSAVTelePrompterExport::IsIncluded(const std::string& element) const
{
    return element == "D" || (element == "P" && mOptions.includeParenthetical) ||
           (element == "C" && mOptions.includeCharacter);
}

// Every written paragraph but one standing last in the whole list gets its
// line break, even when the paragraphs after it are all left out.
void QSAVTelePrompterExport::WriteExport()
{
    QSOStream& out = GetStream();
    for (QSAVDataItemHandle item = mScriptData.GetItemAt(0); item.IsValid(); item = item.Next()) {
        const std::string type = item.GetType();
        if (!IsIncluded(type))
            continue;
        const auto* rules = dynamic_cast<const QSAVBodyTextFieldRules*>(mRules.FindRulesForElement(type));
        if (!rules || rules->IsHidden())
            continue;
        out.WriteByteString(DecorateElementText(item.GetText(), rules->GetPrefix(), rules->GetSuffix()));
        if (!item.Next().IsValid())
            continue;
        out.WriteByteString(mLineBreak);
        if (type == "D" && mOptions.includeLineFeedAfterDialogue)
            out.WriteByteString(mLineBreak);
    }
}
