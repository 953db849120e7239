/*
 * Shows which calendar days are collected, decides whether a claim is due, counts down to the next
 * one and pays the reward. RefreshUI is the hub: it derives the items, the day to collect and the
 * buttons' state from the stored day count and SignInClock, and runs on opening, after a claim and
 * when the countdown ends. Both claim buttons lead to Signin, the video one through a handler that
 * waits for the ad's success. Signin reads the reward, records the claim, pays, shows the note and
 * refreshes, in that order.
 */
#include "game/ui/screens/UISignPanelPresenter.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdMgr.h"
#include "game/assets/ResMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/SignInClock.h"

namespace FrameWork {
namespace {

constexpr const char* kTable = "Signin";

eng::Engine& Engine() { return eng::Engine::Get(); }
eng::Prefs* Store() { return Engine().prefs(); }

void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }

void SetText(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* l = label.get()) l->text = std::move(text);
}

void SetShown(const eng::Handle<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

// The sprite arrives in a later frame; the image may be gone by then.
void LoadIcon(const eng::Handle<eng::Image>& target, const std::string& key) {
    if (!target) return;
    ResMgr::Instance().LoadAssetsAsync<eng::SpriteAsset>(key, [target](const eng::SpriteAsset& sprite) {
        if (eng::Image* image = target.get()) image->SetSprite(sprite.file.string());
    });
}

// Table order is calendar order: the row at index i is day i + 1. Without the table the list is
// empty, which leaves no day to collect.
std::vector<SigninInfo> Days() {
    std::vector<SigninInfo> days;
    const ConfigTable* table = ConfigMgr::Instance().getTable(kTable);
    if (!table) return days;
    days.reserve(table->size());
    for (const auto& [key, row] : *table) days.push_back(ConfigMgr::DicToObject<SigninInfo>(row));
    return days;
}

// The amount a day shows: a boost's count, or the reward; gold shortened as the game writes it, so
// the large sums of the later days fit their item.
std::string AmountText(const SigninInfo& row) {
    if (row.MissionType == 3) {
        const std::vector<std::string> parts = GlobalData::Split(row.Reward);
        return parts.size() > 1 ? parts[1] : "";
    }
    mpz_class gold;
    // set_str gives 0 only when the text is a valid decimal number; gold that does not parse falls
    // through and shows its raw text.
    if (row.MissionType == 1 && gold.set_str(row.Reward, 10) == 0)
        return LargeNumberModel::GetAbbreviationNumber(gold);
    return row.Reward;
}

// How many days are collected, 0 to 30. A stored value outside that range is clamped, so 45 reads
// as 30; without a store it is 0.
int StoredDay() {
    eng::Prefs* prefs = Store();
    const int day = prefs ? prefs->GetInt(UISignPanelPresenter::kDayKey, 0) : 0;
    return std::clamp(day, 0, UISignPanelPresenter::kCalendarDays);
}

void StoreDay(int day) {
    if (eng::Prefs* prefs = Store()) prefs->SetInt(UISignPanelPresenter::kDayKey, day);
}

}  // namespace

UISignPanelPresenter::~UISignPanelPresenter() {
    observable.Dispose();
    DropVideoHandler();
}

void UISignPanelPresenter::Initialize(eng::GameObject& pageRoot) {
    eng::Transform& root = pageRoot.transform();
    view.InitUI(root);
    const std::vector<SigninInfo> days = Days();
    if (days.size() < kCalendarDays)
        eng::log::Error("UISignPanel: the Signin table has " + std::to_string(days.size()) + " days, not " +
                        std::to_string(kCalendarDays) + ": the days it lacks cannot be collected");
    // Must come before RefreshUI, which fills no more days than view.days holds. Surplus rows are
    // cut: 35 rows give 30 items, while 28 give 28.
    view.InitDays(root, std::min(days.size(), static_cast<size_t>(kCalendarDays)));
    if (eng::Button* b = view.closeBtn.get()) b->AddListener([this] { OnCloseClicked(); });
    if (eng::Button* b = view.adsBtn.get()) b->AddListener([this] { OnAdsClicked(); });
    if (eng::Button* b = view.signBtn.get()) b->AddListener([this] { OnSignClicked(); });
    if (eng::Button* b = view.sureBtn.get()) b->AddListener([this] { OnSureClicked(); });
    if (eng::GameObject* panel = view.bgImg.get()) UIAnimation::PopIn(panel->transform());
    RefreshUI();
}

void UISignPanelPresenter::RefreshUI() {
    int day = StoredDay();
    const int64_t left = SignInClock::SecondsLeft();
    // With no claim on record no day can have been collected, so a leftover count is reset to 0.
    if (SignInClock::LastClaim() <= 0) {
        day = 0;
        StoreDay(0);
    } else if (left <= 0) {
        // A claim is due: after the last day the calendar starts over.
        if (day >= kCalendarDays) day = 0;
        StoreDay(day);
    }

    const std::vector<SigninInfo> days = Days();
    totadySignInfo.reset();
    todayIndex_ = 0;
    for (size_t i = 0; i < days.size() && i < view.days.size(); ++i) {
        const SigninInfo& row = days[i];
        const UISignPanelView::Day& item = view.days[i];
        const size_t n = i + 1;
        SetShown(item.signedImg, false);
        SetText(item.itemCost, AmountText(row));
        // The count covers the days from 1 up: with 4 collected, items 1 to 4 are shaded and item
        // 5, the first one left, becomes today's.
        const bool collected = static_cast<size_t>(day) >= n;
        if (!collected && !totadySignInfo) {
            totadySignInfo = row;
            todayIndex_ = n;
        }
        SetShown(item.disableImg, collected);
        SetShown(item.signedImg, collected);
        // A collected day keeps its own icon under the shade.
        LoadIcon(item.icon, row.Icon_max);
        SetText(item.itemName, row.Name);
        LoadIcon(item.itemIcon, row.Icon_min);
    }
    if (totadySignInfo) SetText(view.adsText, std::to_string(totadySignInfo->AdPower) + "xClaim");

    // The time alone is not enough: with no day left to collect there is nothing to pay, and both
    // buttons stay off.
    claimable_ = left <= 0 && totadySignInfo.has_value();
    for (eng::Button* b : {view.signBtn.get(), view.adsBtn.get()})
        if (b) b->SetInteractable(claimable_);
    SetShown(view.signGray, !claimable_);
    SetShown(view.adsGray, !claimable_);

    // A countdown from an earlier refresh is stopped before a new one starts, so two timers never
    // write the same label.
    observable.Dispose();
    if (left <= 0) return;
    // The first display is already one second less: a claim made now shows 23:59:59.
    SetText(view.signText, calcuTime(left - 1));
    if (eng::Button* b = view.signBtn.get()) StartCountdown(*b);
}

// The countdown reads the clock at every tick rather than counting ticks down, so it ends exactly
// when the claim time comes: then "Sign" shows and the page refreshes once.
void UISignPanelPresenter::StartCountdown(eng::Button& button) {
    // Ticks once a second. The text is written only while left is at least 1, so left - 1 cannot
    // go negative; a left of 1 shows 00:00:00.
    observable = Engine()
                     .scheduler()
                     .Every(1,
                            [this] {
                                const int64_t left = SignInClock::SecondsLeft();
                                if (left > 0) {
                                    SetText(view.signText, calcuTime(left - 1));
                                    return;
                                }
                                observable.Dispose();
                                SetText(view.signText, kSignText);
                                RefreshUI();
                            })
                     .AddTo(button.gameObject());
}

std::optional<UISignPanelPresenter::Reward> UISignPanelPresenter::ReadReward(const SigninInfo& row, size_t n) {
    const std::string where = "Signin day " + std::to_string(n) + " (row " + std::to_string(row.Id) + ") Reward";
    Reward reward;
    reward.kind = row.MissionType;
    // A row that fails a check below throws, and the single catch turns that into a log line and
    // an empty result.
    try {
        switch (row.MissionType) {
            case 1:
                reward.amount = mpz_class(GlobalData::ParseBig(where, row.Reward));
                break;
            case 2:
                reward.amount = GlobalData::ParseInt(where, row.Reward);
                break;
            case 3: {
                const std::vector<std::string> parts = GlobalData::Split(row.Reward);
                // Exactly two parts are needed: "7;2" is boost 7 taken twice, while "7" alone is
                // refused. The boost must also exist, so an unknown id is caught before the claim
                // is recorded.
                if (parts.size() != 2)
                    throw std::invalid_argument(where + ": \"" + row.Reward + "\" is not '<boost item>;<count>'");
                reward.boostId = GlobalData::ParseInt(where, parts[0]);
                reward.amount = GlobalData::ParseInt(where, parts[1]);
                if (!ConfigMgr::Instance().getLine(reward.boostId, "ADMultipleItem"))
                    throw std::invalid_argument(where + ": ADMultipleItem has no boost " + parts[0]);
                break;
            }
            default:
                throw std::invalid_argument("Signin day " + std::to_string(n) + " (row " + std::to_string(row.Id) +
                                            ") MissionType " + std::to_string(row.MissionType) +
                                            " is not 1 (gold), 2 (diamonds) or 3 (a boost)");
        }
    } catch (const std::exception& e) {
        eng::log::Error(std::string("UISignPanel: ") + e.what() + "; nothing is paid");
        return std::nullopt;
    }
    if (reward.amount < 0) {
        eng::log::Error("UISignPanel: " + where + " \"" + row.Reward + "\" is negative; nothing is paid");
        return std::nullopt;
    }
    return reward;
}

void UISignPanelPresenter::Signin(int power) {
    // The buttons only take a claim when one is due; a late video must not make a second one.
    if (!totadySignInfo || SignInClock::SecondsLeft() > 0) return;
    const SigninInfo today = *totadySignInfo;
    // The reward is read before anything is stored, so a row in the wrong form costs no claim.
    const std::optional<Reward> reward = ReadReward(today, todayIndex_);
    if (!reward) return;
    // A power of 0 or less still pays once: an amount of 500 gives 500 at power 0 or 1, and 1500
    // at power 3.
    const mpz_class n = reward->amount * std::max(power, 1);
    // Diamonds are handed over as an int32_t, so the product is checked, not just the row's
    // amount: 2000000000 fits, but twice that does not.
    if (reward->kind == 2 && n > std::numeric_limits<int32_t>::max()) {
        eng::log::Error("UISignPanel: Signin day " + std::to_string(todayIndex_) + " pays " + n.get_str() +
                        " diamonds, more than a count of diamonds holds; nothing is paid");
        return;
    }
    const int day = StoredDay();
    // Day 29 leads to 30, and 30 stays stored, so the full calendar shows as collected until
    // RefreshUI starts it over when the next claim is due.
    const int next = day + 1 > kCalendarDays ? 0 : day + 1;
    const int64_t now = Engine().clock().SecondsNow();
    // The claim time and the day count change within one Commit, since either alone would put the
    // calendar at odds with the clock. This comes before paying, so a further Signin call meets
    // the time check at the top.
    if (eng::Prefs* prefs = Store())
        prefs->Commit([&] {
            SignInClock::Claimed(now);
            prefs->SetInt(kDayKey, next);
        });

    DataMgr& data = DataMgr::Instance();
    switch (reward->kind) {
        case 3:
            // Boosts are added one at a time: a count of 2 at power 3 makes 6 calls.
            for (unsigned long i = 0; i < n.get_ui(); ++i) data.AddShopItem(reward->boostId);
            break;
        case 2:
            data.AddFreeDiamond(static_cast<int32_t>(n.get_si()));
            break;
        default:
            data.AddGold(n);
    }
    ShowNote(today, n);
    RefreshUI();
}

// The amount shown already includes the power, and is written in full rather than shortened as on
// the calendar. Without the panel the claim still stands; only the note is skipped.
void UISignPanelPresenter::ShowNote(const SigninInfo& day, const mpz_class& shown) {
    eng::GameObject* tip = view.tipPanel.get();
    if (!tip) return;
    tip->SetActive(true);
    if (eng::GameObject* bg = view.tipBg.get()) UIAnimation::PopIn(bg->transform());
    LoadIcon(view.tipIcon, day.Icon_max);
    SetText(view.tipCount, "x" + shown.get_str());
}

// Hours are not wrapped into days: 86399 gives 23:59:59 and 90000 gives 25:00:00.
std::string UISignPanelPresenter::calcuTime(int64_t time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(time / 3600),
                  static_cast<long long>(time % 3600 / 60), static_cast<long long>(time % 60));
    return text;
}

void UISignPanelPresenter::OnSignClicked() {
    PlayButton();
    Signin(1);
}

void UISignPanelPresenter::OnAdsClicked() {
    PlayButton();
    AdMgr& ads = AdMgr::Instance();
    ads.ShowRewardedVideo();
    // One claim waits for a video: pressing again after one that did not come must not claim twice.
    DropVideoHandler();
    videoHandler_ = ads.OnRewardSuccessHandler.Add([this] { OnVedioSuccess(); });
    eng::log::Error("OnAdsClicked");
}

void UISignPanelPresenter::OnVedioSuccess() {
    // Removed first, so one registration pays at most once. Signin checks the clock again, since
    // the plain button could have made the claim while the video ran.
    DropVideoHandler();
    if (totadySignInfo) Signin(totadySignInfo->AdPower);
}

void UISignPanelPresenter::OnSureClicked() {
    PlayButton();
    eng::GameObject* bg = view.tipBg.get();
    if (!bg) return;
    // The tween finishes after this call returns, so it holds a handle and hides the panel only if
    // that still exists.
    eng::Handle<eng::GameObject> tip = view.tipPanel;
    Engine()
        .tweens()
        .Scale(bg->transform(), {0.5f, 0.5f, 0.5f}, 0.2f)
        .SetEase(eng::Ease::InCubic)
        .SetLink(*bg)
        .OnComplete([tip] {
            if (eng::GameObject* t = tip.get()) t->SetActive(false);
        });
}

void UISignPanelPresenter::OnCloseClicked() {
    PlayButton();
    // Only the first press closes the page; later ones, while the panel pops out, just play the
    // sound.
    if (closing_) return;
    closing_ = true;
    if (eng::GameObject* panel = view.bgImg.get())
        UIAnimation::PopOut(panel->transform(), EUIPageID::UISignPanel);
    else
        UIMgr::Instance().Close(EUIPageID::UISignPanel);
}

void UISignPanelPresenter::DropVideoHandler() {
    if (videoHandler_ == 0) return;
    // Without an ad manager there is no list to leave, so just the id is cleared; an id of 0 makes
    // further calls do nothing.
    if (AdMgr* ads = AdMgr::Existing()) ads->OnRewardSuccessHandler.Remove(videoHandler_);
    videoHandler_ = 0;
}

}  // namespace FrameWork
