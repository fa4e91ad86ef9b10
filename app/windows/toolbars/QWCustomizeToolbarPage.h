// The Toolbars page of the Customize sheet: show, hide, make, name and delete toolbars, and switch tooltips.
#pragma once

#include "QWPropertyPage.h"

#include <cstdint>
#include <string>

class QListWidgetItem;
class QWToolbarMgr;

class QWCustomizeToolbarPage : public QWPropertyPage {
public:
    enum ControlId {
        kToolbarList = 6516,
        kNameEdit = 6517,
        kNewButton = 6518,
        kDeleteButton = 6519,
        kShowTooltips = 6520,
        kLargeButtons = 6521,
        kOldStyleButtons = 6522,
        kResetButton = 6523,
    };

    explicit QWCustomizeToolbarPage(QWToolbarMgr& manager);
    ~QWCustomizeToolbarPage() override;

    bool OnSetActive() override;

    // The row of the toolbar list is the toolbar's id; -1 when no row is selected.
    std::int32_t GetSelectedToolbarId() const;
    const std::string& GetName() const { return mName; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    void FillList();
    void OnSelectRow();
    void OnCheckChanged(QListWidgetItem* item);
    void OnNew();
    void OnNameEdited();
    void OnDelete();
    void OnReset();
    void UpdateDeleteButton();
    QListWidgetItem* AddRow(const std::string& name, std::int32_t id, bool checked);

    QWToolbarMgr& mManager;
    std::string mName;
    int mLargeButtons;
    int mShowTooltips;
};
