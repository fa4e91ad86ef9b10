// The page of a property sheet.
#include "PropertyPage.h"

namespace mfc {

PropertyPage::~PropertyPage() = default;

bool PropertyPage::OnSetActive()
{
    if (mFirstActivation) {
        mFirstActivation = false;
        return true;
    }
    UpdateData(false);
    return true;
}

bool PropertyPage::OnKillActive() { return UpdateData(true); }

} // namespace mfc
