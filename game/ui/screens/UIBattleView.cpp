/*
 * Looks up the battle overlay's elements by path and keeps handles to them for UIBattle. UIBattle
 * calls Initialize right after adding the component, before it uses any element. From then on
 * Update sets the two warning objects every frame from what FxMgr reports.
 */
#include "game/ui/screens/UIBattleView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "game/skill/FxMgr.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UIBattleView::Initialize() {
    // The paths start at this component's own transform, so it must sit on the page root.
    const eng::Transform& root = transform();
    button_AddGold = UIBase::FindUI<eng::Button>(root, "PlayerInfo/AddGold");
    slider_ExpBar = UIBase::FindUI<eng::Slider>(root, "StageInfo/ExpBar");
    button_Pause = UIBase::FindUI<eng::Button>(root, "Pause");
    button_LeftStick = UIBase::FindUI<eng::Button>(root, "Joystick/LeftStick");
    button_RightStick = UIBase::FindUI<eng::Button>(root, "Joystick/RightStick");
    button_TapToStart = UIBase::FindUI<eng::Button>(root, "StageInfo/TapToStart");
    waveTxt = UIBase::FindUI<eng::RichLabel>(root, "StageInfo/Datas/waveTxt");
    levelTxt = UIBase::FindUI<eng::RichLabel>(root, "StageInfo/Datas/levelTxt");
    goldTxt = UIBase::FindUI<eng::RichLabel>(root, "PlayerInfo/goldTxt");
    numTxt = UIBase::FindUI<eng::RichLabel>(root, "StageInfo/Datas/numTxt");
    tapImage = UIBase::FindUI<eng::Image>(root, "StageInfo/TapToStart/tapImage");
    warning_left = UIBase::FindObject(root, "Warning/w_left");
    warning_right = UIBase::FindObject(root, "Warning/w_right");
}

void UIBattleView::Update() {
    // Without an FxMgr both warnings are switched off, not left as they were.
    FxMgr* fx = FxMgr::Existing();
    if (eng::GameObject* w = warning_left.get()) w->SetActive(fx && fx->HasEnemyInLeft());
    if (eng::GameObject* w = warning_right.get()) w->SetActive(fx && fx->HasEnemyInRight());
}

}  // namespace FrameWork
