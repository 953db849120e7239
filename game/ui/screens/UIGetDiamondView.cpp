/*
 * Fills the page's handles by path under the page root. The presenter tests each handle before
 * use, so an element missing from the template costs its own function and not the page.
 */
#include "game/ui/screens/UIGetDiamondView.h"

#include "game/ui/UIBase.h"

namespace FrameWork {

void UIGetDiamondView::InitUI(eng::Transform& pageRoot) {
    getDiamond = UIBase::FindObject(pageRoot, "GetDiamond");
    selectbtn = UIBase::FindObject(pageRoot, "GetDiamond/Selectbtn");
    btnGray = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/Selectbtn/btn_gray_1");
    btnPurple = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/Selectbtn/btn_purple_3");
    collectTxt = UIBase::FindUI<eng::Label>(pageRoot, "GetDiamond/Selectbtn/btn_purple_3/collect_5");
    okBtn = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/OkBtn");
    rewardValue = UIBase::FindUI<eng::Label>(pageRoot, "GetDiamond/number_ArtStatic_6/reward_gold_value");
}

}  // namespace FrameWork
