// The Customize sheet's page base.
#include "QWPropertyPage.h"

QWPropertyPage::~QWPropertyPage() = default;

const mfc::HelpTable& QWPropertyPage::GetHelpIDs() const
{
    static const mfc::HelpTable kNone{{0, 0}};
    return kNone;
}
