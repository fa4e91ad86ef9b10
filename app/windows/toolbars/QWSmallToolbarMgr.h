// The program's toolbar manager: toolbars of 16 by 16 pictures from three image lists.
#pragma once

#include "ImageList.h"
#include "QWToolbarMgr.h"

#include <memory>
#include <string>

class QWSmallToolbarMgr : public QWToolbarMgr {
public:
    QWSmallToolbarMgr();
    ~QWSmallToolbarMgr() override;

    const mfc::ImageList& GetImageList() const override { return mNormal; }
    bool SupportsLargeButtons() const override { return false; }
    bool GetLargeButtons() const override { return false; }
    void SetLargeButtons(bool) override {}
    // Needs the frame given with the catalogue; null before.
    std::unique_ptr<QWToolbar> CreateToolbar(const std::string& name, const std::vector<QWToolbarButton>& buttons,
                                             bool visible, bool docked, std::int32_t id, bool userDefined) override;

    mfc::ImageList& GetNormalImages() { return mNormal; }
    mfc::ImageList& GetHotImages() { return mHot; }
    mfc::ImageList& GetDisabledImages() { return mDisabled; }

private:
    mfc::ImageList mNormal;
    mfc::ImageList mHot;
    mfc::ImageList mDisabled;
};

// Makes the manager and fills its image lists from picture files (Qt resource
// paths). An empty hot picture takes the normal one; an empty disabled picture
// is the normal one greyed.
std::unique_ptr<QWSmallToolbarMgr> NewSmallToolbarMgr(const std::string& normalBitmap, const std::string& hotBitmap,
                                                      const std::string& disabledBitmap, const std::string& maskBitmap);
