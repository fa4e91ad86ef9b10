// A property sheet: pages under tabs, with OK, Cancel and an optional Help button.
#pragma once

#include "Dialog.h"

#include <string>
#include <vector>

class QTabWidget;

namespace mfc {

class PropertyPage;

class PropertySheet : public Dialog {
public:
    explicit PropertySheet(const std::string& caption);
    ~PropertySheet() override;

    // Pages are not owned; they must outlive the sheet's runs.
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(mPages.size()); }
    PropertyPage* GetPage(int index) const;
    PropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return mActive; }
    // Leaves the shown page (it may refuse) and shows the other.
    bool SetActivePage(int index);
    // The Help button (command ID_HELP) is shown unless switched off before the sheet runs.
    void SetHasHelpButton(bool hasHelp) { mHasHelp = hasHelp; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, Notify notify) override;
    void OnDestroy() override;
    // What the Help button does; nothing here.
    virtual void OnHelpCommand();

private:
    bool ActivatePage(int index);
    void OnTabChanged(int index);

    std::vector<PropertyPage*> mPages;
    std::vector<QWidget*> mTabs;
    QTabWidget* mTabWidget = nullptr;
    int mActive = 0;
    bool mHasHelp = true;
};

} // namespace mfc
