/*
 * Looks up the shop page's elements by their paths under the page root and keeps them as handles
 * for the presenter. It also puts the page in its opening state, with the dialog and the note
 * hidden, and attaches the adapter that fills the list.
 */
#include "game/ui/screens/UIShopView.h"

#include "engine/ui/ScrollList.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UIShopView::InitUI(eng::Transform& pageRoot) {
    bgImg = UIBase::FindObject(pageRoot, "BgImg");
    closeBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/CloseBtn");
    tipPanel = UIBase::FindObject(pageRoot, "BgImg/TipPanel");
    tipCloseBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/TipPanel/CloseBtn");
    purchaseBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/TipPanel/PurchaseBtn");
    priceTxt = UIBase::FindUI<eng::RichLabel>(pageRoot, "BgImg/TipPanel/PriceTxt");
    itemName = UIBase::FindUI<eng::RichLabel>(pageRoot, "BgImg/TipPanel/ItemName");
    itemIcon = UIBase::FindUI<eng::Image>(pageRoot, "BgImg/TipPanel/ItemIcon");
    coinTxt = UIBase::FindUI<eng::Label>(pageRoot, "BgImg/PlayerInfo/coinImg/coinTxt");
    diamondTxt = UIBase::FindUI<eng::Label>(pageRoot, "BgImg/PlayerInfo/diamondImg/diamondTxt");
    notEnoughTip = UIBase::FindObject(pageRoot, "BgImg/NotEnoughTip");
    if (eng::GameObject* tip = tipPanel.get()) tip->SetActive(false);
    if (eng::GameObject* tip = notEnoughTip.get()) tip->SetActive(false);
    if (eng::ScrollList* list = UIBase::FindUI<eng::ScrollList>(pageRoot, "BgImg/Scroll View")) {
        // The adapter sits on the scroll list's own object; without that list, scroll stays empty
        // and no offers can be shown through it.
        scroll = list->gameObject().GetOrAddComponent<UIShopScroll>();
    }
}

}  // namespace FrameWork
