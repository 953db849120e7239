/*
 * Binds the sign-in page's elements to handles by their paths under the page root. InitUI takes
 * the fixed parts and hides the reward note; InitDays then takes the calendar items, as many as
 * the caller has days for.
 */
#include "game/ui/screens/UISignPanelView.h"

#include <string>

#include "game/ui/UIBase.h"

namespace FrameWork {

void UISignPanelView::InitUI(eng::Transform& pageRoot) {
    bgImg = UIBase::FindObject(pageRoot, "BgImg");
    closeBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/CloseBtn");
    signBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/SignBtn");
    signText = UIBase::FindUI<eng::Label>(pageRoot, "BgImg/SignBtn/Text");
    signGray = UIBase::FindObject(pageRoot, "BgImg/SignBtn/grayImg");
    adsBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/AdsBtn");
    adsText = UIBase::FindUI<eng::Label>(pageRoot, "BgImg/AdsBtn/OK_8");
    adsGray = UIBase::FindObject(pageRoot, "BgImg/AdsBtn/grayImg");
    // The note hangs directly under the page root, not under BgImg, so animating the main panel
    // does not involve it.
    tipPanel = UIBase::FindObject(pageRoot, "TipPanel");
    tipBg = UIBase::FindObject(pageRoot, "TipPanel/bg");
    tipIcon = UIBase::FindUI<eng::Image>(pageRoot, "TipPanel/bg/Icon");
    tipCount = UIBase::FindUI<eng::Label>(pageRoot, "TipPanel/bg/count");
    sureBtn = UIBase::FindUI<eng::Button>(pageRoot, "TipPanel/bg/SureBtn");
    if (eng::GameObject* tip = tipPanel.get()) tip->SetActive(false);
}

void UISignPanelView::InitDays(eng::Transform& pageRoot, size_t count) {
    // Starts from empty handles, so a repeated call keeps nothing of the earlier items. The vector
    // is not resized after this, which keeps the reference taken in the loop valid.
    days.assign(count, {});
    for (size_t n = 1; n <= count; ++n) {
        // Items are numbered from 1 and the vector from 0: "BgImg/SignItems/Item7/" fills days[6].
        const std::string item = "BgImg/SignItems/Item" + std::to_string(n) + "/";
        Day& day = days[n - 1];
        day.enableImg = UIBase::FindObject(pageRoot, item + "enableImg");
        day.icon = UIBase::FindUI<eng::Image>(pageRoot, item + "enableImg/Icon");
        day.signedImg = UIBase::FindObject(pageRoot, item + "enableImg/signedImg");
        day.disableImg = UIBase::FindObject(pageRoot, item + "disableImg");
        day.itemName = UIBase::FindUI<eng::Label>(pageRoot, item + "itemName");
        day.itemIcon = UIBase::FindUI<eng::Image>(pageRoot, item + "itemIcon");
        day.itemCost = UIBase::FindUI<eng::Label>(pageRoot, item + "itemIcon/itemCost");
    }
}

}  // namespace FrameWork
