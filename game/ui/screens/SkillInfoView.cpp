/*
 * Draws one skill row in the state its record is in and carries out its purchases. RefreshUI reads
 * the record afresh: a level of 1 or more goes to DrawLearnt, the rest to DrawNotLearnt, where a
 * positive learnTime is the start second of a running countdown, a negative one a finished
 * learning and 0 one not begun. learntShown_ remembers what a learnt row has on display, so every
 * other state has to clear it. Purchases pass through UpgradeSkill and Buy, which let the list
 * hold back its drawing meanwhile.
 */
#include "game/ui/screens/SkillInfoView.h"

#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/log/Log.h"
#include "game/ads/AdMgr.h"
#include "game/assets/ResMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/config/AbilityNameInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/UnitInfo.h"
#include "game/data/CostAndUnit.h"
#include "game/data/DataMgr.h"
#include "game/data/FloatText.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UISkillsScroll.h"

namespace FrameWork {
namespace {

SkillData& Skills() { return DataMgr::Instance().GetSkillData(); }

void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }

// A GameObject is switched directly, a component through the object it sits on. An element that
// was not found is passed over, so a cell lacking a widget still draws the rest.
template <class T>
void SetShown(const eng::Handle<T>& element, bool shown) {
    if (T* e = element.get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            e->SetActive(shown);
        else
            e->gameObject().SetActive(shown);
    }
}

void SetText(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* l = label.get()) l->text = std::move(text);
}

void SetUsable(const eng::Handle<eng::Button>& button, bool usable) {
    if (eng::Button* b = button.get()) b->SetInteractable(usable);
}

std::string Shown(const NumUnitInfo& n) { return LargeNumberModel::WithUnit(n, FloatText::OneDecimal(n.num)); }

}  // namespace

// The countdown's tick and the video callback both capture this, so both are let go before the
// members are.
SkillInfoView::~SkillInfoView() {
    StopCountdown();
    DropVideoReward();
}

void SkillInfoView::SetList(UISkillsScroll* list) { list_ = list; }

// The paths are relative to the cell's root. UnlockBtn and AccelerateBtn sit below TimeCount,
// which itself sits below SkillFirst, so they can be seen only while both of those are shown.
void SkillInfoView::InitUI(eng::Transform& root) {
    root_ = &root.gameObject();
    taskbg_ = UIBase::FindUI<eng::Image>(root, "Taskbg");
    skillInfo_ = UIBase::FindObject(root, "SkillInfo");
    skillIcon_ = UIBase::FindUI<eng::Image>(root, "SkillInfo/SkillIcon");
    nameTxt_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/NameTxt");
    atkTxt_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/ATK_Txt");
    levelProgress_ = UIBase::FindUI<eng::Slider>(root, "SkillInfo/LevelProgress");
    upgradeBtn_ = UIBase::FindUI<eng::Button>(root, "SkillInfo/UpgradeBtn");
    tipImg_ = UIBase::FindUI<eng::Image>(root, "SkillInfo/UpgradeBtn/TipImg");
    upgradeCostTxt_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/UpgradeBtn/CostTxt");
    upgradeTipText_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/UpgradeBtn/tipText");
    upgradeGrayImg_ = UIBase::FindUI<eng::Image>(root, "SkillInfo/UpgradeBtn/grayImg");
    diamondIcon_ = UIBase::FindUI<eng::Image>(root, "SkillInfo/DiamondIcon");
    diamondTxt_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/DiamondTxt");
    tipTxt_ = UIBase::FindUI<eng::Label>(root, "SkillInfo/Tip_Txt");
    skillFirst_ = UIBase::FindObject(root, "SkillFirst");
    firstNameTxt_ = UIBase::FindUI<eng::Label>(root, "SkillFirst/Caption");
    learnBtn_ = UIBase::FindUI<eng::Button>(root, "SkillFirst/LearnBtn");
    learnCostTxt_ = UIBase::FindUI<eng::Label>(root, "SkillFirst/LearnBtn/CostTxt");
    learnTipText_ = UIBase::FindUI<eng::Label>(root, "SkillFirst/LearnBtn/tipText");
    learnGrayImg_ = UIBase::FindUI<eng::Image>(root, "SkillFirst/LearnBtn/grayImg");
    learnTip_ = UIBase::FindUI<eng::Label>(root, "SkillFirst/LearnTip");
    timeCount_ = UIBase::FindObject(root, "SkillFirst/TimeCount");
    timeCountTxt_ = UIBase::FindUI<eng::Label>(root, "SkillFirst/TimeCount/timeCountTxt");
    unlockBtn_ = UIBase::FindUI<eng::Button>(root, "SkillFirst/TimeCount/UnlockBtn");
    unlockGrayImg_ = UIBase::FindUI<eng::Image>(root, "SkillFirst/TimeCount/UnlockBtn/grayImg");
    accelerateBtn_ = UIBase::FindUI<eng::Button>(root, "SkillFirst/TimeCount/AccelerateBtn");
}

// Call it once, after InitUI: a button not found by then gets no listener, and a second call would
// add the handlers again.
void SkillInfoView::AddEvent() {
    if (eng::Button* b = upgradeBtn_.get()) b->AddListener([this] { OnUpgradeBtnClicked(); });
    if (eng::Button* b = learnBtn_.get()) b->AddListener([this] { OnLearnBtnClicked(); });
    if (eng::Button* b = unlockBtn_.get()) b->AddListener([this] { OnUnlockBtnClicked(); });
    if (eng::Button* b = accelerateBtn_.get()) b->AddListener([this] { OnAccelerateBtnClicked(); });
}

void SkillInfoView::RefreshUI() {
    if (!Model) return;
    const AbilityInfo& ability = Model->abilityInfo;
    const MySkillInfo info = Skills().getSkillInfo(ability.Id);
    if (info.skillLv >= 1)
        DrawLearnt(ability, info);
    else
        DrawNotLearnt(ability, info);
}

// Both halves of the cell get the name, so it is right whichever of them is shown.
void SkillInfoView::DrawName(int32_t id) {
    const std::string name = getName(id);
    SetText(nameTxt_, name);
    SetText(firstNameTxt_, name);
}

void SkillInfoView::DrawLearnt(const AbilityInfo& ability, const MySkillInfo& info) {
    // Kept in the member because UpgradeSkill asks for its offer with the same count: a press buys
    // the number of levels the row was drawn for.
    lvUpCount = LevelsPerPurchase(Skills().skillLevelUpMode);
    // The offer also stores the next single level's price, which the main menu's arrow reads.
    const SkillOffer offer = Skills().GetOffer(ability, lvUpCount);
    const LearntLook look{ability.Id,         info.skillLv,     info.curAtk,      offer.levels,
                          offer.gain,         offer.price.num,  offer.price.index, offer.affordable,
                          LargeNumberModel::GetNotation()};
    // This holds only while nothing else has drawn over the row, which is why the other states
    // reset learntShown_.
    if (learntShown_ == look) return;
    // Only the parts whose inputs changed are drawn again: a mode click or a kill's gold leave the
    // name, the level and the tier of the row as they were.
    const std::optional<LearntLook> was = std::exchange(learntShown_, look);
    // The flags build on each other: sameLevel needs sameTop, and sameTop and sameNotation need
    // sameRow, which needs a value in was. In the tests below the negated flag therefore comes
    // first, and was-> is reached only when there is an earlier look to compare with.
    const bool sameRow = was && was->id == look.id;
    const bool top = offer.levels == 0;
    // Reaching or leaving the top level swaps whole texts, not just numbers. With 3 levels on
    // offer before and 0 now, the attack, the price and the tier are all drawn again.
    const bool sameTop = sameRow && (was->levels == 0) == top;
    const bool sameLevel = sameTop && was->skillLv == look.skillLv;
    const bool sameNotation = sameRow && was->notation == look.notation;
    // Also taken when the same skill has just been learnt, since its earlier states cleared
    // learntShown_. The countdown must stop here, or a later tick could put the unlock over the
    // learnt row.
    if (!sameRow) {
        DrawName(ability.Id);
        StopCountdown();
        SetShown(skillInfo_, true);
        SetShown(skillFirst_, false);
        SetShown(timeCount_, false);
    }
    // The key is noted before the load begins, so a refresh in the meantime does not ask for the
    // same icon again.
    if (iconShown_ != ability.Icon) {
        // The icon arrives in a later frame; by then the cell may show another row.
        iconShown_ = ability.Icon;
        ResMgr::Instance().LoadAssetsAsync<eng::SpriteAsset>(
            ability.Icon, [icon = skillIcon_, key = ability.Icon, this, root = root_](const eng::SpriteAsset& sprite) {
                // The captured root is tested before iconShown_ is read through this, so an icon
                // that arrives after the cell's object is gone stops here.
                if (!root || iconShown_ != key) return;
                if (eng::Image* image = icon.get()) image->SetSprite(sprite.file.string());
            });
    }

    // At the top level nothing is left to buy; near it a purchase takes the levels that are left.
    if (!sameRow || was->levels != look.levels)
        SetText(upgradeTipText_, top ? "Top level" : "Level Up x" + std::to_string(offer.levels));
    if (!sameTop || !sameNotation || was->curAtk != look.curAtk || was->gain != look.gain) {
        const NumUnitInfo now = CostAndUnit::converDownAndUp(info.curAtk, ability.AtkUnit);
        const NumUnitInfo gain = CostAndUnit::converDownAndUp(offer.gain, ability.AtkUnit);
        SetText(atkTxt_, "ATK:" + Shown(now) + "/s" + (top ? "" : "+" + Shown(gain)));
    }
    // The unit is compared along with the number: 5 of unit 1 and 5 of unit 2 share the same num
    // but are different prices.
    if (!sameTop || !sameNotation || was->price != look.price || was->priceUnit != look.priceUnit)
        SetText(upgradeCostTxt_, top ? "Maxed" : Shown(offer.price));
    // Gold alone can change this, with level and price as they were, so it has a test of its own.
    if (!sameRow || was->affordable != look.affordable) {
        SetUsable(upgradeBtn_, offer.affordable);
        SetShown(upgradeGrayImg_, !offer.affordable);
        SetShown(tipImg_, offer.affordable);
    }
    // The tier follows from the ability and its level. When only the gold has changed, the button
    // above was redrawn and the work ends here.
    if (sameLevel) return;
    const TempInfo cur = getSkillAtkByLv(info.skillLv);
    // At the top no tier is left to start, so no bonus is to come.
    SetShown(diamondIcon_, !top);
    SetShown(diamondTxt_, !top);
    SetText(diamondTxt_, "+" + std::to_string(cur.reward));
    SetText(tipTxt_, "Level " + std::to_string(info.skillLv) +
                         (top ? ", the top level" : " Next boost at level " + std::to_string(cur.boostLv)));
    if (eng::Slider* s = levelProgress_.get()) s->SetValueWithoutNotify(cur.lvProgress);
}

void SkillInfoView::DrawNotLearnt(const AbilityInfo& ability, const MySkillInfo& info) {
    // With no earlier look on record the next DrawLearnt draws every part, including the swap back
    // to the learnt half.
    learntShown_.reset();
    DrawName(ability.Id);
    SetShown(tipImg_, false);
    StopCountdown();
    SetShown(skillInfo_, false);
    SetShown(skillFirst_, true);
    SetShown(learnTip_, false);
    if (info.learnTime > 0) {
        // Hidden before the countdown is set up, not after: if the time has already run out,
        // updateTimeCount shows this button again through ShowUnlock.
        SetShown(unlockBtn_, false);
        updateTimeCount(info.learnTime);
        return;
    }
    if (info.learnTime < 0) {
        ShowUnlock(ability);
        return;
    }
    SetShown(learnBtn_, true);
    SetShown(unlockBtn_, false);
    SetShown(timeCount_, false);
    const float price = getSkillCostByLv(1);
    SetText(learnCostTxt_, LargeNumberModel::WithUnit({price, getUnit(ability.CostUnit), ability.CostUnit}, FloatText::General(price)));
    // LearnTime is in seconds and the hours are cut, not rounded: 7200 gives "2h" and 5400 gives
    // "1h".
    SetText(learnTipText_, ability.LearnTime < 1 ? "New Skill" : std::to_string(ability.LearnTime / 3600) + "h");
    // Gold is tested before the stage. A player short of both sees only the grey button; the tip
    // about the walls appears once the price can be paid.
    if (!CanPay(price, ability.CostUnit)) {
        SetUsable(learnBtn_, false);
        SetShown(learnGrayImg_, true);
        return;
    }
    SetUsable(learnBtn_, Model->isCanLearn);
    SetShown(learnGrayImg_, !Model->isCanLearn);
    if (Model->isCanLearn) return;
    std::string tip = kLockedTip;
    // The tip must keep its "{0}": without it find gives npos and replace throws. A needStage of 5
    // gives "Still need break 5 walls to learn".
    tip.replace(tip.find("{0}"), 3, std::to_string(Model->needStage));
    SetText(learnTip_, tip);
    SetShown(learnTip_, true);
}

// Reached from a refresh, from the countdown and from a refused unlock press, so it sets up the
// whole state itself and relies on nothing its caller has drawn.
void SkillInfoView::ShowUnlock(const AbilityInfo& ability) {
    learntShown_.reset();
    StopCountdown();
    SetShown(learnBtn_, false);
    // The unlock button lies inside this object, so it stays shown with a zero time although
    // nothing is counting.
    SetShown(timeCount_, true);
    SetText(timeCountTxt_, "00:00:00");
    SetShown(accelerateBtn_, false);
    SetShown(unlockBtn_, true);
    // Level 1 is paid at the unlock; the learning may have started on gold spent since.
    const bool affordable = CanPay(getSkillCostByLv(1), ability.CostUnit);
    SetUsable(unlockBtn_, affordable);
    SetShown(unlockGrayImg_, !affordable);
}

void SkillInfoView::updateTimeCount(int64_t time) {
    if (!Model) return;
    learntShown_.reset();
    const AbilityInfo ability = Model->abilityInfo;
    // time is the second the learning began. With a LearnTime of 3600, a start at 10000 and the
    // clock at 10600, 3000 seconds are left, and the first tick below brings the label to 2999.
    const int64_t left = ability.LearnTime + time - eng::Engine::Get().clock().SecondsNow();
    if (left <= 0) {
        // The clock has already settled that the time is up, so the unlock is shown whatever this
        // call returns.
        Skills().FinishLearningIfDue(ability);
        ShowUnlock(ability);
        return;
    }
    SetShown(learnBtn_, false);
    SetShown(timeCount_, true);
    SetShown(accelerateBtn_, true);
    SetText(timeCountTxt_, calcuTime(left));
    StopCountdown();
    auto counter = std::make_shared<int64_t>(left);
    Tick(ability, *counter);
    if (!Model || Model->abilityInfo.Id != ability.Id || !root_) return;
    // The lambda holds its own copy of the ability and goes on counting for that skill whatever
    // Model becomes. A draw of another state therefore has to stop it.
    seq = eng::Engine::Get().scheduler().Every(1, [this, ability, counter] { Tick(ability, *counter); });
    seq.AddTo(*root_);
}

void SkillInfoView::Tick(const AbilityInfo& ability, int64_t& left) {
    // A left of 1 becomes 0 and still shows "00:00:00"; only the tick after that goes on to end
    // the learning.
    if (--left >= 0) {
        SetText(timeCountTxt_, calcuTime(left));
        return;
    }
    // Back to 0, so that each further tick lands here again and repeats the question until the
    // learning is over. A record already at -1 leads to the unlock even when the call itself
    // returns false.
    left = 0;
    // The saved start second decides; should this count run ahead of the clock, it waits for it.
    if (Skills().FinishLearningIfDue(ability) || Skills().getSkillInfo(ability.Id).learnTime == -1) ShowUnlock(ability);
}

void SkillInfoView::StopCountdown() { seq.Dispose(); }

void SkillInfoView::OnUpgradeBtnClicked() {
    PlayButton();
    UpgradeSkill(false);
}

void SkillInfoView::OnLearnBtnClicked() {
    PlayButton();
    if (!Model) return;
    const AbilityInfo& ability = Model->abilityInfo;
    // The same two conditions that enable the button in DrawNotLearnt, tested again because the
    // gold may have changed since the row was drawn.
    if (!Model->isCanLearn || !CanPay(getSkillCostByLv(1), ability.CostUnit)) {
        eng::log::Warning("Skill " + std::to_string(ability.Id) + " cannot be learnt yet");
        return;
    }
    UpgradeSkill(true);
}

void SkillInfoView::OnUnlockBtnClicked() {
    if (!Model) return;
    const AbilityInfo ability = Model->abilityInfo;
    // Only a finished learning can be unlocked. A press in another state is dropped before the
    // click sound.
    if (Skills().getSkillInfo(ability.Id).learnTime != -1) return;
    PlayButton();
    if (!CanPay(getSkillCostByLv(1), ability.CostUnit)) {
        eng::log::Warning("Skill " + std::to_string(ability.Id) + ": not enough gold to unlock");
        // Drawn again so that the button turns grey to match the gold there is now.
        ShowUnlock(ability);
        return;
    }
    UpgradeSkill(true);
}

void SkillInfoView::UpgradeSkill(bool isLearn) {
    if (!Model) return;
    // A copy: buying rebuilds the list, which may hand this cell another row.
    const AbilityInfo ability = Model->abilityInfo;
    SkillData& skills = Skills();
    // The purchase below writes this through a reference, so Buy must have run it to the end
    // before it returns.
    int32_t bonus = 0;
    // Paying and levelling each refresh the list; it is drawn once, with both done.
    Buy([&] {
        if (isLearn) {
            // Level 1 comes with the unlock of a finished learning, or at once without a learning time.
            bonus = skills.getSkillInfo(ability.Id).learnTime == -1 ? skills.Unlock(ability) : skills.StartLearning(ability);
            return;
        }
        // Asked for again at the press instead of taken from the drawn row, so price and gold are
        // those of this moment.
        const SkillOffer offer = skills.GetOffer(ability, lvUpCount);
        if (!offer.affordable) {
            eng::log::Warning("Skill " + std::to_string(ability.Id) + ": not enough gold for " +
                              std::to_string(lvUpCount) + " levels");
            // The row offered what cannot be paid; the refresh brings its button back in line.
            RefreshUI();
            return;
        }
        bonus = skills.BuyOffer(ability, offer);
    });
    // Opened after Buy, once the purchase is complete. A purchase that fails or earns no tier
    // bonus leaves bonus at 0 and opens no page.
    if (bonus > 0) UIMgr::Instance().Open(EUIPageID::UIGetDiamond, static_cast<float>(bonus));
}

// A cell without a list, or whose list is gone, buys directly and gets no combined redraw.
void SkillInfoView::Buy(const std::function<void()>& purchase) {
    if (UISkillsScroll* list = list_.get())
        list->DrawOnceAfter(purchase);
    else
        purchase();
}

void SkillInfoView::OnAccelerateBtnClicked() {
    if (!Model) return;
    // One pending reward per cell: asking again while a video is due must not shorten twice.
    DropVideoReward();
    // Registered before the video is asked for, so a reward that arrives at once finds its
    // handler. The ability is copied at the press, as the cell may show another row by the time
    // the video ends.
    videoReward_ = AdMgr::Instance().OnRewardSuccessHandler.Add([this, ability = Model->abilityInfo] { OnVedioSuccess(ability); });
    AdMgr::Instance().ShowRewardedVideo();
    eng::log::Error("OnAccelerateBtnClicked");
}

void SkillInfoView::OnVedioSuccess(const AbilityInfo& ability) {
    DropVideoReward();
    Skills().AccelerateLearning(ability);
    // The video may have finished the learning: the row shows whichever state it is in now.
    if (Model && Model->abilityInfo.Id == ability.Id) RefreshUI();
}

// Can be called at any time: an id of 0 means nothing is pending, and setting it back to 0 keeps a
// second call from removing anything.
void SkillInfoView::DropVideoReward() {
    if (videoReward_ == 0) return;
    // The ad manager may already be gone at shutdown; then there is nothing to remove.
    if (AdMgr* ads = AdMgr::Existing()) ads->OnRewardSuccessHandler.Remove(videoReward_);
    videoReward_ = 0;
}

std::string SkillInfoView::calcuTime(int64_t time) {
    char text[32];
    // int64_t is not long long on every platform, so the casts make the arguments fit the format.
    // 3725 gives "01:02:05"; hours beyond 99 simply take more digits.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(time / 3600),
                  static_cast<long long>(time % 3600 / 60), static_cast<long long>(time % 60));
    return text;
}

std::string SkillInfoView::getName(int32_t id) {
    const ConfigRow* row = ConfigMgr::Instance().getLine(id, "AbilityName");
    return row ? ConfigMgr::DicToObject<AbilityNameInfo>(*row).Name : std::string();
}

std::string SkillInfoView::getUnit(int32_t id) {
    const ConfigRow* row = ConfigMgr::Instance().getLine(id, "Unit");
    return row ? ConfigMgr::DicToObject<UnitInfo>(*row).Abbreviation : std::string();
}

std::string SkillInfoView::getUnitIndex(int32_t id) {
    // A negative id has to be turned away before the cast to size_t below, which would make it a
    // huge length. Unit 0 gives "1" and unit 2 gives "1000000".
    if (id < 0 || !ConfigMgr::Instance().getLine(id, "Unit")) return {};
    return "1" + std::string(static_cast<size_t>(id) * 3, '0');
}

SkillInfoView::TempInfo SkillInfoView::getSkillAtkByLv(int32_t skillLV) const {
    return Model ? Skills().getSkillAtkByLv(Model->abilityInfo, skillLV) : TempInfo{};
}

// Without a Model the price is 0, which reads like a free level, so a caller should have a row
// before it asks.
float SkillInfoView::getSkillCostByLv(int32_t skillLV) const {
    return Model ? Skills().getSkillCostByLv(Model->abilityInfo, skillLV) : 0;
}

bool SkillInfoView::CanPay(float price, int32_t unit) {
    // The digits are not used here, only whether there are any: an empty text means the unit has
    // no row. Unit 0 passes, since its text is "1".
    if (getUnitIndex(unit).empty()) {
        eng::log::Warning("Unit " + std::to_string(unit) + " is not in the Unit table: the price cannot be paid");
        return false;
    }
    return DataMgr::Instance().CanPay(price, unit);
}

}  // namespace FrameWork
