#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/CoreEvent.h"

namespace eng {
class Engine;
}
namespace FrameWork {
class UISkillsScroll;
}

namespace brindlewick {

// `--bot greedy`: plays the way a player would, through the normal input path only. It taps the
// play field steadily, buys whatever upgrade is cheapest and affordable on the skills screen
// (learning and unlocking new abilities as they come), spends its diamonds in the shop on the offer
// that gives the most attack per diamond, and watches a video whenever a screen offers one (the boost
// reward panel's every few minutes). It reads the screens to decide, never the other way round.
//
// Its milestones go to the log ("bot: ..."): the first purchase, stages 10, 25, 50, 100 and every
// further hundred, and at the end the longest stretch with neither a kill nor a purchase.
class GreedyBot {
public:
    explicit GreedyBot(eng::Engine& engine);
    ~GreedyBot();
    GreedyBot(const GreedyBot&) = delete;
    GreedyBot& operator=(const GreedyBot&) = delete;

    // Once a frame, before it runs: lifts the finger of the last press, then maybe presses.
    void Act();
    // Logs the closing figures.
    void Finish();

    double firstPurchase() const { return firstPurchase_; }
    double longestQuiet() const;

private:
    void Think();
    bool Press(std::string_view path);
    void TapField();
    bool HandleOffers();
    bool HandleRewardPages();
    bool HandleSkills();
    bool HandleShop();
    struct Offer {
        int32_t price = 0;
        double value = 0;  // attack-seconds per diamond
    };
    const std::vector<Offer>& Offers();
    int BestOffer();
    bool HandleBoostVideo();
    bool MenuIdle() const;
    bool SkillsWork();
    int ChooseRow(const FrameWork::UISkillsScroll& list) const;
    bool Upgrade(const std::string& button);
    bool Tried(int row) const;
    bool Visible(std::string_view path);
    double Now() const;
    void Progress();
    void Noted(bool purchase);

    void OnReward(const FrameWork::CoreEvent<std::string>& e);
    void OnPay(const FrameWork::CoreEvent<std::string>& e);

    eng::Engine& engine_;
    bool fingerDown_ = false;
    bool signVideoAsked_ = false;  // the open sign-in page has had its video asked for
    double nextTap_ = 0;
    double nextThink_ = 0;
    double nextLook_ = 0;  // when the skills screen is opened to look for new abilities anyway
    double firstPurchase_ = -1;
    double lastProgress_ = 0;
    double longestQuiet_ = 0;
    int32_t nextMilestone_ = 10;
    std::pair<int32_t, int32_t> progressAt_{-1, -1};  // chapter and stage the milestones were last checked at
    std::vector<int> tried_;  // rows of the skills list whose press did not work since it opened
    bool upgradesDone_ = false;  // since it opened, the cheapest upgrade could not be paid
    int modeToTry_ = 0;  // the skills screen's level-up mode for the next upgrade
    double nextChest_ = 0;  // the chest and the drink are pressed at most once a minute
    double nextDrink_ = 0;
    double nextShop_ = 0;        // the shop is looked into at most this often
    double nextBoostVideo_ = 0;  // and the boost reward panel opened
    bool boostVideoAsked_ = false;  // its video was asked for since it opened
    uint64_t offersOf_ = 0;  // the load of the tables offers_ was worked out from
    std::vector<Offer> offers_;
};

}  // namespace brindlewick
