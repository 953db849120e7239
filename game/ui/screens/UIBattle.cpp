/*
 * Links the battle overlay to the game's events and to the player's buttons. Wave, experience,
 * level and monster-count events arrive through EventMgr and are written to the view's labels and
 * bar, while button presses go out as steering commands or start the combat. InitUI has to run
 * before FillStaticContent, which hangs its listeners on the buttons the view has found. The view
 * is held by handle and tested at each use, so an event that comes without a view still updates
 * the counters.
 */
#include "game/ui/screens/UIBattle.h"

#include "engine/Engine.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/combat/CombatMgr.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/FloatText.h"

namespace FrameWork {
namespace {

void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }

// Text for a label that is gone is dropped.
void SetText(const eng::Handle<eng::RichLabel>& label, std::string text) {
    if (eng::RichLabel* l = label.get()) l->SetText(std::move(text));
}

// Both control buttons send the same event; true means left and false means right.
void SteerHero(bool left) {
    EventMgr::DispatchEvent(CoreEvent<bool>(ECoreEventType::EID_BattleClickCMD, left));
}

}  // namespace

void UIBattle::OnStart() { InitUI(); }

void UIBattle::InitUI() {
    eng::GameObject* root = m_PageRoot.get();
    if (!root) return;
    // The view is a component of the page root, so the page keeps only a handle to it.
    UIBattleView* view = root->AddComponent<UIBattleView>();
    view->Initialize();
    _view = view;
}

void UIBattle::AddEventListener() {
    EventMgr::AddEventListener<int>(ECoreEventType::EID_BattleResult, this, &UIBattle::OnBattleResult);
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_BattleWaveSwitch, this, &UIBattle::OnBattleWaveSwitch);
    EventMgr::AddEventListener<float>(ECoreEventType::EID_BattleUpdateExp, this, &UIBattle::OnUpdateExp);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_BattleUpdateLevel, this, &UIBattle::OnUpdateLevel);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_BattleMonsterCount, this, &UIBattle::OnUpdateMonsterMaxCount);
}

// Has to mirror AddEventListener entry by entry, with the same type, event and method, or EventMgr
// would keep calling into this page.
void UIBattle::RemoveEventListener() {
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_BattleResult, this, &UIBattle::OnBattleResult);
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_BattleWaveSwitch, this,
                                               &UIBattle::OnBattleWaveSwitch);
    EventMgr::RemoveEventListener<float>(ECoreEventType::EID_BattleUpdateExp, this, &UIBattle::OnUpdateExp);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_BattleUpdateLevel, this, &UIBattle::OnUpdateLevel);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_BattleMonsterCount, this,
                                       &UIBattle::OnUpdateMonsterMaxCount);
}

void UIBattle::FillStaticContent() {
    UIBattleView* view = _view.get();
    if (!view) return;
    if (eng::Button* b = view->button_AddGold.get()) b->AddListener(PlayButton);
    if (eng::Button* b = view->button_Pause.get()) b->AddListener(PlayButton);
    if (eng::Button* b = view->button_LeftStick.get()) b->AddListener([] { SteerHero(true); });
    if (eng::Button* b = view->button_RightStick.get()) b->AddListener([] { SteerHero(false); });
    if (eng::Button* b = view->button_TapToStart.get()) b->AddListener([this] { OnTapToStartClicked(); });
}

void UIBattle::FillDynamicContent() { ShowTapToStart(false); }

void UIBattle::ShowTapToStart(bool show) {
    PlayButton();
    UIBattleView* view = _view.get();
    if (!view) return;
    // The fade swings back and forth without end (-1 loops), so it is linked to the image's object
    // and stops with it.
    if (eng::Image* tap = view->tapImage.get())
        eng::Fade(eng::Engine::Get().tweens(), *tap, 0.3f, 1)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetLink(tap->gameObject());
    if (eng::Button* b = view->button_TapToStart.get()) b->gameObject().SetActive(show);
    // The control buttons are the opposite of the start button: either they are shown or it is.
    for (eng::Button* b : {view->button_LeftStick.get(), view->button_RightStick.get()})
        if (b) b->gameObject().SetActive(!show);
}

void UIBattle::OnTapToStartClicked() {
    PlayButton();
    // The control buttons are switched on before the combat begins.
    ShowTapToStart(false);
    CombatMgr::Instance().StartCombat();
}

void UIBattle::OnBattleResult(const CoreEvent<int>& /*e*/) {}

void UIBattle::OnBattleWaveSwitch(const CoreEvent<std::string>& e) {
    if (UIBattleView* view = _view.get()) SetText(view->waveTxt, e.Data());
}

void UIBattle::OnUpdateExp(const CoreEvent<float>& e) {
    if (UIBattleView* view = _view.get(); view && view->slider_ExpBar) view->slider_ExpBar->SetValue(e.Data());
    // Each experience event also takes one monster off the count: after a count event of 20, three
    // experience events leave 17.
    curMaxMonsterCount -= 1;
    ShowCount();
}

void UIBattle::OnUpdateLevel(const CoreEvent<int>& e) {
    curPlayerLevel = e.Data();
    if (UIBattleView* view = _view.get()) SetText(view->levelTxt, "Lv " + std::to_string(curPlayerLevel));
}

void UIBattle::OnUpdateMonsterMaxCount(const CoreEvent<int>& e) {
    // The new number replaces what was left of the old count; it is not added to it.
    curMaxMonsterCount = static_cast<float>(e.Data());
    ShowCount();
}

void UIBattle::ShowCount() {
    // Zero is still written as a number, but a negative count blanks the label. The count starts
    // at 0, so an experience event that comes before any count event makes it -1 and shows
    // nothing.
    if (UIBattleView* view = _view.get())
        SetText(view->numTxt, curMaxMonsterCount >= 0 ? FloatText::General(curMaxMonsterCount) : "");
}

}  // namespace FrameWork
