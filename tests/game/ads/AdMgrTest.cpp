/*
 * Plays the ad manager against the engine's own ad network on a stepped game clock, and checks
 * rewards, offer timers, gold, tip pages, log lines and the analytics file. A test builds an
 * AdBed, may set the saved skill, calls Start, then runs frames and looks at the outcome; Start
 * also fixes the zero point that RunSince counts from. Config, resources, pages, player data and
 * ads are reached through process-wide instances, so beds exist one at a time and a bed disposes
 * the config and resource managers when it ends. Screen stands for a game page waiting on a
 * reward, and FixtureCopy supplies altered settings for the last tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/ads/AdMgr.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UITipsPanel.h"
#include "game/ui/screens/UITipsPanelPresenter.h"
#include "game/ui/screens/UITipsVO.h"
#include "game/ui/screens/UIWatchAdsTip.h"
#include "game/ui/screens/UIWatchAdsTipPresenter.h"
#include "tests/engine/storage/TempDir.h"

namespace FrameWork {
namespace {

// The macro must be a string literal, because it is joined to the folder name at compile time.
constexpr const char* kContent = BRINDLEWICK_STAGED_FIXTURES_DIR "/ads";
// The fixture's Global table: offers unlock at skill 1001 level 3; offers every 20 s, 30 s after a
// rewarded video; the prompt stays 3 s; the reward factor 2 is also the second timer's period.
constexpr double kNextAds = 20;
// Longer than kNextAds, so the value left in adsCD tells which of the two waits was started.
constexpr double kNoAds = 30;
constexpr double kTextCD = 3;

// Start-up as far as the ad manager needs it, on the fixture: the config store loaded, the driver's
// UIRoot, the UI manager, the player data with its store and files in a fresh folder, the analytics
// file beside them and the two tip pages registered.
class AdBed {
public:
    // The initializer already reads dir_, which works because dir_ is declared ahead of engine_.
    // The store, the analytics sink, the page types and the catalog are all in place before the
    // first manager's Init.
    explicit AdBed(const std::string& content = kContent) : engine_(Options(content, dir_)) {
        eng::log::SetQuiet(true);
        engine_.SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        engine_.SetAnalytics(std::make_unique<eng::AnalyticsSink>(analyticsFile()));
        engine_.registry().Register<UITipsPanel>(UITipsPanel::kTypeName);
        engine_.registry().Register<UIWatchAdsTip>(UIWatchAdsTip::kTypeName);
        engine_.assets().LoadCatalog(content);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        // The tables may need several frames to load, so up to ten are run, stopping early once
        // they are in. Failure throws because gtest's fatal assertions cannot be used in a
        // constructor, and a test on half-loaded tables would fail in misleading ways.
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_.StepFixed();
        if (!ConfigMgr::InitFinished()) throw std::runtime_error("the fixture tables did not load");
        eng::GameObject* driver = engine_.world().CreateObject("GameMgr");
        // The pages' paths are looked up from this object, so it has to exist before UIMgr starts.
        uiRoot_ = engine_.world().CreateObject("UIRoot", &driver->transform());
        uiRoot_->AddComponent<eng::Canvas>();
        UIMgr::Instance().Init();
        DataMgr::Instance().Init();
    }
    // The body runs before the members are destroyed, so both managers are disposed while the
    // engine still exists.
    ~AdBed() {
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
    }
    AdBed(const AdBed&) = delete;
    AdBed& operator=(const AdBed&) = delete;

    eng::Engine& engine() { return engine_; }
    eng::AdNetwork& ads() { return engine_.ads(); }
    std::filesystem::path analyticsFile() const { return dir_ / "analytics.jsonl"; }

    // The saved record of skill 1001: its level and attack (a mantissa in unit `unit`).
    void SetSkill(int level, float atk = 150, int unit = 0) {
        // Starts from the present record and changes three fields, so whatever else it holds is
        // saved back as it was.
        MySkillInfo info = DataMgr::Instance().GetSkillData().getSkillInfo(1001);
        info.skillLv = level;
        info.curAtk = atk;
        info.costUnit = unit;
        DataMgr::Instance().GetSkillData().saveSkillInfo(1001, info);
    }
    // The mode is set ahead of Init so that it already holds for whatever Init asks of the
    // network. No frame runs in between, so started_ is the very moment of start-up.
    AdMgr& Start(eng::AdMode mode = eng::AdMode::Fill) {
        ads().SetMode(mode);
        AdMgr::Instance().Init();
        started_ = engine_.time().time();
        return AdMgr::Instance();
    }
    // Runs frames until `seconds` after Start.
    void RunSince(double seconds) { RunTo(started_ + seconds); }
    // Runs frames until the game clock reads `seconds`.
    void RunTo(double seconds) {
        while (engine_.time().time() + 1e-9 < seconds) engine_.StepFixed();
    }
    // RunTo stops on the first frame at or past its target, so the clock can overshoot by up to a
    // frame and repeated calls add that up. The tests therefore leave margins such as 0.2 s around
    // a deadline.
    void RunFor(double seconds) { RunTo(engine_.time().time() + seconds); }
    // Press and release get a frame each, so the engine sees them as separate states; a tap thus
    // costs two frames of game time.
    void Tap() {
        engine_.input().Down(0, {540, 960});
        engine_.StepFixed();
        engine_.input().Up(0);
        engine_.StepFixed();
    }

    bool Open(int page) { return UIMgr::Instance().GetPageIsOpened(page); }
    // A missing page yields a placeholder text, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string TipText() {
        eng::Transform* t = Find(std::string("UITipsPanel/") + UITipsPanelPresenter::kTextPath);
        return t ? t->gameObject().GetComponent<eng::Label>()->text : "<no tip>";
    }
    std::string OfferText() {
        eng::Transform* t = Find(std::string("UIWatchAdsTip/") + UIWatchAdsTipPresenter::kTextPath);
        return t ? t->gameObject().GetComponent<eng::RichLabel>()->text() : "<no offer>";
    }
    // Arbitrary precision, so the difference of two balances is exact however large they are.
    mpz_class Gold() { return DataMgr::Instance().GoldValue(); }

private:
    // Static because it runs while the bed is still being constructed; it may use just its
    // arguments. The fixed start time keeps runs repeatable.
    static eng::Engine::Options Options(const std::string& content, const TempDir& dir) {
        eng::Engine::Options o;
        o.contentDir = content;
        o.documentsDir = (dir / "documents").string();
        o.now = 1'700'000'000;
        return o;
    }
    eng::Transform* Find(const std::string& path) { return uiRoot_->transform().Find(path); }

    // Must stay ahead of engine_: it is built first for the engine's options and removed last,
    // after the engine has let go of its files.
    TempDir dir_;
    eng::Engine engine_;
    // Borrowed from the engine's world; the bed never deletes it.
    eng::GameObject* uiRoot_ = nullptr;
    double started_ = 0;
};

class AdMgrTest : public ::testing::Test {
protected:
    // Declared before the bed so that it also catches the lines logged during start-up.
    eng::log::Capture capture;
    AdBed bed;
};

// A screen of the rewarded-video contract: its callback grants (counts) and removes itself.
struct Screen {
    int rewards = 0;
    int id = 0;
    void Ask(AdMgr& ad, bool show = true) {
        // The callback reads id through this when it runs, by which time Add has returned and
        // filled it in. It also holds the Screen's address, so a Screen must not move or go away
        // while a reward can still reach it.
        id = ad.OnRewardSuccessHandler.Add([this, &ad] {
            ++rewards;
            ad.OnRewardSuccessHandler.Remove(id);
        });
        // With show false the screen is left registered without asking for a video, like one still
        // waiting from earlier.
        if (show) ad.ShowRewardedVideo();
    }
};

// From the show to the end card's close: opened the next frame, the reward 5 s in, closed 3 s later.
constexpr double kVideo = eng::AdNetwork::kRewardedSeconds + eng::AdNetwork::kEndCardSeconds + 0.5;

TEST_F(AdMgrTest, OneEarnedRewardReachesEveryWaitingScreenOnce) {
    AdMgr& ad = bed.Start();
    bed.RunFor(0.1);
    Screen skills, boost;
    // Registers without a show; the single video comes from boost, yet must pay both.
    skills.Ask(ad, false);
    boost.Ask(ad);
    EXPECT_EQ(skills.rewards + boost.rewards, 0) << "the reward comes from the network, later";
    // With the reward 5 s into the video, this stops at 4.5 s, before it, and the next run ends at
    // 5.5 s, after it.
    bed.RunFor(eng::AdNetwork::kRewardedSeconds - 0.5);
    EXPECT_EQ(skills.rewards + boost.rewards, 0);
    bed.RunFor(1);
    EXPECT_EQ(skills.rewards, 1);
    EXPECT_EQ(boost.rewards, 1);
    EXPECT_EQ(ad.OnRewardSuccessHandler.size(), 0u) << "each removed itself";
    EXPECT_EQ(ad.hasAdFlag, 1);
    EXPECT_EQ(ad.adsCD, kNoAds);
    EXPECT_TRUE(capture.Contains("[I] ad SDK: rewarded video rewarded 1 Reward\n[I] ADs CD:30\n")) << capture.text();

    // The first video was 5.5 s in; another 8.5 s takes it past its close at 8 s, so the next one
    // can be shown.
    bed.RunFor(kVideo);
    Screen settings;
    settings.Ask(ad);
    bed.RunFor(kVideo);
    EXPECT_EQ(settings.rewards, 1);
    EXPECT_EQ(skills.rewards + boost.rewards, 2) << "removed callbacks hear no later reward";
}

TEST_F(AdMgrTest, AVideoClosedEarlyLeavesItsScreenWaitingForTheNextReward) {
    AdMgr& ad = bed.Start(eng::AdMode::CloseEarly);
    bed.RunFor(0.1);
    Screen early;
    early.Ask(ad);
    bed.RunFor(kVideo);
    EXPECT_FALSE(bed.ads().showing());
    EXPECT_EQ(early.rewards, 0);
    EXPECT_EQ(ad.OnRewardSuccessHandler.size(), 1u) << "still registered";
    // The flag is raised by an earned reward, not by a video having been shown; compare the 1
    // after a full video.
    EXPECT_EQ(ad.hasAdFlag, 0);

    // The mode can change on a running network. Both screens now wait on the same handler, so one
    // completed video pays early as well as later.
    bed.ads().SetMode(eng::AdMode::Fill);
    Screen later;
    later.Ask(ad);
    bed.RunFor(kVideo);
    EXPECT_EQ(later.rewards, 1);
    EXPECT_EQ(early.rewards, 1) << "the next reward, though another screen asked for it";
}

TEST_F(AdMgrTest, TheOfflinePageReplacesEveryWaitingCallback) {
    AdMgr& ad = bed.Start();
    bed.RunFor(0.1);
    Screen stale;
    stale.Ask(ad, false);
    int offline = 0;
    // Clear drops the waiting callback without calling it, which is why stale ends with no reward.
    ad.OnRewardSuccessHandler.Clear();
    ad.OnRewardSuccessHandler.Add([&] { ++offline; });
    ad.ShowRewardedVideo();
    bed.RunFor(kVideo);
    EXPECT_EQ(offline, 1);
    EXPECT_EQ(stale.rewards, 0);
}

// A plain TEST, since each mode needs a bed of its own started in that mode.
TEST(AdMgrNoAd, WithoutAVideoThePleaseWaitTipOpensAndTheScreenKeepsWaiting) {
    struct Case {
        eng::AdMode mode;
        const char* what;
    };
    for (const Case c : {Case{eng::AdMode::NoFill, "nothing available: the tip at once"},
                         Case{eng::AdMode::Fail, "the show fails: the tip on the network's report"}}) {
        eng::log::Capture capture;
        AdBed bed;
        AdMgr& ad = bed.Start(c.mode);
        // Long enough for the load begun at start-up to have failed, which separates that silent
        // failure from the one the screen causes by asking.
        bed.RunFor(eng::AdNetwork::kLoadSeconds + 0.2);
        EXPECT_FALSE(bed.Open(EUIPageID::UITipsPanel)) << c.what << ": a failed load of our own shows nothing";
        Screen screen;
        screen.Ask(ad);
        // In the Fail case the tip waits for the network's report, so a few frames must pass
        // before it can be expected.
        bed.RunFor(0.2);
        EXPECT_TRUE(bed.Open(EUIPageID::UITipsPanel)) << c.what;
        EXPECT_EQ(bed.TipText(), "Ads is loading! Please wait") << c.what;
        EXPECT_FALSE(bed.ads().showing()) << c.what;
        bed.Tap();
        bed.RunFor(0.5);
        EXPECT_FALSE(bed.Open(EUIPageID::UITipsPanel)) << c.what << ": a tap closes it";
        EXPECT_EQ(ad.OnRewardSuccessHandler.size(), 1u) << c.what;
        EXPECT_EQ(screen.rewards, 0) << c.what;
    }
}

TEST_F(AdMgrTest, OffersUnlockWhenTheSavedSkillReachesTheLevel) {
    bed.SetSkill(2);
    AdMgr& ad = bed.Start();
    EXPECT_EQ(ad.skillId, 1001);
    EXPECT_EQ(ad.skillLevel, 3);
    // The first offer tick falls at 20 s. It logs its START line even while locked; the hasAdFlag
    // line appears once the level check has passed.
    bed.RunSince(kNextAds + 0.2);
    EXPECT_TRUE(capture.Contains("[I] ADs START\n"));
    EXPECT_FALSE(capture.Contains("ADs hasAdFlag")) << "level 2 of 3: locked";
    EXPECT_FALSE(bed.Open(EUIPageID::UIWatchAdsTip));
    EXPECT_FALSE(ad.hasFirstBreak);

    // Raised while the game runs: the tick at 40 s must read the saved level afresh, not one
    // remembered from start-up.
    bed.SetSkill(3);
    bed.RunSince(2 * kNextAds + 0.2);
    EXPECT_TRUE(ad.hasFirstBreak);
    EXPECT_TRUE(capture.Contains("[I] ADs START\n[I] ADs hasAdFlag = 0\n"));
    EXPECT_TRUE(bed.Open(EUIPageID::UIWatchAdsTip));
}

TEST_F(AdMgrTest, ASkillThePlayerHasNeverTouchedKeepsOffersLocked) {
    AdMgr& ad = bed.Start();
    // Set after Start, because Init fills these fields from the table.
    ad.skillId = 1002;  // no saved record
    // A level of 0 would be met by any saved record, so the missing record is what keeps the
    // offers locked.
    ad.skillLevel = 0;
    bed.RunSince(kNextAds + 0.2);
    EXPECT_FALSE(ad.hasFirstBreak);
    EXPECT_FALSE(bed.Open(EUIPageID::UIWatchAdsTip));
}

TEST_F(AdMgrTest, TheRewardFactorIsAlsoTheSecondOfferTimersPeriod) {
    bed.SetSkill(3);
    AdMgr& ad = bed.Start(eng::AdMode::NoFill);
    // One table value, kept both as the text of the factor and as a number of seconds.
    EXPECT_EQ(ad.TablePlaque_Text_Reward, "2");
    EXPECT_EQ(ad.TablePlaque_FirstIm_CD, 2);
    bed.RunSince(kNextAds + 0.2);
    EXPECT_TRUE(ad.hasFirstBreak);
    // Drops the lines of the first offer tick, so the count below covers just the ten seconds that
    // follow.
    capture.Clear();
    // Every 2 s the second timer finds no interstitial and starts the offer timer over.
    bed.RunSince(kNextAds + 10.2);
    // Between 20.2 s and 30.2 s a 2 s timer fires five times, near 22, 24, 26, 28 and 30 s. Each
    // firing puts the offer timer back to 20 s, so it cannot run out.
    EXPECT_EQ(capture.Count("[I] ADs CD:20\n"), 5u) << capture.text();
    EXPECT_FALSE(capture.Contains("ADs START")) << "the offer timer never gets to tick";
    EXPECT_FALSE(bed.Open(EUIPageID::UIWatchAdsTip));
    EXPECT_FALSE(bed.Open(EUIPageID::UITipsPanel)) << "a failed load of our own shows no tip";
}

TEST(AdMgrOffer, TheOfferIsTheTotalAttackTimesTheFactorAndPaysWhenTheAdHasShown) {
    struct Case {
        float atk;
        int unit;
        bool tap;  // take the offer at once; otherwise the ad starts on the time-out
        const char* text;
        const char* paid;
    };
    // The attack is atk times 1000 to the power of unit, then doubled by the factor: 1.5 in unit 1
    // is 1500 and pays 3000, shown as 3K; 700 in unit 2 is 700 million and pays 1.4 billion, shown
    // as 1.4B.
    const Case cases[] = {
        {150, 0, false, "(300)!", "300"},
        {600, 0, true, "(1.2K)!", "1200"},
        {1.5f, 1, false, "(3K)!", "3000"},
        {700, 2, true, "(1.4B)!", "1400000000"},
    };
    for (const Case& c : cases) {
        eng::log::Capture capture;
        AdBed bed;
        bed.SetSkill(3, c.atk, c.unit);
        AdMgr& ad = bed.Start();
        // Pushes the second timer far beyond the run; otherwise its 2 s period would interfere
        // with the offer being measured.
        ad.TablePlaque_FirstIm_CD = 1000;  // only the offer timer offers here
        // Comparing the gain rather than the balance makes the gold a new player starts with
        // irrelevant.
        const mpz_class before = bed.Gold();
        bed.RunSince(kNextAds + 0.2);
        ASSERT_TRUE(bed.Open(EUIPageID::UIWatchAdsTip)) << c.text;
        EXPECT_EQ(bed.OfferText(), c.text);
        EXPECT_FALSE(bed.ads().showing());
        if (c.tap) {
            bed.Tap();
            bed.RunFor(0.1);
        } else {
            // From 20.2 s this runs to about 23.0 s, still on the near side of the prompt's 3 s
            // time-out; the next half second crosses it.
            bed.RunFor(kTextCD - 0.2);
            EXPECT_FALSE(bed.ads().showing()) << c.text << ": not before the time-out";
            bed.RunFor(0.5);
        }
        EXPECT_TRUE(bed.ads().showing()) << c.text;
        // The gold is already in while the ad is still on screen; it does not wait for the close.
        EXPECT_EQ(bed.Gold() - before, mpz_class(c.paid)) << c.text;
        // An interstitial is followed by the ordinary 20 s wait, not the 30 s one that follows a
        // rewarded video.
        EXPECT_EQ(ad.adsCD, kNextAds);
        EXPECT_FALSE(capture.Contains("[E]")) << capture.text();
    }
}

TEST_F(AdMgrTest, AfterEachInterstitialTheNextOneIsLoadedForTheNextOffer) {
    bed.SetSkill(3);
    AdMgr& ad = bed.Start();
    ad.TablePlaque_FirstIm_CD = 1000;
    // The offer opens at 20 s, times out at 23 s and starts the ad, so at 23.5 s it is showing.
    bed.RunSince(kNextAds + kTextCD + 0.5);
    ASSERT_TRUE(bed.ads().showing());
    const double shownAt = bed.engine().time().time();
    // Covers the ad, its end card and the load that follows the close, with 0.3 s to spare.
    bed.RunFor(eng::AdNetwork::kInterstitialSeconds + eng::AdNetwork::kEndCardSeconds + eng::AdNetwork::kLoadSeconds +
               0.3);
    ASSERT_FALSE(bed.ads().showing());
    EXPECT_TRUE(bed.ads().IsInterstitialReady()) << "loaded after the close";
    // shownAt was read up to half a second after the ad began, so this looks at about 43.7 s,
    // inside the 3 s for which an offer due at about 43 s stays open.
    bed.RunTo(shownAt + kNextAds + 0.2);
    EXPECT_TRUE(bed.Open(EUIPageID::UIWatchAdsTip)) << "the second offer";
}

TEST_F(AdMgrTest, AfterARewardedVideoTheNextOfferTickIsSkipped) {
    bed.SetSkill(3);
    AdMgr& ad = bed.Start();
    ad.TablePlaque_FirstIm_CD = 1000;
    bed.RunFor(0.1);
    Screen screen;
    screen.Ask(ad);
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    ASSERT_EQ(screen.rewards, 1);
    // Read about half a second after the reward itself, so the checks timed from it come slightly
    // late but still within the 3 s life of a prompt.
    const double rewardedAt = bed.engine().time().time();
    bed.RunSince(kNextAds + 0.2);
    EXPECT_FALSE(capture.Contains("ADs START")) << "the reward started the offer timer over";

    capture.Clear();
    bed.RunTo(rewardedAt + kNoAds + 0.2);
    EXPECT_TRUE(capture.Contains("[I] ADs START\n[I] ADs hasAdFlag = 1\n")) << capture.text();
    // The tick logged the flag as 1 and then reset it: one reward suppresses one offer, and the
    // following tick finds 0.
    EXPECT_EQ(ad.hasAdFlag, 0);
    EXPECT_FALSE(bed.Open(EUIPageID::UIWatchAdsTip)) << "this offer is skipped";

    bed.RunTo(rewardedAt + 2 * kNoAds + 0.2);
    EXPECT_TRUE(capture.Contains("[I] ADs START\n[I] ADs hasAdFlag = 0\n"));
    EXPECT_TRUE(bed.Open(EUIPageID::UIWatchAdsTip)) << "the one after it offers again";
}

// A file that cannot be opened gives an empty list, while a line that is not valid JSON throws and
// fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(AdMgrTest, RewardedVideoEventsGoToBothAnalyticsServices) {
    AdMgr& ad = bed.Start();
    bed.RunFor(0.1);
    ad.ShowRewardedVideo();
    bed.RunFor(kVideo);
    const std::vector<nlohmann::json> lines = Lines(bed.analyticsFile());
    // One start line plus five events sent to two services: 1 + 5 * 2 = 11. Being fatal, it also
    // guards the indexing below.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"service":"attribution","name":"start",
                                                  "params":{"app_id":"Brindlewick"}})"));
    const nlohmann::json social = {{"description", "Clicked 'Log AppEvent' button"}};
    const nlohmann::json attribution = {
        {"revenue", "1"}, {"content_type", "category_a"}, {"content_id", "1234567"}, {"currency", "USD"}};
    const char* names[] = {"RewardedVideoAdOpenedEvent", "RewardedVideoAdStartedEvent", "RewardedVideoAdEndedEvent",
                           "RewardedVideoAdRewardedEvent", "RewardedVideoAdClosedEvent"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[1 + 2 * i], (nlohmann::json{{"service", "social"}, {"name", names[i]}, {"params", social}}));
        EXPECT_EQ(lines[2 + 2 * i],
                  (nlohmann::json{{"service", "attribution"}, {"name", names[i]}, {"params", attribution}}));
    }
    EXPECT_TRUE(capture.Contains("[I] social SDK: app event RewardedVideoAdOpenedEvent\n"
                                 "[I] attribution SDK: event RewardedVideoAdOpenedEvent\n"));
}

TEST_F(AdMgrTest, AFailedShowIsReportedToo) {
    AdMgr& ad = bed.Start(eng::AdMode::Fail);
    bed.RunFor(0.1);
    ad.ShowRewardedVideo();
    bed.RunFor(0.2);
    const std::vector<nlohmann::json> lines = Lines(bed.analyticsFile());
    // The start line, then the one failure event for each of the two services.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "RewardedVideoAdShowFailedEvent");
    EXPECT_EQ(lines[2]["service"], "attribution");
}

TEST_F(AdMgrTest, APausedApplicationHoldsTheAdStill) {
    AdMgr& ad = bed.Start();
    bed.RunFor(0.1);
    Screen screen;
    screen.Ask(ad);
    bed.RunFor(1);
    bed.engine().SetPaused(true);
    // RunFor waits on the game clock, so that clock must go on while paused or this would never
    // return; the ad alone stands still.
    bed.RunFor(10);
    EXPECT_EQ(screen.rewards, 0);
    bed.engine().SetPaused(false);
    // The video had run 1 s before the pause. If it resumes from there, 5 s more reaches the
    // reward at 5 s with a second to spare.
    bed.RunFor(eng::AdNetwork::kRewardedSeconds);
    EXPECT_EQ(screen.rewards, 1);
}

TEST_F(AdMgrTest, ASecondStartUpListensOnceAndStartsTheNetworkOnce) {
    AdMgr& ad = bed.Start();
    // A repeated Init must not subscribe to the network again, or a single reward would be
    // delivered twice.
    ad.Init();
    bed.RunFor(0.1);
    EXPECT_FALSE(capture.Contains("already started"));
    Screen screen;
    int calls = 0;
    // Unlike Screen, this callback stays registered, so a second delivery would raise the count; a
    // Screen has removed itself by then and would hide it.
    ad.OnRewardSuccessHandler.Add([&] { ++calls; });
    screen.Ask(ad);
    bed.RunFor(kVideo);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Lines(bed.analyticsFile()).size(), 11u) << "one start line, each event once";
}

// A copy of the fixture with one file written anew.
class FixtureCopy {
public:
    // The file name is relative to the fixture's root and replaces what was copied there. The
    // stream is a temporary, closed at the end of its statement, so the text is on disk before a
    // bed loads it.
    FixtureCopy(const std::string& file, const std::string& text) {
        std::filesystem::copy(kContent, dir_.path(), std::filesystem::copy_options::recursive);
        std::ofstream(dir_ / file) << text;
    }
    std::string path() const { return dir_.path().string(); }

private:
    // Removes the copy with this object, which therefore has to outlive the bed reading from it.
    TempDir dir_;
};

TEST(AdMgrSettings, ABrokenOfferSettingIsNamedAndKeepsItsDefault) {
    // Offer settings that are missing or not in their form.
    FixtureCopy content("tables/Global.csv",
                        "name,value\n"
                        "CostPower,1.1\n"
                        "ADAbilityLearnTime,300\n"
                        "ADPowerDouble,2\n"
                        "Keep_holding_times,8\n"
                        "ShopFlashTime,3600\n"
                        "TablePlaque_OpenCondition,1001\n"
                        "TablePlaque_Text_CD,soon\n"
                        "TablePlaque_Text_Reward,5\n"
                        "TablePlaque_NoAds_CD,0\n");
    eng::log::Capture capture;
    AdBed bed(content.path());
    AdMgr& ad = bed.Start();
    EXPECT_TRUE(ad.hasInited) << "start-up goes on";
    // The condition 1001 carries no level, so the pair falls back as a whole to skill 1100 at
    // level 10 instead of keeping the half that was given.
    EXPECT_EQ(ad.skillId, 1100);
    EXPECT_EQ(ad.skillLevel, 10);
    // The value "soon" is not a number. The zero for NoAds_CD is refused as well, and NextAds_CD
    // is absent from the table; both take their defaults below.
    EXPECT_EQ(ad.TablePlaque_Text_CD, 3);
    EXPECT_EQ(ad.TablePlaque_NoAds_CD, 300);
    EXPECT_EQ(ad.TablePlaque_NextAds_CD, 180);
    // The first countdown starts from the NextAds wait, so the default shows up here too.
    EXPECT_EQ(ad.adsCD, 180);
    EXPECT_EQ(ad.TablePlaque_FirstIm_CD, 5) << "the good key is read";
    EXPECT_EQ(ad.TablePlaque_Text_Reward, "5");
    for (const char* key : {"'TablePlaque_OpenCondition'", "'TablePlaque_Text_CD'", "'TablePlaque_NoAds_CD'",
                            "'TablePlaque_NextAds_CD'"})
        EXPECT_TRUE(capture.Contains(key)) << key << "\n" << capture.text();
    // One message for each of the four bad keys, and none for the good one.
    EXPECT_EQ(capture.Count("the ad offers keep their previous setting"), 4u);
}

TEST(AdMgrSettings, WithoutADeveloperKeyAttributionStaysOffAndDropsItsEvents) {
    FixtureCopy content("sdk.json", R"({"adAppKey": "0a1b2c3d"})");
    eng::log::Capture capture;
    AdBed bed(content.path());
    AdMgr& ad = bed.Start();
    bed.RunFor(0.1);
    ad.ShowRewardedVideo();
    bed.RunFor(kVideo);
    const std::vector<nlohmann::json> lines = Lines(bed.analyticsFile());
    // Without the key there is no start line either, so 11 lines shrink to 5. The check is fatal
    // because the loop below would pass on an empty list.
    ASSERT_EQ(lines.size(), 5u) << "the social network's five events only";
    for (const nlohmann::json& line : lines) EXPECT_EQ(line["service"], "social");
    EXPECT_TRUE(capture.Contains("attributionDevKey")) << "the settings name the key";
    EXPECT_TRUE(capture.Contains("[W] attribution SDK: not started; event RewardedVideoAdOpenedEvent dropped\n"));
}

}  // namespace
}  // namespace FrameWork
