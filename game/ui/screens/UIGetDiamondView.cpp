#include "game/ui/screens/UIGetDiamondView.h"

#include "game/ui/UIBase.h"

namespace FrameWork {

namespace {
eng::GameObject* Object(const eng::Transform& root, const char* path) {
    eng::Transform* t = UIBase::FindTransform(root, path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void UIGetDiamondView::InitUI(eng::Transform& pageRoot) {
    getDiamond = Object(pageRoot, "GetDiamond");
    selectbtn = Object(pageRoot, "GetDiamond/Selectbtn");
    btnGray = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/Selectbtn/btn_gray_1");
    btnPurple = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/Selectbtn/btn_purple_3");
    collectTxt = UIBase::FindUI<eng::Label>(pageRoot, "GetDiamond/Selectbtn/btn_purple_3/collect_5");
    okBtn = UIBase::FindUI<eng::Button>(pageRoot, "GetDiamond/OkBtn");
    rewardValue = UIBase::FindUI<eng::Label>(pageRoot, "GetDiamond/number_ArtStatic_6/reward_gold_value");
}

}  // namespace FrameWork
