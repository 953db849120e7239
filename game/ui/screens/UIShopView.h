#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/ui/screens/UIShopScroll.h"

namespace FrameWork {

// The elements of the shop page: the panel, the purchase dialog, the player's gold and diamonds,
// the not-enough note and the list of offers.
class UIShopView {
public:
    void InitUI(eng::Transform& pageRoot);

    eng::Handle<eng::GameObject> bgImg;
    eng::Handle<eng::Button> closeBtn;
    eng::Handle<eng::GameObject> tipPanel;  // the purchase dialog
    eng::Handle<eng::Button> tipCloseBtn;
    eng::Handle<eng::Button> purchaseBtn;
    eng::Handle<eng::RichLabel> priceTxt;
    eng::Handle<eng::RichLabel> itemName;
    eng::Handle<eng::Image> itemIcon;
    eng::Handle<eng::Label> coinTxt;
    eng::Handle<eng::Label> diamondTxt;
    eng::Handle<eng::GameObject> notEnoughTip;
    eng::Handle<UIShopScroll> scroll;
};

}  // namespace FrameWork
