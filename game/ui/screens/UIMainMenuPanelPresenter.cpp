/*
 * Runs the main menu: buttons open pages, game events refresh the currency and stage labels, and
 * timers drive the boosts, the energy drink and the treasure chest. Init finds the elements first;
 * the Prepare methods must run before their Start methods. A boost is stored as a start time and a
 * count of periods, from which its countdown is rebuilt. The auto-click boost reaches the touch
 * effects through the shared IS_KEEP_HOLDING flag. Chest and drink each run in a circle of wait,
 * show and close that starts its own next wait.
 */
#include "game/ui/screens/UIMainMenuPanelPresenter.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PathWaypoints.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ChapterInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/SignInClock.h"
#include "game/ui/screens/UICurrencyCollect.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {
namespace {

constexpr const char* kMenu = "MainMenuPanel/";

std::string Path(std::string_view element) { return kMenu + std::string(element); }

eng::Engine& Engine() { return eng::Engine::Get(); }
int64_t SecondsNow() { return Engine().clock().SecondsNow(); }

// The stored values live in the key-value store the launcher opens; without one (a bare test bed)
// nothing is stored and every boost reads as never bought.
eng::Prefs* Store() { return Engine().prefs(); }

template <class T>
T* Find(eng::Transform& root, std::string_view element) {
    return UIBase::FindUI<T>(root, Path(element));
}

eng::GameObject* FindObject(eng::Transform& root, std::string_view element) {
    return UIBase::FindObject(root, Path(element));
}

// The object's button, made through the registry (as templates make theirs) when it has none.
eng::Button* EnsureButton(eng::GameObject& go) {
    if (auto* button = go.GetComponent<eng::Button>()) return button;
    // The name must stay the one under which the registry makes an eng::Button, because the cast
    // below is unchecked.
    std::unique_ptr<eng::Component> made = Engine().registry().Create("Button");
    return made ? static_cast<eng::Button*>(go.AddComponent(std::move(made))) : nullptr;
}

// The listener keeps a plain pointer to the presenter, which must therefore outlive the last
// possible press.
void Wire(eng::Button* button, UIMainMenuPanelPresenter* presenter, void (UIMainMenuPanelPresenter::*handler)()) {
    if (button) button->AddListener([presenter, handler] { (presenter->*handler)(); });
}

void SetText(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* l = label.get()) l->text = std::move(text);
}

// A boost record of the ADMultipleItem table by the Global key that names it. A missing key or row
// is logged and gives an empty record (period 0: the boost never runs).
ADMultipleItemInfo BoostRecord(const char* globalKey, int32_t (*rowOf)()) {
    try {
        const int32_t id = rowOf();
        const ConfigRow* row = ConfigMgr::Instance().getLine(id, "ADMultipleItem");
        if (row) return ConfigMgr::DicToObject<ADMultipleItemInfo>(*row);
        eng::log::Error("main menu: ADMultipleItem has no row " + std::to_string(id) + " (Global " + globalKey + ")");
    } catch (const std::exception& e) {
        eng::log::Error(std::string("main menu: the boost of Global ") + globalKey + ": " + e.what());
    }
    return {};
}

}  // namespace

UIMainMenuPanelPresenter::UIMainMenuPanelPresenter() = default;

// Event listeners and video handlers point at this presenter, so they have to be removed before it
// goes.
UIMainMenuPanelPresenter::~UIMainMenuPanelPresenter() {
    RemoveEvents();
    DropVideoHandler(skillOneVideo_);
    DropVideoHandler(skillTwoVideo_);
}

// The labels are filled here because the events that refresh them come only with a change.
// checkSkill_2 comes last and picks up boosts that were still running when the game was closed.
void UIMainMenuPanelPresenter::Init(eng::Transform& root) {
    InitUI(root);
    AddEvent();
    checkSignBtnShow();
    DataMgr& data = DataMgr::Instance();
    SetText(goldAmountLabel, data.GetCurrentGold());
    SetText(attackAmountLabel, data.GetCurrentDps());
    SetText(diamondAmountLabel, data.GetTotalDiamond());
    RefreshStage();
    checkSkill_2();
}

void UIMainMenuPanelPresenter::InitUI(eng::Transform& root) {
    SoundMgr::Instance().playBackgrundMusic(SOUND_NAME::GAME_MUSIC);
    transformRoot = &root.gameObject();
    shopBtn = Find<eng::Button>(root, "SD");
    boostsBtn = Find<eng::Button>(root, "DJ");
    boostRewardBtn = Find<eng::Button>(root, "KSP");
    comingSoonBtn = Find<eng::Button>(root, "QHCJ");
    powerBtn = Find<eng::Button>(root, "JN/power");
    upgradeArrow = Find<eng::Image>(root, "JN/icon_arrow_6");
    settingBtn = Find<eng::Button>(root, "SZ");
    signBtn = Find<eng::Button>(root, "QD");
    coinIcon = Find<eng::Image>(root, "HBLM/icon_Coin_11");
    diamondIcon = Find<eng::Image>(root, "HBLM/icon_super_13");
    goldAmountLabel = Find<eng::Label>(root, "HBLM/playerInfo/goldAmount");
    diamondAmountLabel = Find<eng::Label>(root, "HBLM/playerInfo/diamondAmount");
    attackAmountLabel = Find<eng::Label>(root, "HBLM/playerInfo/attackAmount");
    stageLabel = Find<eng::Label>(root, "StageBanner/StageTxt");
    chapterLabel = Find<eng::Label>(root, "StageBanner/ChapterTxt");
    UICollect = Find<UICurrencyCollect>(root, "Collect");
    skillOneBtn = Find<eng::Button>(root, "SKILLONE");
    skillTwoBtn = Find<eng::Button>(root, "SKILLTWO");
    skillOneTime = Find<eng::Label>(root, "SKILLONE/skillTimeCount");
    skillTwoTime = Find<eng::Label>(root, "SKILLTWO/skillTimeCount");
    for (int slot = 0; slot < kTouchSlots; ++slot) {
        // The number in the name is the slot, which is also the finger's index in the touch list
        // that Update reads.
        eng::GameObject* fx = FindObject(root, "FX" + std::to_string(slot));
        clickEffect[static_cast<size_t>(slot)] = fx;
        if (fx) fx->SetActive(false);
    }
}

void UIMainMenuPanelPresenter::AddEvent() {
    Wire(shopBtn.get(), this, &UIMainMenuPanelPresenter::OnShopClicked);
    Wire(boostsBtn.get(), this, &UIMainMenuPanelPresenter::OnBoostsClicked);
    Wire(boostRewardBtn.get(), this, &UIMainMenuPanelPresenter::OnBoostRewardClicked);
    Wire(comingSoonBtn.get(), this, &UIMainMenuPanelPresenter::OnComingSoonClicked);
    Wire(powerBtn.get(), this, &UIMainMenuPanelPresenter::OnSkillsClicked);
    Wire(settingBtn.get(), this, &UIMainMenuPanelPresenter::OnSettingClicked);
    Wire(signBtn.get(), this, &UIMainMenuPanelPresenter::OnSignClicked);
    StartBattle();
    Wire(skillOneBtn.get(), this, &UIMainMenuPanelPresenter::OnSkillOneClicked);
    Wire(skillTwoBtn.get(), this, &UIMainMenuPanelPresenter::OnSkillTwoClicked);
}

// The level flow closes the loading page on its way from creating the hero to waiting idle; a battle
// forced on before it gets there would leave the loading page up for good. A page that loads quickly
// therefore waits for the level to be idle.
void UIMainMenuPanelPresenter::StartBattle() {
    // Each link from the manager to the level state can be absent while the level is being built;
    // a missing one counts as not idle.
    auto levelIdle = [] {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        const FSMState<BattleField>* state = field && field->fsm() ? field->fsm()->curState : nullptr;
        return state && state->Index == LevelFSMStateID::FSMStateLevelIdle;
    };
    if (levelIdle()) {
        CombatMgr::Instance().StartCombat();
        return;
    }
    eng::GameObject* root = transformRoot.get();
    if (!root) return;
    // The callback has to end its own subscription, which does not exist yet when the callback is
    // made. The shared object is filled in afterwards and read on a later frame.
    auto self = std::make_shared<eng::Subscription>();
    *self = Engine()
                .scheduler()
                .EveryFrame([self, levelIdle] {
                    if (!levelIdle()) return;
                    // Ended before combat starts, so that the start is requested once.
                    self->Dispose();
                    CombatMgr::Instance().StartCombat();
                })
                .AddTo(*root);
}

// The type argument is the payload type of the event and has to agree with the handler's
// parameter. Gold amounts travel as text and diamonds as int.
void UIMainMenuPanelPresenter::RegisterEvents() {
    using Self = UIMainMenuPanelPresenter;
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_RewardGold, this, &Self::OnAddGoldChange);
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_PayGold, this, &Self::OnGoldChange);
    EventMgr::AddEventListener<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, this, &Self::OnAtkChange);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_RewardFreeDiamond, this, &Self::OnDiamondChange);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_PayFreeDiamond, this, &Self::OnDiamondChange);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_REFRESH_UISKILL, this, &Self::OnStageChange);
}

// Mirrors RegisterEvents entry by entry, type and handler included. An entry added there needs its
// partner here, or the event keeps a pointer to a presenter that is gone.
void UIMainMenuPanelPresenter::RemoveEvents() {
    using Self = UIMainMenuPanelPresenter;
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_RewardGold, this, &Self::OnAddGoldChange);
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_PayGold, this, &Self::OnGoldChange);
    EventMgr::RemoveEventListener<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, this, &Self::OnAtkChange);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_RewardFreeDiamond, this, &Self::OnDiamondChange);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_PayFreeDiamond, this, &Self::OnDiamondChange);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_REFRESH_UISKILL, this, &Self::OnStageChange);
}

// --- Buttons ---------------------------------------------------------------------------------

void UIMainMenuPanelPresenter::PlayButtonSound() {
    eng::log::Info("Clicked");
    SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT);
}

void UIMainMenuPanelPresenter::OnShopClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UIShop);
}

void UIMainMenuPanelPresenter::OnBoostsClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UIBoosts);
}

void UIMainMenuPanelPresenter::OnBoostRewardClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UIBoostRewardPanel);
}

void UIMainMenuPanelPresenter::OnComingSoonClicked() {
    PlayButtonSound();
    UITipsVO vo;
    vo.Content = "Coming soon!";
    UIMgr::Instance().Open(EUIPageID::UITipsPanel, vo);
}

void UIMainMenuPanelPresenter::OnSkillsClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UISkills);
}

void UIMainMenuPanelPresenter::OnSettingClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UISetting);
}

void UIMainMenuPanelPresenter::OnSignClicked() {
    PlayButtonSound();
    UIMgr::Instance().Open(EUIPageID::UISignPanel);
}

// --- Currency bar ----------------------------------------------------------------------------

void UIMainMenuPanelPresenter::OnAddGoldChange(const CoreEvent<std::string>& /*e*/) {
    // The total is read afresh and the event's payload ignored, so the label cannot drift from the
    // stored amount.
    SetText(goldAmountLabel, DataMgr::Instance().GetCurrentGold());
    // The position may be empty since bursts start at the collector itself. The icon must be
    // passed because diamonds use the same collector and leave it aimed at theirs.
    if (UICurrencyCollect* collect = UICollect.get()) collect->CollectFX({}, coinIcon.get());
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    CheckCanUpgrade();
}

void UIMainMenuPanelPresenter::OnGoldChange(const CoreEvent<std::string>& /*e*/) {
    SetText(goldAmountLabel, DataMgr::Instance().GetCurrentGold());
    CheckCanUpgrade();
}

void UIMainMenuPanelPresenter::OnStageChange(const CoreEvent<int>& /*e*/) { RefreshStage(); }

// The saved stage counts within its chapter; chapters count from the first row of the table, as a
// player counts them. Without its Chapter row the saved chapter is shown as it is.
void UIMainMenuPanelPresenter::RefreshStage() {
    DataMgr& data = DataMgr::Instance();
    const int32_t chapterId = data.getCurSelectedChapterID();
    std::string chapter = "Chapter " + std::to_string(chapterId);
    int32_t number = 0;
    if (const ConfigTable* chapters = ConfigMgr::Instance().getTable("Chapter")) {
        for (const auto& [key, row] : *chapters) {
            // Counted before the id is compared, so the first row is chapter 1. With ids 101, 102
            // and 103 and 102 saved, the loop stops at number 2 and the label reads "Chapter 2".
            ++number;
            const ChapterInfo info = ConfigMgr::DicToObject<ChapterInfo>(row);
            if (info.Id != chapterId) continue;
            chapter = "Chapter " + std::to_string(number) + (info.Name.empty() ? "" : " · " + info.Name);
            break;
        }
    }
    SetText(stageLabel, "Stage " + std::to_string(data.getCurStageLevel()));
    SetText(chapterLabel, chapter);
}

void UIMainMenuPanelPresenter::OnAtkChange(const CoreEvent<MySkillAtk>& /*e*/) {
    SetText(attackAmountLabel, DataMgr::Instance().GetCurrentDps());
}

void UIMainMenuPanelPresenter::OnDiamondChange(const CoreEvent<int>& /*e*/) {
    SetText(diamondAmountLabel, DataMgr::Instance().GetTotalDiamond());
    if (UICurrencyCollect* collect = UICollect.get()) collect->CollectFX({}, diamondIcon.get());
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
}

void UIMainMenuPanelPresenter::CheckCanUpgrade() {
    eng::Image* arrow = upgradeArrow.get();
    if (!arrow) return;
    DataMgr& data = DataMgr::Instance();
    const MySkillInfo info = data.GetSkillData().getTheMinCostSkillInfo();
    // A skillLv of 0 keeps the arrow hidden whatever the cost.
    arrow->gameObject().SetActive(info.skillLv > 0 && data.CanPay(info.nextLvUpCost, info.newxtLvUpUnit));
}

// --- Sign-in button --------------------------------------------------------------------------

void UIMainMenuPanelPresenter::checkSignBtnShow() {
    eng::Button* sign = signBtn.get();
    eng::GameObject* root = transformRoot.get();
    if (!sign || !root) return;
    // Hidden until the first tick a second from now decides. The timer keeps running afterwards,
    // so the button goes away and comes back as the sign-in wait starts and ends.
    sign->gameObject().SetActive(false);
    eng::Handle<eng::GameObject> qd(&sign->gameObject());
    // A repeated call replaces the running timer instead of adding a second one.
    signTimer.Dispose();
    signTimer = Engine()
                    .scheduler()
                    .Every(1,
                           [qd] {
                               if (eng::GameObject* button = qd.get()) button->SetActive(SignInClock::SecondsLeft() <= 0);
                           })
                    .AddTo(*root);
}

// --- Touch effects ---------------------------------------------------------------------------

void UIMainMenuPanelPresenter::Update() {
    if (!transformRoot) return;
    const eng::Input& input = Engine().input();
    const std::vector<eng::Touch>& touches = input.touches();
    bool began = false;
    for (size_t index = 0; index < touches.size(); ++index) {
        const eng::Touch& touch = touches[index];
        // Fingers beyond the slots have no ring of their own, but a new one still counts as a
        // press for the auto-tap check below.
        const bool slot = index < static_cast<size_t>(kTouchSlots);
        const eng::Vec3 at{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                began = true;
                if (!slot) break;
                isClickEffectActive[index] = true;
                clickPos[index] = at;
                RestartTouchEffect(static_cast<int>(index));
                break;
            case eng::TouchPhase::Moved:
                // Moving does not restart the ring; it sets where the next auto-tap restart will
                // appear.
                if (slot) clickPos[index] = at;
                break;
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled:
                if (slot) isClickEffectActive[index] = false;
                break;
            case eng::TouchPhase::Stationary:
                break;
        }
    }
    if (touches.empty()) {
        // With no finger on the screen the marks are cleared together, whichever end phases were
        // seen.
        isClickEffectActive.fill(false);
        StopAutoTapEffect();
        return;
    }
    // From here on a new press is needed. A finger already down when the boost begins therefore
    // gets no repeats until the next press.
    if (!began) return;
    DataMgr& data = DataMgr::Instance();
    if (!data.IS_KEEP_HOLDING) {
        StopAutoTapEffect();
        return;
    }
    // One timer serves all slots, so a second finger joins the one that is running.
    if (!clickDis.disposed()) return;
    // Also keeps the division below away from zero. The flag limits the error to one log entry, as
    // this point is reached again with each new press.
    if (data.ClickCountPerSec < 1) {
        if (autoTapRateReported_) return;
        autoTapRateReported_ = true;
        eng::log::Error("main menu: Keep_holding_times must be at least 1 for the auto-tap effect, not " +
                        std::to_string(data.ClickCountPerSec));
        return;
    }
    // A rate of 5 per second restarts the rings every 0.2 seconds.
    clickDis = Engine()
                   .scheduler()
                   .Every(1.0 / data.ClickCountPerSec,
                          [this] {
                              // The boost can run out while a finger is still down; the timer then
                              // ticks on without effect until the fingers lift or a new press
                              // stops it.
                              if (!DataMgr::Instance().IS_KEEP_HOLDING) return;
                              for (int slot = 0; slot < kTouchSlots; ++slot)
                                  if (isClickEffectActive[static_cast<size_t>(slot)]) RestartTouchEffect(slot);
                          })
                   .AddTo(*transformRoot.get());
}

void UIMainMenuPanelPresenter::StopAutoTapEffect() {
    clickDis.Dispose();
    clickDis = {};
}

// Switching the effect off and on again restarts it; the engine does not replay anything on enable,
// so the restart plays the ring's burst itself: it grows from small and fades out.
void UIMainMenuPanelPresenter::RestartTouchEffect(int slot) {
    const auto i = static_cast<size_t>(slot);
    eng::GameObject* fx = clickEffect[i].get();
    if (!fx) return;
    // A burst still running would pull at the same scale and alpha, and its completion would hide
    // the ring in the middle of the new one.
    clickEffectTween[i].Kill();
    fx->SetActive(false);
    eng::UiLayout::SetWorldPosition(fx->transform(), clickPos[i]);
    fx->SetActive(true);
    fx->transform().SetLocalScale({0.45f, 0.45f, 1});
    auto* image = fx->GetComponent<eng::Image>();
    // The previous burst may have left the image faded out.
    if (image) image->SetAlpha(1);
    eng::TweenManager& tweens = Engine().tweens();
    eng::SequenceHandle burst = tweens.Sequence();
    burst.Append(tweens.Scale(fx->transform(), {1.15f, 1.15f, 1}, kTouchEffectSeconds).SetEase(eng::Ease::OutCubic));
    // Joined to the scale step and equally long, so the ring grows and fades at the same time.
    if (image) burst.Join(eng::Fade(tweens, *image, 0, kTouchEffectSeconds).SetEase(eng::Ease::InQuad));
    eng::Handle<eng::GameObject> effect(fx);
    burst.SetLink(*fx).OnComplete([effect] {
        if (eng::GameObject* go = effect.get()) go->SetActive(false);
    });
    clickEffectTween[i] = burst;
}

// --- Timed boosts ----------------------------------------------------------------------------

int32_t UIMainMenuPanelPresenter::StoredMultiple(std::string_view key) {
    eng::Prefs* prefs = Store();
    // No store or no saved count means one period.
    return prefs ? prefs->GetInt(std::string(key) + kMultipleSuffix, 1) : 1;
}

// Both records must be loaded before either is checked; the video handlers later use the same
// copies.
void UIMainMenuPanelPresenter::checkSkill_2() {
    admInfoKH = BoostRecord("Keep_holding", &GlobalData::Keep_holding);
    admInfoDD = BoostRecord("Boost_Double_Damage", &GlobalData::Boost_Double_Damage);
    checkSkill(skillOneTime.get(), admInfoKH, kAutoClickKey);
    checkSkill(skillTwoTime.get(), admInfoDD, kPowerUpKey);
}

bool UIMainMenuPanelPresenter::checkIsSkillActive(const ADMultipleItemInfo& info, std::string_view key) const {
    const int64_t start = SignInClock::Stored(key);
    // Widened to 64 bits before multiplying, so many periods do not overflow. With a Time of 900
    // and a count of 2 the boost lasts 1800 seconds from its start: 1799 seconds in it is active,
    // at 1800 it is not.
    const int64_t length = static_cast<int64_t>(StoredMultiple(key)) * info.Time;
    return start > 0 && SecondsNow() - start < length;
}

// Rebuilds a boost's state from the store, both when the menu opens and after a purchase. Only the
// auto-click boost switches IS_KEEP_HOLDING; for the other one just the label and its countdown
// change here.
void UIMainMenuPanelPresenter::checkSkill(eng::Label* label, const ADMultipleItemInfo& info, std::string_view key) {
    const bool autoClick = key == kAutoClickKey;
    const int64_t length = static_cast<int64_t>(StoredMultiple(key)) * info.Time;
    const int64_t start = SignInClock::Stored(key);
    const int64_t now = SecondsNow();
    // A start of 0 or less stands for a boost that was not bought; it is treated like one that has
    // run out.
    if (start <= 0 || now - start >= length) {
        if (label) label->text = kFree;
        if (autoClick) DataMgr::Instance().IS_KEEP_HOLDING = false;
        return;
    }
    if (autoClick) DataMgr::Instance().IS_KEEP_HOLDING = true;
    // With a length of 1800, a start at 5000 and the time at 5600, 1200 seconds are left.
    const int64_t left = length + start - now;
    if (left <= 0) return;
    if (autoClick)
        timeCountDownKH(static_cast<int>(left), label);
    else
        timeCountDownDD(static_cast<int>(left), label);
}

void UIMainMenuPanelPresenter::OnSkillOneClicked() {
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    AwaitVideo(skillOneVideo_, &UIMainMenuPanelPresenter::OnSkillOneVedioSuccess);
}

void UIMainMenuPanelPresenter::OnSkillTwoClicked() {
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    AwaitVideo(skillTwoVideo_, &UIMainMenuPanelPresenter::OnSkillTwoVedioSuccess);
}

// One waiting handler per button: pressing again while a video that never paid is still awaited must
// not buy two periods with the next video.
void UIMainMenuPanelPresenter::AwaitVideo(int& handlerId, void (UIMainMenuPanelPresenter::*handler)()) {
    AdMgr& ads = AdMgr::Instance();
    ads.ShowRewardedVideo();
    ads.OnRewardSuccessHandler.Remove(handlerId);
    // handlerId refers to the calling button's own field, so the two buttons keep their ids apart
    // and DropVideoHandler can remove the right one.
    handlerId = ads.OnRewardSuccessHandler.Add([this, handler] { (this->*handler)(); });
}

void UIMainMenuPanelPresenter::DropVideoHandler(int& handlerId) {
    if (handlerId == 0) return;
    // The destructor comes through here as well, possibly after the ad manager has gone, hence
    // Existing() and the test.
    if (AdMgr* ads = AdMgr::Existing()) ads->OnRewardSuccessHandler.Remove(handlerId);
    handlerId = 0;
}

// The purchase has to be stored before checkSkill runs, because that reads the new length back
// from the store. Dropping the handler first keeps one video from counting again.
void UIMainMenuPanelPresenter::OnSkillOneVedioSuccess() {
    DropVideoHandler(skillOneVideo_);
    BuyBoostPeriod(admInfoKH, kAutoClickKey);
    checkSkill(skillOneTime.get(), admInfoKH, kAutoClickKey);
}

void UIMainMenuPanelPresenter::OnSkillTwoVedioSuccess() {
    DropVideoHandler(skillTwoVideo_);
    BuyBoostPeriod(admInfoDD, kPowerUpKey);
    // The damage boost is also handed to DataMgr by its row ID. The auto-click boost has no such
    // step, as it works through IS_KEEP_HOLDING.
    DataMgr::Instance().AddShopItem(admInfoDD.ID);
    checkSkill(skillTwoTime.get(), admInfoDD, kPowerUpKey);
}

void UIMainMenuPanelPresenter::BuyBoostPeriod(const ADMultipleItemInfo& info, std::string_view key) {
    eng::Prefs* prefs = Store();
    if (!prefs) return;
    const std::string multipleKey = std::string(key) + kMultipleSuffix;
    // A running boost keeps its start and gains a period. With periods of 900 seconds, buying
    // again after 600 makes the length 1800, and 1200 seconds remain: the 300 left over plus 900
    // new ones.
    if (checkIsSkillActive(info, key)) {
        prefs->SetInt(multipleKey, StoredMultiple(key) + 1);
        return;
    }
    // The start and its multiple go together, so a crash never leaves a new start with an old multiple.
    const std::string now = std::to_string(SecondsNow());
    prefs->Commit([&] {
        prefs->SetInt(multipleKey, 1);
        prefs->SetString(key, now);
    });
}

// The last argument tells CountDown to switch IS_KEEP_HOLDING off at the end, which concerns this
// boost alone.
void UIMainMenuPanelPresenter::timeCountDownKH(int left, eng::Label* label) { CountDown(observableKH, left, label, true); }

void UIMainMenuPanelPresenter::timeCountDownDD(int left, eng::Label* label) { CountDown(observableDD, left, label, false); }

void UIMainMenuPanelPresenter::CountDown(eng::Subscription& timer, int left, eng::Label* label, bool autoClick) {
    // Buying again during a countdown comes back here; without this the old timer would go on
    // writing to the same label.
    timer.Dispose();
    auto finish = [autoClick](eng::Label* l) {
        if (l) l->text = kFree;
        if (autoClick) DataMgr::Instance().IS_KEEP_HOLDING = false;
    };
    // The first second is taken off at once. A left of 10 shows 00:00:09 straight away, and the
    // ninth tick brings it to 0 and finishes.
    left -= 1;
    // The timer is tied to the label's object, so without a label there is nothing to count on and
    // the countdown is finished at once.
    if (left <= 0 || !label) {
        finish(label);
        return;
    }
    label->text = calcuTime(left);
    eng::Handle<eng::Label> shown(label);
    // Shared, so the number lives on from tick to tick outside the callback's own captures.
    auto remaining = std::make_shared<int>(left);
    auto self = std::make_shared<eng::Subscription>();
    *self = Engine()
                .scheduler()
                .Every(1,
                       [shown, remaining, self, finish] {
                           eng::Label* l = shown.get();
                           if (--*remaining > 0) {
                               if (l) l->text = calcuTime(*remaining);
                               return;
                           }
                           finish(l);
                           self->Dispose();
                       })
                .AddTo(label->gameObject());
    // Kept in the member too, so that the next CountDown for this boost can stop the timer.
    timer = *self;
}

std::string UIMainMenuPanelPresenter::calcuTime(int time) {
    char text[32];
    // 3725 seconds give 01:02:05. The two digits are a minimum width, so 100 hours read 100:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 3600, time % 3600 / 60, time % 60);
    return text;
}

// --- Energy drink ----------------------------------------------------------------------------

void UIMainMenuPanelPresenter::PrepareEnergyDrink() {
    eng::GameObject* root = transformRoot.get();
    if (!root) return;
    eng::Transform& rt = root->transform();
    energy_drink = FindObject(rt, "energy");
    rewardLabel = Find<eng::RichLabel>(rt, "energy/FixTrans/number2_ArtStatic_17/rewardAmount");
    if (eng::GameObject* drink = energy_drink.get()) {
        // Hidden until ShowEnergyDrinkEntry switches it on.
        drink->SetActive(false);
        energy_drink_float_btn = EnsureButton(*drink);
    }
    energy_start_path = Find<eng::PathWaypoints>(rt, "path1");
    energy_float_path = Find<eng::PathWaypoints>(rt, "path2");
    // The path objects serve as data: their waypoints are read through the handles and nothing of
    // them needs to be seen.
    for (const auto* path : {energy_start_path.get(), energy_float_path.get()})
        if (path) path->gameObject().SetActive(false);
}

// Starts one round of the drink: wait, entry flight, then a float that repeats until the drink is
// pressed. The press starts the next round, so a drink left alone floats on and no second one is
// timed.
void UIMainMenuPanelPresenter::StartEnergyDrinkInterval() {
    eng::GameObject* root = transformRoot.get();
    if (!root) return;
    energy_drink_interval_timer =
        Engine().scheduler().After(energydrinkInterval, [this] { ShowEnergyDrinkEntry(); }).AddTo(*root);
}

void UIMainMenuPanelPresenter::GetCurrentReward() {
    // Big integers keep the product exact at any size. This amount feeds the label on the drink;
    // the reward page works out its own when it opens.
    currentReward_ = mpz_class(DataMgr::Instance().GetCurrentAtk()) * mpz_class(GlobalData::RewardJar());
    if (eng::RichLabel* label = rewardLabel.get()) label->SetText(LargeNumberModel::GetAbbreviationNumber(currentReward_));
}

void UIMainMenuPanelPresenter::KillPath() {
    path1.Kill();
    path2.Kill();
}

eng::TweenHandle UIMainMenuPanelPresenter::MoveAlong(eng::GameObject& target, std::vector<eng::Vec3> points,
                                                     float duration) {
    // The callbacks hold the transform by reference. The link to the target ends the tween along
    // with it, so the reference is not used after that.
    eng::Transform& t = target.transform();
    return Engine()
        .tweens()
        .Path([&t] { return eng::UiLayout::WorldPosition(t); },
              [&t](eng::Vec3 p) { eng::UiLayout::SetWorldPosition(t, p); }, std::move(points), duration)
        .SetEase(eng::Ease::Linear)
        .SetLink(target);
}

void UIMainMenuPanelPresenter::ShowEnergyDrinkEntry() {
    eng::GameObject* drink = energy_drink.get();
    eng::GameObject* root = transformRoot.get();
    if (!drink || !root) return;
    GetCurrentReward();
    KillPath();
    // The shrinking that followed the last press must stop before the scale is reset, or it would
    // pull the drink back to zero.
    energyScaleTween.Kill();
    drink->transform().SetLocalScale(eng::Vec3::One());
    drink->SetActive(true);
    // Added for each appearance and removed on the press. A listener left over from an earlier
    // round would make one press open the page twice.
    if (eng::Button* button = energy_drink_float_btn.get()) button->AddListener([this] { OnEnergyDrinkClick(); });
    // Stays 0 when there is no entry path, and the float then follows without a wait.
    float flight = 0;
    if (const eng::PathWaypoints* entry = energy_start_path.get(); entry && !entry->waypoints.empty()) {
        std::vector<eng::Vec3> points = GetFixPathSilusion(*entry);
        // Placed on the first point at once, so it does not show up where the last round left it.
        eng::UiLayout::SetWorldPosition(drink->transform(), points.front());
        path1 = MoveAlong(*drink, std::move(points), entry->duration);
        flight = entry->duration;
    } else {
        eng::log::Warning("main menu: 'path1' has no waypoints: the energy drink skips its entry flight");
    }
    // Timed by the flight's duration and kept in a member, so that a press during the entry can
    // cancel the float.
    energy_entry_timer = Engine().scheduler().After(flight, [this] { ShowEnergyDrinkFloat(); }).AddTo(*root);
}

void UIMainMenuPanelPresenter::ShowEnergyDrinkFloat() {
    // Both paths move the same object, so the entry flight has to be over before the float takes
    // hold.
    KillPath();
    eng::GameObject* drink = energy_drink.get();
    const eng::PathWaypoints* floating = energy_float_path.get();
    if (!drink) return;
    if (!floating || floating->waypoints.empty()) {
        eng::log::Warning("main menu: 'path2' has no waypoints: the energy drink stays where it is");
        return;
    }
    // A loop count of -1 repeats without end; KillPath stops it on a press.
    path2 = MoveAlong(*drink, GetFixPathSilusion(*floating), floating->duration).SetLoops(-1, eng::LoopType::Restart);
}

std::vector<eng::Vec3> UIMainMenuPanelPresenter::GetFixPathSilusion(const eng::PathWaypoints& path) {
    // UI points are laid out on the reference screen, which is the screen the game draws.
    constexpr float kWidth = eng::Input::kScreenWidth, kHeight = eng::Input::kScreenHeight;
    std::vector<eng::Vec3> points;
    points.reserve(path.waypoints.size());
    // The waypoints are laid out on 1080 by 1920. A point at x 540 and y 480 lands at half the
    // screen's width and a quarter of its height; z is left alone.
    for (const eng::Vec3& p : path.waypoints) points.push_back({p.x * kWidth / 1080, p.y * kHeight / 1920, p.z});
    return points;
}

void UIMainMenuPanelPresenter::OnEnergyDrinkClick() {
    // A press during the entry flight would otherwise be followed by ShowEnergyDrinkFloat, which
    // would set the shrinking drink moving again.
    energy_entry_timer.Dispose();
    KillPath();
    if (eng::GameObject* drink = energy_drink.get())
        energyScaleTween = Engine().tweens().Scale(drink->transform(), eng::Vec3::Zero(), 0.3f).SetEase(eng::Ease::InCirc);
    // Further presses while the drink shrinks do nothing; the next ShowEnergyDrinkEntry adds the
    // listener again.
    if (eng::Button* button = energy_drink_float_btn.get()) button->RemoveAllListeners();
    // The next wait counts from the press, not from the closing of the reward page.
    StartEnergyDrinkInterval();
    UIMgr::Instance().Open(EUIPageID::UIEnergyDrinkRewardPanel, kRewardPageArgument);
}

// --- Treasure chest --------------------------------------------------------------------------

void UIMainMenuPanelPresenter::PrepareTreasure() {
    eng::GameObject* root = transformRoot.get();
    if (!root) return;
    treasureRing = Find<eng::Image>(root->transform(), "DSBX/jindu_23");
    eng::Image* ring = treasureRing.get();
    // The chest is taken to be the ring's parent, so moving the ring in the template also changes
    // what is scaled and pressed.
    eng::Transform* chest = ring ? ring->transform().parent() : nullptr;
    if (!chest) return;
    treasure = &chest->gameObject();
    // Scaled to nothing instead of switched off, as the later tweens show and hide the chest by
    // its scale.
    chest->SetLocalScale(eng::Vec3::Zero());
    treasureBtn = EnsureButton(chest->gameObject());
}

// Starts one round of the chest: wait, pop in, fill the ring, stay for a while and close.
// CloseTreasure calls this again, so the rounds go on whether or not the chest was pressed.
void UIMainMenuPanelPresenter::StartTreasure() {
    eng::GameObject* root = transformRoot.get();
    if (!root) return;
    treasure_interval_timer =
        Engine().scheduler().After(treasureInterval, [this] { ShowCircleTreasure(true); }).AddTo(*root);
}

void UIMainMenuPanelPresenter::ShowCircleTreasure(bool isShow) {
    // Closing also starts the wait for the next chest.
    if (!isShow) {
        CloseTreasure();
        return;
    }
    eng::GameObject* chest = treasure.get();
    eng::Image* ring = treasureRing.get();
    eng::GameObject* root = transformRoot.get();
    if (!chest || !ring || !root) return;
    if (eng::Button* button = treasureBtn.get()) button->AddListener([this] { OnTreasureClick(); });
    eng::TweenManager& tweens = Engine().tweens();
    // A closing tween still running would shrink the chest that is about to appear.
    treasureCloseTween.Kill();
    chest->transform().SetLocalScale(eng::Vec3::Zero());
    treasureAppearTween = tweens.Scale(chest->transform(), eng::Vec3::One(), 0.6f).SetEase(eng::Ease::OutElastic);
    // The ring fills while the chest can already be pressed. When it is full the last wait begins,
    // and CloseTreasure follows unless a press comes first.
    ring->SetFillAmount(0);
    // The page can be gone by the time the ring is full, so the callback asks the handle before
    // tying a new timer to it.
    eng::Handle<eng::GameObject> page(root);
    treasureProcessingTween = eng::Fill(tweens, *ring, 1, treasureProcessing)
                                  .SetEase(eng::Ease::Linear)
                                  .OnComplete([this, page] {
                                      if (eng::GameObject* r = page.get())
                                          disposableMaintain = Engine()
                                                                   .scheduler()
                                                                   .After(treasureMaintain, [this] { CloseTreasure(); })
                                                                   .AddTo(*r);
                                  });
}

void UIMainMenuPanelPresenter::CloseTreasure() {
    // A closing chest takes no more presses, and the next round starts with a single listener.
    if (eng::Button* button = treasureBtn.get()) button->RemoveAllListeners();
    if (eng::GameObject* chest = treasure.get()) {
        // A press can cut the elastic appearance short at some other size; the shrink starts from
        // full size either way.
        chest->transform().SetLocalScale(eng::Vec3::One());
        treasureCloseTween =
            Engine().tweens().Scale(chest->transform(), eng::Vec3::Zero(), 0.3f).SetEase(eng::Ease::InCirc);
    }
    StartTreasure();
}

void UIMainMenuPanelPresenter::OnTreasureClick() {
    // The appearance, the filling and the final wait must all be stopped before closing. A fill or
    // wait left running would call CloseTreasure again later and start a second series of rounds
    // beside the first.
    treasureAppearTween.Kill();
    treasureProcessingTween.Kill();
    disposableMaintain.Dispose();
    CloseTreasure();
    UIMgr::Instance().Open(EUIPageID::UITreasureRewardPanel, kRewardPageArgument);
}

}  // namespace FrameWork
