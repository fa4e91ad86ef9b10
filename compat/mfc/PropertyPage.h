// A page of a property sheet: a dialog shown inside the sheet's tabs.
#pragma once

#include "Dialog.h"

#include <string>

namespace mfc {

class PropertySheet;

// A page's window is made the first time the page becomes active; until then
// it exchanges nothing.
class PropertyPage : public Dialog {
public:
    explicit PropertyPage(const std::string& caption) : mCaption(caption) {}
    ~PropertyPage() override;

    const std::string& GetCaption() const { return mCaption; }
    PropertySheet* GetSheet() const { return mSheet; }

    // The page becomes the shown one: loads its controls again (the first time
    // its initialisation has just loaded them). False keeps the old page.
    virtual bool OnSetActive();
    // The page is about to be left or the sheet confirmed: stores the controls;
    // false keeps the page shown.
    virtual bool OnKillActive();
    // The sheet ended with OK or Cancel; called on every page that was made.
    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class PropertySheet;

    std::string mCaption;
    PropertySheet* mSheet = nullptr;
    bool mFirstActivation = true;
};

} // namespace mfc
