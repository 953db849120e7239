#include "app/GreedyBot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/UiPress.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiFinder.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "game/config/ADMultipleItemInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ShopInfo.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UISkillsModle.h"
#include "game/ui/screens/UISkillsView.h"

namespace brindlewick {
namespace {

using FrameWork::ECoreEventType;
using FrameWork::EventMgr;
using FrameWork::EUIPageID;
using FrameWork::UIMgr;

constexpr double kTapEvery = 0.12;   // a steady finger: about eight taps a second
constexpr double kThinkEvery = 0.25;  // decisions on the screens: four presses a second at most
constexpr double kLookEvery = 20;    // the skills screen is opened this often even with nothing shown
constexpr double kOfferEvery = 60;
constexpr double kShopEvery = 30;
constexpr double kBoostVideoEvery = 300;
constexpr int kFinger = 0;
constexpr int kTopMode = static_cast<int>(SKILL_LEVELUP_MODE::MAX);

// Points of the play field, between the currency bar and the bottom buttons (reference pixels,
// origin bottom-left); the first one no UI covers is tapped.
constexpr std::array<eng::Vec2, 6> kField{{{540, 1000}, {700, 1100}, {380, 900}, {540, 1250}, {800, 850}, {300, 1200}}};

bool PageOpen(int page) {
    UIMgr* ui = UIMgr::Existing();
    return ui && ui->GetPageIsOpened(page);
}

// The text a label under path shows, "" when there is none.
std::string LabelText(eng::World& world, std::string_view path) {
    eng::GameObject* element = eng::UiFinder::FindByPathSuffix(world, path);
    if (!element) return "";
    const auto* label = element->GetComponentInChildren<eng::Label>(false);
    return label ? label->text : "";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// Attack-seconds an offer gives per diamond: a boost adds (Multiple - 1) x Time seconds of the
// attack (a random one the mean of its draws), gold is worth Time seconds of it.
double OfferValue(const ShopInfo& offer) {
    if (offer.Price <= 0) return 0;
    if (offer.Type == 3) return static_cast<double>(offer.Time) / offer.Price;
    double sum = 0;
    int keys = 0;
    for (size_t from = 0; from <= offer.ItemID.size(); ++keys) {
        const size_t end = std::min(offer.ItemID.find(';', from), offer.ItemID.size());
        const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(offer.ItemID.substr(from, end - from), "ADMultipleItem");
        if (row) {
            const auto boost = FrameWork::ConfigMgr::DicToObject<ADMultipleItemInfo>(*row);
            sum += static_cast<double>(boost.Multiple - 1) * boost.Time;
        }
        from = end + 1;
    }
    return keys > 0 ? sum / keys / offer.Price : 0;
}

}  // namespace

// The offers' prices and worth in table order, worked out once for each load of the tables.
const std::vector<GreedyBot::Offer>& GreedyBot::Offers() {
    if (!offers_.empty() && offersOf_ == FrameWork::ConfigMgr::generation()) return offers_;
    offersOf_ = FrameWork::ConfigMgr::generation();
    offers_.clear();
    for (const ShopInfo& offer : FrameWork::ConfigMgr::Instance().Records<ShopInfo>("Shop"))
        offers_.push_back({offer.Price, OfferValue(offer)});
    return offers_;
}

// The shop item (its 1-based row) worth most per diamond among those the diamonds pay, 0 for none.
int GreedyBot::BestOffer() {
    DataMgr* data = DataMgr::Existing();
    if (!data || !data->initialized()) return 0;
    const std::vector<Offer>& offers = Offers();
    const int32_t diamonds = data->GetTotalDiamondInt();
    int best = 0;
    double bestValue = 0;
    for (size_t n = 0; n < offers.size(); ++n) {
        if (offers[n].price > diamonds || offers[n].value <= bestValue) continue;
        best = static_cast<int>(n) + 1;
        bestValue = offers[n].value;
    }
    return best;
}

GreedyBot::GreedyBot(eng::Engine& engine) : engine_(engine) {
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_RewardGold, this, &GreedyBot::OnReward);
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_PayGold, this, &GreedyBot::OnPay);
    eng::log::Info("bot: greedy, playing through taps and clicks");
}

GreedyBot::~GreedyBot() {
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_RewardGold, this, &GreedyBot::OnReward);
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_PayGold, this, &GreedyBot::OnPay);
}

double GreedyBot::Now() const { return engine_.time().time(); }

void GreedyBot::OnReward(const FrameWork::CoreEvent<std::string>&) { Noted(false); }

void GreedyBot::OnPay(const FrameWork::CoreEvent<std::string>&) { Noted(true); }

void GreedyBot::Noted(bool purchase) {
    const double now = Now();
    longestQuiet_ = std::max(longestQuiet_, now - lastProgress_);
    lastProgress_ = now;
    if (purchase && firstPurchase_ < 0) {
        firstPurchase_ = now;
        eng::log::Info("bot: first purchase after " + Seconds(now));
    }
}

double GreedyBot::longestQuiet() const { return std::max(longestQuiet_, Now() - lastProgress_); }

void GreedyBot::Finish() {
    eng::log::Info("bot: longest stretch without a kill or a purchase " + Seconds(longestQuiet()));
    if (DataMgr* data = DataMgr::Existing(); data && data->initialized())
        eng::log::Info("bot: reached stage " + std::to_string(data->getCurStageLevel()) + " of chapter " +
                       std::to_string(data->getCurSelectedChapterID()) + " after " + Seconds(Now()));
}

void GreedyBot::Act() {
    if (fingerDown_) {
        engine_.input().Up(kFinger);
        fingerDown_ = false;
        return;
    }
    Progress();
    if (engine_.ads().showing()) return;  // the video plays out; its reward comes by itself
    if (Now() >= nextThink_) {
        nextThink_ = Now() + kThinkEvery;
        Think();
        if (fingerDown_) return;
    }
    if (Now() >= nextTap_) {
        nextTap_ = Now() + kTapEvery;
        TapField();
    }
}

void GreedyBot::Progress() {
    DataMgr* data = DataMgr::Existing();
    if (!data || !data->initialized()) return;
    // Counted through the chapters, so that the milestones go on past the first one; worked out
    // again only when the stage or the chapter moved.
    const std::pair<int32_t, int32_t> at{data->getCurSelectedChapterID(), data->getCurStageLevel()};
    if (at == progressAt_) return;
    progressAt_ = at;
    const int32_t stage = data->getStageOverall();
    while (stage >= nextMilestone_) {
        eng::log::Info("bot: stage " + std::to_string(nextMilestone_) + " after " + Seconds(Now()) + " (chapter " +
                       std::to_string(data->getCurSelectedChapterID()) + ")");
        nextMilestone_ = nextMilestone_ < 25 ? 25 : nextMilestone_ < 50 ? 50 : nextMilestone_ < 100 ? 100 : nextMilestone_ + 100;
    }
}

bool GreedyBot::Press(std::string_view path) {
    const std::optional<UiPress> press = FindPress(engine_.world(), path);
    if (!press || !press->works()) return false;
    engine_.input().Down(kFinger, press->at);
    fingerDown_ = true;
    return true;
}

bool GreedyBot::Visible(std::string_view path) {
    eng::GameObject* element = eng::UiFinder::FindByPathSuffix(engine_.world(), path);
    return element && element->activeInHierarchy();
}

void GreedyBot::TapField() {
    // All points in one walk: while a page covers the field, every one of them is asked for.
    std::array<eng::GameObject*, kField.size()> hits;
    eng::UiHitTest(engine_.world()).Pick(kField, hits);
    for (size_t i = 0; i < kField.size(); ++i) {
        if (hits[i]) continue;
        engine_.input().Down(kFinger, kField[i]);
        fingerDown_ = true;
        return;
    }
}

void GreedyBot::Think() {
    if (HandleOffers() || HandleShop() || HandleBoostVideo()) return;
    HandleSkills();
}

// The main menu with nothing over it.
bool GreedyBot::MenuIdle() const {
    UIMgr* ui = UIMgr::Existing();
    return ui && ui->GetPageIsOpened(EUIPageID::UIMainMenuPanel) && ui->m_queueUIOpened.size() == 1;
}

// Diamonds go on the best offer they pay, again while they still pay one; then the shop closes.
bool GreedyBot::HandleShop() {
    if (!PageOpen(EUIPageID::UIShop)) {
        if (!MenuIdle() || Now() < nextShop_ || BestOffer() == 0) return false;
        nextShop_ = Now() + kShopEvery;
        return Press("SD");
    }
    if (Visible("BgImg/TipPanel")) return Press("TipPanel/PurchaseBtn");
    const int offer = BestOffer();
    if (offer > 0 && Press("Item" + std::to_string(offer) + "/BuyBtn")) return true;
    return Press("BgImg/CloseBtn");
}

// The boost reward panel: one video, then the panel closes.
bool GreedyBot::HandleBoostVideo() {
    if (!PageOpen(EUIPageID::UIBoostRewardPanel)) {
        if (!MenuIdle() || Now() < nextBoostVideo_) return false;
        nextBoostVideo_ = Now() + kBoostVideoEvery;
        boostVideoAsked_ = false;
        return Press("KSP");
    }
    if (!boostVideoAsked_ && Press("Get_btn")) {
        boostVideoAsked_ = true;
        return true;
    }
    return Press("close_btn");
}

// Screens that offer something: take it, with the video where there is one.
bool GreedyBot::HandleOffers() {
    eng::World& world = engine_.world();
    // A combat skill pick, over whatever page was open when the milestone came: the first offer.
    if (PageOpen(EUIPageID::UISkillPick)) {
        const std::string name = LabelText(world, "Offer0/Name");
        if (!Press("Offer0/btn_learn")) return false;
        eng::log::Info("bot: learns " + name + " after " + Seconds(Now()));
        return true;
    }
    if (PageOpen(EUIPageID::UIWatchAdsTip)) return Press("UIWatchAdsTip/UITipsPanel");
    if (PageOpen(EUIPageID::UIOfflineRewardPanel)) return Press("CollectBtn");
    if (PageOpen(EUIPageID::UIGetDiamond)) return Press("GetDiamond/Selectbtn/btn_purple_3") || Press("GetDiamond/OkBtn");
    if (HandleRewardPages()) return true;
    if (!PageOpen(EUIPageID::UIMainMenuPanel) || PageOpen(EUIPageID::UISkills)) return false;
    for (const char* boost : {"SKILLONE", "SKILLTWO"})
        if (LabelText(world, std::string(boost) + "/skillTimeCount") == "Free" && Press(boost)) return true;
    if (Visible("MainMenuPanel/QD") && Press("MainMenuPanel/QD")) return true;
    if (Now() >= nextChest_ && Visible("DSBX") && Press("DSBX")) {
        nextChest_ = Now() + kOfferEvery;
        return true;
    }
    if (Now() >= nextDrink_ && Visible("energy") && Press("energy")) {
        nextDrink_ = Now() + kOfferEvery;
        return true;
    }
    return false;
}

// The chest's and the drink's pages take the video. The sign-in claims by video once per opening,
// then plainly (a video that did not come), dismisses the reward note and closes once nothing is due.
bool GreedyBot::HandleRewardPages() {
    if (PageOpen(EUIPageID::UITreasureRewardPanel)) return Press("VedioCollect/btn_purple_11");
    if (PageOpen(EUIPageID::UIEnergyDrinkRewardPanel)) return Press("Selectbtn/btn_purple_3");
    if (!PageOpen(EUIPageID::UISignPanel)) {
        signVideoAsked_ = false;
        return false;
    }
    if (Visible("UISignPanel/TipPanel")) return Press("TipPanel/bg/SureBtn");
    if (!signVideoAsked_ && Press("BgImg/AdsBtn")) {
        signVideoAsked_ = true;
        return true;
    }
    return Press("BgImg/SignBtn") || Press("BgImg/CloseBtn");
}

// Whether the skills screen has something to do: an affordable upgrade (the main menu's arrow), a
// learning under way (a video to shorten it, or the unlock), or the regular look for new abilities.
bool GreedyBot::SkillsWork() {
    if (Visible("JN/icon_arrow_6") || Now() >= nextLook_) return true;
    DataMgr* data = DataMgr::Existing();
    if (!data || !data->initialized()) return false;
    const auto& skills = data->GetSkillData().skillDataDic().SkillDic;
    return std::any_of(skills.begin(), skills.end(), [](const auto& entry) { return entry.second.learnTime != 0; });
}

// The row of the skills list to work on next, -1 when there is nothing. First the newest ability
// (at the list's end) when it can be learnt or waits to be unlocked; then the learnt ability whose
// next level is cheapest; once no upgrade can be paid, a video for an ability being learnt. The rows
// are read from the list itself, which shows the abilities in table order from the first. Rows
// whose press did not work since the screen opened are passed over.
int GreedyBot::ChooseRow(const FrameWork::UISkillsScroll& list) const {
    DataMgr* data = DataMgr::Existing();
    if (!data || !data->initialized()) return -1;
    const SkillData& skills = data->GetSkillData();
    const int32_t cheapestId = skills.TheMinCostSkillId();
    const int32_t stage = data->getStageOverall();
    int best = -1;
    int learning = -1;
    for (int row = 0; row < static_cast<int>(list.Data.size()); ++row) {
        const auto* model = FrameWork::BaseVH::As<FrameWork::UISkillsModle>(list.Data[static_cast<size_t>(row)].get());
        if (!model || Tried(row)) continue;
        const AbilityInfo& ability = model->abilityInfo;
        const MySkillInfo info = skills.getSkillInfo(ability.Id);
        if (!info.isGet) {
            if (info.learnTime == 0 && stage >= ability.NeedStage) return row;
            if (info.learnTime < 0 || (info.learnTime > 0 && skills.LearnTimeLeft(ability) <= 0)) return row;
            if (info.learnTime > 0) learning = row;
            continue;
        }
        if (ability.Id == cheapestId) best = row;
    }
    return upgradesDone_ || best < 0 ? learning : best;
}

bool GreedyBot::Tried(int row) const { return std::find(tried_.begin(), tried_.end(), row) != tried_.end(); }

bool GreedyBot::HandleSkills() {
    if (!PageOpen(EUIPageID::UISkills)) {
        if (!PageOpen(EUIPageID::UIMainMenuPanel) || !SkillsWork()) return false;
        nextLook_ = Now() + kLookEvery;
        tried_.clear();
        upgradesDone_ = false;
        return Press("JN/power");
    }
    eng::GameObject* listObject = eng::UiFinder::FindByPathSuffix(engine_.world(), "BgImg/Scroll View");
    const auto* list = listObject ? listObject->GetComponent<eng::ScrollList>() : nullptr;
    const auto* rows = listObject ? listObject->GetComponent<FrameWork::UISkillsScroll>() : nullptr;
    if (!list || !rows) return false;
    const int row = ChooseRow(*rows);
    if (row < 0) return Press("BgImg/CloseBtn");
    // The row is rolled to the top of the list (as far as it goes) with the mouse wheel first.
    const std::string cell = "Scroll View#" + std::to_string(row) + "/";
    if (!Visible(cell + "Taskbg")) {
        const float top = static_cast<float>(row) * (list->itemHeight + list->spacing);
        engine_.input().Hover(eng::UiLayout::ScreenCenter(listObject->transform()));
        engine_.input().Wheel((list->scrollPosition() - top) / eng::ScrollList::kWheelPixels);
        return true;
    }
    if (Press(cell + "SkillFirst/TimeCount/UnlockBtn") || Press(cell + "SkillFirst/TimeCount/AccelerateBtn") ||
        Press(cell + "SkillFirst/LearnBtn"))
        return true;
    if (!Visible(cell + "SkillInfo/UpgradeBtn")) {
        tried_.push_back(row);  // not affordable: the cheapest upgrade comes next
        return true;
    }
    return Upgrade(cell + "SkillInfo/UpgradeBtn");
}

// The cheapest upgrade, as many levels at once as the gold pays: the mode that paid last time, or
// one more, is tried first, and a mode that cannot be paid steps down. When not even one level
// can be paid, no other upgrade can.
bool GreedyBot::Upgrade(const std::string& button) {
    const int mode = static_cast<int>(DataMgr::Instance().GetSkillData().skillLevelUpMode);
    if (mode != modeToTry_) return Press(FrameWork::UISkillsView::kModePaths[modeToTry_]);
    if (Press(button)) {
        modeToTry_ = std::min(modeToTry_ + 1, kTopMode);
        return true;
    }
    if (modeToTry_ > 0)
        --modeToTry_;
    else
        upgradesDone_ = true;
    return true;
}

}  // namespace brindlewick
