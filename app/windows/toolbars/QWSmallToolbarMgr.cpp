// The small-button toolbar manager and its image lists.
#include "QWSmallToolbarMgr.h"

#include "QWToolbarFrame.h"

namespace {

// Supplies toolbars with 16 by 16 pictures. A factory function makes the manager and loads its
// three image lists, and CreateToolbar later passes these by reference to each toolbar it sets up.
// A toolbar keeps the address of the normal list for its drag picture, so the manager has to
// outlive its toolbars.
constexpr int kImageSize = 16;

} // namespace

QWSmallToolbarMgr::QWSmallToolbarMgr()
    : QWToolbarMgr(false), mNormal(kImageSize, kImageSize), mHot(kImageSize, kImageSize),
      mDisabled(kImageSize, kImageSize)
{
}

QWSmallToolbarMgr::~QWSmallToolbarMgr() = default;

std::unique_ptr<QWToolbar> QWSmallToolbarMgr::CreateToolbar(const std::string& name,
                                                            const std::vector<QWToolbarButton>& buttons, bool visible,
                                                            bool docked, std::int32_t id, bool userDefined)
{
    if (!GetFrame())
        return nullptr;
    auto toolbar = std::make_unique<QWToolbar>();
    toolbar->Setup(*this, name, GetFrame()->GetFrameWindow(), mNormal, mHot, mDisabled, buttons,
                   {kImageSize, kImageSize}, {visible, docked}, id, userDefined);
    // Ownership goes to the caller; the manager's own list is not touched here.
    return toolbar;
}

std::unique_ptr<QWSmallToolbarMgr> NewSmallToolbarMgr(const std::string& normalBitmap, const std::string& hotBitmap,
                                                      const std::string& disabledBitmap, const std::string& maskBitmap)
{
    auto manager = std::make_unique<QWSmallToolbarMgr>();
    // The normal pictures are loaded first because both fallbacks below are made from them; in
    // another order they would copy an empty list.
    mfc::LoadImageListBitmap(manager->GetNormalImages(), normalBitmap, maskBitmap);
    if (hotBitmap.empty())
        manager->GetHotImages() = manager->GetNormalImages();
    else
        mfc::LoadImageListBitmap(manager->GetHotImages(), hotBitmap, maskBitmap);
    if (disabledBitmap.empty())
        manager->GetDisabledImages() = manager->GetNormalImages().MakeDisabled();
    else
        mfc::LoadImageListBitmap(manager->GetDisabledImages(), disabledBitmap, maskBitmap);
    return manager;
}
