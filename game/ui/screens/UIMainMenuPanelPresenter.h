#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/ADMultipleItemInfo.h"
#include "game/core/CoreEvent.h"
#include "game/data/MySkillAtk.h"

class UICurrencyCollect;

namespace eng {
class Button;
class Image;
class Label;
class PathWaypoints;
class RichLabel;
class Transform;
}  // namespace eng

namespace FrameWork {

// The logic of the main menu (page 4), which stays open over the battle for the whole run: the
// currency bar and its events, the buttons that open every other screen, the start of the battle, the
// sign-in button, one touch effect per finger, the two video-paid timed boosts, the energy drink and
// the treasure chest. It keeps the element references itself; every timer it starts ends with the page
// root or the element it drives.
class UIMainMenuPanelPresenter {
public:
    static constexpr int kTouchSlots = 5;
    static constexpr const char* kAutoClickKey = "SKILL_AUTOCLICK";
    static constexpr const char* kPowerUpKey = "SKILL_POWERUP";
    static constexpr const char* kMultipleSuffix = "_Mutiple";
    static constexpr const char* kFree = "Free";
    // The argument the reward pages of the chest and the drink are opened with.
    static constexpr int kRewardPageArgument = 100;
    // A restarted touch effect grows and fades out over this long.
    static constexpr float kTouchEffectSeconds = 0.35f;

    float energydrinkInterval = 60;
    float treasureInterval = 60;
    float treasureProcessing = 8;
    float treasureMaintain = 1;

    UIMainMenuPanelPresenter();
    ~UIMainMenuPanelPresenter();
    UIMainMenuPanelPresenter(const UIMainMenuPanelPresenter&) = delete;
    UIMainMenuPanelPresenter& operator=(const UIMainMenuPanelPresenter&) = delete;

    // The start of the page: elements, buttons, the battle, the sign-in check, the three displays and
    // the two boosts.
    void Init(eng::Transform& root);
    void InitUI(eng::Transform& root);
    void AddEvent();
    void RegisterEvents();
    void RemoveEvents();
    // The per-frame step: the touch effects under the fingers.
    void Update();

    // The upgrade arrow: shown exactly when the cheapest next level of a learned skill is affordable.
    void CheckCanUpgrade();
    void checkSignBtnShow();

    void OnShopClicked();
    void OnBoostsClicked();
    void OnBoostRewardClicked();
    void OnComingSoonClicked();
    void OnSkillsClicked();
    void OnSettingClicked();
    void OnSignClicked();

    void OnAddGoldChange(const CoreEvent<std::string>& e);
    void OnGoldChange(const CoreEvent<std::string>& e);
    void OnAtkChange(const CoreEvent<MySkillAtk>& e);
    void OnDiamondChange(const CoreEvent<int>& e);
    // The banner under the currency bar: the stage within its chapter and the chapter, refreshed
    // whenever a wall comes on (every kill, and the first wall of a new chapter).
    void OnStageChange(const CoreEvent<int>& e);
    void RefreshStage();

    // The timed boosts. A boost with stored start s, multiple m and period T runs while s > 0 and
    // now - s < m x T.
    void checkSkill_2();
    bool checkIsSkillActive(const ADMultipleItemInfo& info, std::string_view key) const;
    // Refreshes one boost button's countdown (and, for the auto-tap boost, the auto-tap flag).
    void checkSkill(eng::Label* label, const ADMultipleItemInfo& info, std::string_view key);
    void OnSkillOneClicked();
    void OnSkillTwoClicked();
    void OnSkillOneVedioSuccess();
    void OnSkillTwoVedioSuccess();
    void timeCountDownKH(int left, eng::Label* label);
    void timeCountDownDD(int left, eng::Label* label);
    // Whole seconds as "hh:mm:ss".
    static std::string calcuTime(int time);

    void PrepareEnergyDrink();
    void StartEnergyDrinkInterval();
    void ShowEnergyDrinkEntry();
    void GetCurrentReward();
    void ShowEnergyDrinkFloat();
    void KillPath();
    void OnEnergyDrinkClick();
    // The path's waypoints (laid out for 1080 x 1920) on this screen.
    static std::vector<eng::Vec3> GetFixPathSilusion(const eng::PathWaypoints& path);

    void PrepareTreasure();
    void StartTreasure();
    void ShowCircleTreasure(bool isShow);
    void CloseTreasure();
    void OnTreasureClick();

    const mpz_class& currentReward() const { return currentReward_; }
    const ADMultipleItemInfo& autoClickInfo() const { return admInfoKH; }
    const ADMultipleItemInfo& powerUpInfo() const { return admInfoDD; }

private:
    static int32_t StoredMultiple(std::string_view key);
    void StartBattle();
    // The video success of a boost: one more period while it runs, else a new one from now.
    void BuyBoostPeriod(const ADMultipleItemInfo& info, std::string_view key);
    // Waits for the next earned video with handler, replacing this button's earlier wait.
    void AwaitVideo(int& handlerId, void (UIMainMenuPanelPresenter::*handler)());
    void DropVideoHandler(int& handlerId);
    void CountDown(eng::Subscription& timer, int left, eng::Label* label, bool autoClick);
    void RestartTouchEffect(int slot);
    void StopAutoTapEffect();
    void PlayButtonSound();
    eng::TweenHandle MoveAlong(eng::GameObject& target, std::vector<eng::Vec3> points, float duration);

    eng::Handle<eng::GameObject> transformRoot;
    eng::Handle<eng::Button> shopBtn, boostsBtn, boostRewardBtn, comingSoonBtn, powerBtn, settingBtn, signBtn;
    eng::Handle<eng::Image> upgradeArrow, coinIcon, diamondIcon;
    eng::Handle<eng::Label> goldAmountLabel, diamondAmountLabel, attackAmountLabel;
    eng::Handle<eng::Label> stageLabel, chapterLabel;
    eng::Handle<UICurrencyCollect> UICollect;
    std::array<eng::Handle<eng::GameObject>, kTouchSlots> clickEffect;
    std::array<eng::TweenHandle, kTouchSlots> clickEffectTween;
    std::array<bool, kTouchSlots> isClickEffectActive{};
    std::array<eng::Vec3, kTouchSlots> clickPos{};
    eng::Subscription clickDis;
    bool autoTapRateReported_ = false;  // a bad rate is told once, not at every touch
    eng::Subscription signTimer;

    eng::Handle<eng::Button> skillOneBtn, skillTwoBtn;
    eng::Handle<eng::Label> skillOneTime, skillTwoTime;
    ADMultipleItemInfo admInfoKH, admInfoDD;
    eng::Subscription observableKH, observableDD;
    int skillOneVideo_ = 0, skillTwoVideo_ = 0;  // ids in the ad manager's success list, 0: none

    eng::Handle<eng::GameObject> energy_drink;
    eng::Handle<eng::Button> energy_drink_float_btn;
    eng::Handle<eng::PathWaypoints> energy_start_path, energy_float_path;
    eng::TweenHandle path1, path2, energyScaleTween;
    eng::Subscription energy_entry_timer, energy_drink_interval_timer;
    mpz_class currentReward_;
    eng::Handle<eng::RichLabel> rewardLabel;

    eng::Handle<eng::GameObject> treasure;
    eng::Handle<eng::Button> treasureBtn;
    eng::Handle<eng::Image> treasureRing;
    eng::TweenHandle treasureAppearTween, treasureProcessingTween, treasureCloseTween;
    eng::Subscription disposableMaintain, treasure_interval_timer;
};

}  // namespace FrameWork
