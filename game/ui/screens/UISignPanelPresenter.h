#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Scheduler.h"
#include "game/config/SigninInfo.h"
#include "game/ui/screens/UISignPanelView.h"

namespace eng {
class GameObject;
}

namespace FrameWork {

// The daily sign-in: a 30-day calendar of the Signin table, one claim a day (SignInClock says when),
// paid once or AdPower times after a video. Missed days keep their place: the calendar only starts
// over once all 30 are collected.
class UISignPanelPresenter {
public:
    static constexpr const char* kDayKey = "AlreadySignDay";
    static constexpr int kCalendarDays = 30;
    static constexpr const char* kSignText = "Sign";

    // A day's reward as read from its row: gold, diamonds or a boost taken count times.
    struct Reward {
        int32_t kind = 0;  // 1 gold, 2 diamonds, 3 a boost
        mpz_class amount;  // gold or diamonds; for a boost its count
        int32_t boostId = 0;
    };

    UISignPanelPresenter() = default;
    ~UISignPanelPresenter();
    UISignPanelPresenter(const UISignPanelPresenter&) = delete;
    UISignPanelPresenter& operator=(const UISignPanelPresenter&) = delete;

    std::optional<SigninInfo> totadySignInfo;  // the next day to collect; none once all are
    UISignPanelView view;

    void Initialize(eng::GameObject& pageRoot);
    void RefreshUI();
    void Signin(int power);
    static std::string calcuTime(int64_t time);
    // The reward of row (day n); a row not in its form is logged, naming it, and gives none.
    static std::optional<Reward> ReadReward(const SigninInfo& row, size_t n);

    void OnSignClicked();
    void OnAdsClicked();
    void OnVedioSuccess();
    void OnSureClicked();
    void OnCloseClicked();

    bool claimable() const { return claimable_; }

private:
    void StartCountdown(eng::Button& button);
    void ShowNote(const SigninInfo& day, const mpz_class& shown);
    void DropVideoHandler();

    eng::Subscription observable;
    size_t todayIndex_ = 0;  // the day number of totadySignInfo
    bool claimable_ = false;
    bool closing_ = false;
    int videoHandler_ = 0;  // id in the ad manager's success list, 0: none
};

}  // namespace FrameWork
