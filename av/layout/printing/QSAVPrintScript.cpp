// The print job of one editing window: the script's pages printed one by one, announced before and after.
#include "QSAVPrintScript.h"

#include "QSAVMessageNames.h"
#include "QSAVPrintableScriptInterface.h"
#include "QSNotificationCenter.h"

QSAVPrintScript::QSAVPrintScript(QSAVPrintableScriptInterface& script, const QSPrintContext& context,
                                 const std::string& name)
    : QSPrintObject(context, name, 0), mScript(script), mContext(context)
{
}

QSAVPrintScript::~QSAVPrintScript() = default;

void QSAVPrintScript::BeginPrinting()
{
    mScript.RepaginateAll();
    QSNotificationCenter::GetCenter().PostByName(kAVPrintingStartedName, nullptr);
}

void QSAVPrintScript::EndPrinting()
{
    QSNotificationCenter::GetCenter().PostByName(kAVPrintingFinishedName, nullptr);
}

std::int32_t QSAVPrintScript::GetPageCount() { return mScript.GetPageCount(); }

bool QSAVPrintScript::PrintPage(std::int32_t index)
{
    const std::int32_t count = GetPageCount();
    if (index >= count)
        return true;
    try {
        QSGraphics graphics = GetGraphics();
        mScript.PrintPage(graphics, index);
    } catch (...) {
        // The device's page is closed either way; the job abandons the
        // document and tells the user.
        mContext.EndPage();
        throw;
    }
    return index + 1 >= count;
}
