#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/SkillData.h"
#include "game/ui/screens/UISkillsModle.h"

namespace FrameWork {

class UISkillsScroll;

// One cell of the skills list. A learnt ability shows its attack, the price of the next purchase
// (as many levels as the mode buys), the diamond bonus of its tier and its progress through the
// tier; one not learnt yet shows the learning price, or the learning countdown with its video
// shortcut, or the unlock. The list hands the cell from row to row, so a refresh draws from the row
// alone; of a learnt row it draws again only what its record, offer or number notation changed.
class SkillInfoView {
public:
    // The tier data of one level.
    using TempInfo = SkillLvAtk;

    static constexpr const char* kLockedTip = "Still need break {0} walls to learn";

    SkillInfoView() = default;
    SkillInfoView(const SkillInfoView&) = delete;
    SkillInfoView& operator=(const SkillInfoView&) = delete;
    // A pending video reward must not call into a cell that is gone.
    ~SkillInfoView();

    std::optional<UISkillsModle> Model;
    int32_t lvUpCount = 1;  // levels one press of upgrade buys

    void InitUI(eng::Transform& root);
    void AddEvent();
    void SetModel(const UISkillsModle& model) { Model.emplace(model); }
    // The list the cell belongs to, which draws once per purchase.
    void SetList(UISkillsScroll* list);
    void RefreshUI();

    // The learning countdown from its start second; the first tick comes at once, then one a second.
    void updateTimeCount(int64_t time);

    void OnUpgradeBtnClicked();
    void OnLearnBtnClicked();
    void OnUnlockBtnClicked();
    void OnAccelerateBtnClicked();

    // What the list calls the ability (its AbilityName row); "" when the content names none.
    static std::string getName(int32_t id);
    // "{0:D2}:{1:D2}:{2:D2}" of hours, minutes and seconds.
    static std::string calcuTime(int64_t time);
    // The suffix of a unit, "" when the Unit table has no such row.
    static std::string getUnit(int32_t id);
    // 1000 to the power of the unit in digits, "" when the Unit table has no such row.
    static std::string getUnitIndex(int32_t id);

    TempInfo getSkillAtkByLv(int32_t skillLV) const;
    float getSkillCostByLv(int32_t skillLV) const;

    // What the cell shows, for the screen's tests and the script's clicks.
    const eng::Label* timeCountText() const { return timeCountTxt_.get(); }

private:
    // Pays for level 1 (isLearn) or the mode's levels and grants the tier bonus on the diamond page.
    void UpgradeSkill(bool isLearn);
    // Runs the purchase with the list's drawing held until it is done.
    void Buy(const std::function<void()>& purchase);
    void OnVedioSuccess(const AbilityInfo& ability);
    void DrawName(int32_t id);
    void DrawLearnt(const AbilityInfo& ability, const MySkillInfo& info);
    // Everything a learnt row's drawing is made from, besides the content's tables.
    struct LearntLook {
        int32_t id = 0;
        int32_t skillLv = 0;
        float curAtk = 0;
        int32_t levels = 0;
        float gain = 0;
        float price = 0;
        int32_t priceUnit = 0;
        bool affordable = false;
        LargeNumberModel::Notation notation{};
        bool operator==(const LearntLook&) const = default;
    };
    void DrawNotLearnt(const AbilityInfo& ability, const MySkillInfo& info);
    // The learning is over: the unlock press buys level 1 once the gold pays for it.
    void ShowUnlock(const AbilityInfo& ability);
    void Tick(const AbilityInfo& ability, int64_t& left);
    // Whether the gold pays price (rounded to whole) x 1000^unit, as the learning price is paid.
    static bool CanPay(float price, int32_t unit);
    void StopCountdown();
    void DropVideoReward();

    eng::Handle<UISkillsScroll> list_;
    eng::Handle<eng::GameObject> root_;
    eng::Handle<eng::Image> taskbg_;
    eng::Handle<eng::GameObject> skillInfo_;
    eng::Handle<eng::Image> skillIcon_;
    eng::Handle<eng::Label> nameTxt_;
    eng::Handle<eng::Label> atkTxt_;
    eng::Handle<eng::Slider> levelProgress_;
    eng::Handle<eng::Button> upgradeBtn_;
    eng::Handle<eng::Image> tipImg_;
    eng::Handle<eng::Label> upgradeCostTxt_;
    eng::Handle<eng::Label> upgradeTipText_;
    eng::Handle<eng::Image> upgradeGrayImg_;
    eng::Handle<eng::Image> diamondIcon_;
    eng::Handle<eng::Label> diamondTxt_;
    eng::Handle<eng::Label> tipTxt_;
    eng::Handle<eng::GameObject> skillFirst_;
    eng::Handle<eng::Label> firstNameTxt_;
    eng::Handle<eng::Button> learnBtn_;
    eng::Handle<eng::Label> learnCostTxt_;
    eng::Handle<eng::Label> learnTipText_;
    eng::Handle<eng::Image> learnGrayImg_;
    eng::Handle<eng::Label> learnTip_;
    eng::Handle<eng::GameObject> timeCount_;
    eng::Handle<eng::Label> timeCountTxt_;
    eng::Handle<eng::Button> unlockBtn_;
    eng::Handle<eng::Image> unlockGrayImg_;
    eng::Handle<eng::Button> accelerateBtn_;

    eng::Subscription seq;  // the learning countdown
    int videoReward_ = 0;   // id of the pending video callback, 0 when none
    std::string iconShown_;
    // The learnt row the cell shows, kept until it draws something else: a refresh draws only the
    // parts whose inputs differ from it.
    std::optional<LearntLook> learntShown_;
};

}  // namespace FrameWork
