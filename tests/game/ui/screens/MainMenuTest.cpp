/*
 * Plays the main menu through a real engine: each test builds a menu bed on a temporary folder,
 * sends clicks and touches or changes the player's data, advances game time and reads labels,
 * positions and scales back. Timed boosts live in the stored preferences as a start time and a
 * number of periods, from which the menu derives its countdowns and the auto-tap flag. Game time
 * moves only when a test runs frames, so the order of the steps and the seconds between them are
 * part of what is tested. Managers are singletons that the tests and the menu share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PathWaypoints.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "game/ads/AdMgr.h"
#include "game/assets/SoundMgr.h"
#include "game/combat/CombatMgr.h"
#include "game/config/GlobalData.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/screens/UICurrencyCollect.h"
#include "tests/engine/render/Picture.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

using Presenter = UIMainMenuPanelPresenter;

class MainMenuTest : public ::testing::Test {
protected:
    // Listens from before a test builds its bed, so messages logged while the menu opens are
    // caught as well.
    eng::log::Capture capture;
    TempDir dir;
};

std::vector<int> OpenPages() {
    std::vector<int> ids;
    for (const auto& page : UIMgr::Instance().m_queueUIOpened) ids.push_back(page->m_page);
    return ids;
}

// Reads plain labels only; the drink's reward amount is a rich label and is fetched separately.
std::string Text(MenuBed& bed, const std::string& element) { return bed.MenuPart<eng::Label>(element)->text; }

// The seconds a "hh:mm:ss" countdown shows.
int Shown(MenuBed& bed, const std::string& element) {
    // Reads fixed positions, so the hours must have two digits: "01:02:03" gives 3600 + 120 + 3 =
    // 3723. A label that reads "Free" makes the parsing throw, which fails the test.
    const std::string t = Text(bed, element);
    return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2));
}

// Sound emitters playing the clip now.
int Sounding(MenuBed& bed, const std::string& clip) {
    int n = 0;
    // The emitters are children of this pool object; if it is not in the world the loop is skipped
    // and the count is 0.
    eng::GameObject* pool = bed.engine().world().Find(std::string("ResPoolMgr/Pool_") + SoundMgr::kEmitterPool);
    for (size_t i = 0; pool && i < pool->transform().childCount(); ++i) {
        auto* source = pool->transform().GetChild(i)->gameObject().GetComponent<eng::AudioSource>();
        if (source && source->isPlaying() && source->clip && source->clip->key() == clip) ++n;
    }
    return n;
}

// The bursts of the coin and diamond rain still flying.
size_t Bursts(MenuBed& bed) { return bed.Menu("Collect").childCount(); }

eng::Vec3 At(const eng::Transform& t) { return eng::UiLayout::WorldPosition(t); }

// Compares x and y only, as depth plays no part in where an element appears on the screen.
void ExpectAt(const eng::Transform& t, eng::Vec3 p, float tolerance = 1.5f) {
    EXPECT_NEAR(At(t).x, p.x, tolerance);
    EXPECT_NEAR(At(t).y, p.y, tolerance);
}

TEST_F(MainMenuTest, StartsTheBattleUnderTheCurrencyBarAndClosesTheLoadingPage) {
    MenuBed bed(dir.path());
    bed.Frame();
    DataMgr& data = DataMgr::Instance();
    EXPECT_TRUE(CombatMgr::Instance().IsInBattle);
    // Comparing the whole list also proves that no other page, the loading page included, is left
    // open.
    EXPECT_EQ(OpenPages(), std::vector<int>{EUIPageID::UIMainMenuPanel});
    EXPECT_EQ(Text(bed, "HBLM/playerInfo/goldAmount"), data.GetCurrentGold());
    EXPECT_EQ(Text(bed, "HBLM/playerInfo/attackAmount"), data.GetCurrentDps());
    EXPECT_EQ(Text(bed, "HBLM/playerInfo/diamondAmount"), data.GetTotalDiamond());
    EXPECT_EQ(Text(bed, "SKILLONE/skillTimeCount"), "Free");
    EXPECT_EQ(Text(bed, "SKILLTWO/skillTimeCount"), "Free");
    EXPECT_FALSE(data.IS_KEEP_HOLDING);
    EXPECT_FALSE(bed.Menu("JN/icon_arrow_6").gameObject().activeSelf()) << "first judged at the first gold change";
    EXPECT_FALSE(bed.Menu("QD").gameObject().activeSelf()) << "the sign-in check comes a second later";
    for (int slot = 0; slot < Presenter::kTouchSlots; ++slot)
        EXPECT_FALSE(bed.Menu("FX" + std::to_string(slot)).gameObject().activeSelf());
    // The chest is hidden by a zero scale and not by deactivation, so its scale is what has to be
    // checked.
    EXPECT_EQ(bed.Menu("DSBX").localScale(), eng::Vec3::Zero()) << "the chest waits";
    EXPECT_FALSE(bed.Menu("energy").gameObject().activeSelf()) << "the drink waits";
    EXPECT_FALSE(bed.Menu("path1").gameObject().activeSelf());
    EXPECT_FALSE(capture.Contains("no element")) << capture.text();

    // The battle under the menu takes taps: nothing of the menu is hit on the play field.
    eng::UiHitTest hits(bed.engine().world());
    for (eng::Vec2 field : {eng::Vec2{540, 960}, eng::Vec2{140, 900}, eng::Vec2{780, 560}})
        EXPECT_EQ(hits.Pick(field), nullptr) << field.x << "," << field.y;
    // No tap is sent in these 30 seconds, so the walls have to fall to the battle's own attacks.
    bed.RunFor(30);
    EXPECT_GT(DataMgr::Instance().getCurStageLevel(), 1) << "walls fall";
}

// The banner under the currency bar counts the stages of the chapter the player is in: each kill
// brings the next wall and the next number, and the chapter is read again with it.
TEST_F(MainMenuTest, TheStageBannerFollowsEveryKillAndTheChapter) {
    MenuBed bed(dir.path());
    bed.Frame();
    DataMgr& data = DataMgr::Instance();
    EXPECT_EQ(Text(bed, "StageBanner/StageTxt"), "Stage " + std::to_string(data.getCurStageLevel()));
    EXPECT_EQ(Text(bed, "StageBanner/ChapterTxt"), "Chapter 1 · Brindle Wall Road");
    for (int kill = 0; kill < 2; ++kill) {
        const int32_t before = data.getCurStageLevel();
        // Stops at the first change of level, or after 600 frames so that a battle that stands
        // still fails the assertion below instead of hanging.
        for (int frame = 0; frame < 30 * 20 && data.getCurStageLevel() == before; ++frame) bed.Frame();
        ASSERT_GT(data.getCurStageLevel(), before) << "no wall broke";
        EXPECT_EQ(Text(bed, "StageBanner/StageTxt"), "Stage " + std::to_string(data.getCurStageLevel()));
    }
    // A new chapter's first wall comes with the same event; a chapter the table does not hold shows
    // its saved number.
    data.GetCharacterData().CurSelectedChapterID = 1002;
    data.setCurStageLevel(1);
    // Changing the saved chapter and stage does not touch the labels by itself here; the event is
    // what makes the banner read them again.
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_UISKILL, 0));
    EXPECT_EQ(Text(bed, "StageBanner/ChapterTxt"), "Chapter 2 · Ember Ridge");
    EXPECT_EQ(Text(bed, "StageBanner/StageTxt"), "Stage 1");
    data.GetCharacterData().CurSelectedChapterID = 1099;
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_UISKILL, 0));
    EXPECT_EQ(Text(bed, "StageBanner/ChapterTxt"), "Chapter 1099");
}

TEST_F(MainMenuTest, EveryButtonOpensItsScreen) {
    struct Case {
        const char* button;
        int page;
    };
    const Case cases[] = {
        {"SD", EUIPageID::UIShop},        {"DJ", EUIPageID::UIBoosts},       {"KSP", EUIPageID::UIBoostRewardPanel},
        {"QHCJ", EUIPageID::UITipsPanel}, {"JN/power", EUIPageID::UISkills}, {"SZ", EUIPageID::UISetting},
        {"QD", EUIPageID::UISignPanel},
    };
    MenuBed bed(dir.path());
    // The first sign-in check comes after a second, and the last case can click its button only
    // once that check has shown it.
    bed.RunFor(1.1);  // the sign-in button shows: nothing signed yet
    for (const Case& c : cases) {
        // Cleared for each button, so that the click count and the failure message below belong to
        // this press alone.
        capture.Clear();
        bed.Click(bed.Menu(c.button));
        bed.Frame();
        EXPECT_EQ(capture.Count("[I] Clicked\n"), 1u) << c.button;
        // Screens not built yet fail to open as the page manager reports it.
        const bool opened = UIMgr::Instance().GetPageIsOpened(c.page);
        EXPECT_TRUE(opened || capture.Contains("[E] UI [ " + std::to_string(c.page) + " ] Open Failed!"))
            << c.button << "\n"
            << capture.text();
        if (c.page == EUIPageID::UITipsPanel) {
            ASSERT_TRUE(opened);
            EXPECT_EQ(bed.Find("UITipsPanel/UITipsPanel/TipPanel/Yingying_1/Tips_2")->gameObject().GetComponent<eng::Label>()->text,
                      "Coming soon!");
        }
        // Closing the page brings the menu back to the same state before the next button is
        // pressed.
        if (opened) UIMgr::Instance().Close(c.page);
        bed.Frame();
    }
}

TEST_F(MainMenuTest, GoldAndDiamondsRefreshTheBarWithACoinSoundAndARain) {
    MenuBed bed(dir.path());
    DataMgr& data = DataMgr::Instance();
    auto* arrow = &bed.Menu("JN/icon_arrow_6").gameObject();
    auto* collect = bed.MenuPart<UICurrencyCollect>("Collect");

    // Taken right before the payment with no frame in between, so gold from the running battle
    // cannot add a burst to the difference.
    const size_t before = Bursts(bed);
    data.AddGold("5000000");
    // Read without running a frame: the label has to be updated within the AddGold call itself.
    EXPECT_EQ(Text(bed, "HBLM/playerInfo/goldAmount"), data.GetCurrentGold());
    EXPECT_EQ(Bursts(bed), before + 1);
    // One collector serves both currencies, so each payment has to point it at the matching icon;
    // diamonds are checked against theirs further down.
    EXPECT_EQ(collect->iconImage.get(), bed.MenuPart<eng::Image>("HBLM/icon_Coin_11"));
    EXPECT_TRUE(arrow->activeSelf()) << "the first level up is affordable";
    bed.Frame();
    EXPECT_GE(Sounding(bed, "coin"), 1);

    // Paying: the label follows, no rain; paying everything hides the arrow again.
    const size_t bursts = Bursts(bed);
    // Adds the negative of everything owned, which leaves exactly 0. The explicit mpz_class turns
    // the gmpxx negation expression into a number.
    data.AddGold(mpz_class(-data.GoldValue()));
    EXPECT_EQ(Text(bed, "HBLM/playerInfo/goldAmount"), "0");
    EXPECT_EQ(Bursts(bed), bursts);
    EXPECT_FALSE(arrow->activeSelf());

    // Diamonds rain into their own icon, paid or earned alike.
    for (int amount : {3, -2}) {
        const size_t now = Bursts(bed);
        data.AddFreeDiamond(amount);
        EXPECT_EQ(Text(bed, "HBLM/playerInfo/diamondAmount"), data.GetTotalDiamond()) << amount;
        EXPECT_EQ(Bursts(bed), now + 1) << amount;
        EXPECT_EQ(collect->iconImage.get(), bed.MenuPart<eng::Image>("HBLM/icon_super_13"));
    }
    bed.RunFor(2);
    EXPECT_EQ(Bursts(bed), 0u) << "each burst removes its own holder";
}

TEST_F(MainMenuTest, TheSignInButtonShowsOnceADayHasPassedSinceTheLastSignIn) {
    struct Case {
        const char* what;
        int64_t agoSeconds;  // < 0: the key holds the text
        const char* text;
        bool shown;
    };
    // The stored time is chosen so that the check, one second from now, sees exactly the given
    // age. With 86399 the button stays hidden and with 86400 it shows, which pins the limit to a
    // full day, inclusive.
    const Case cases[] = {
        {"never signed", -1, nullptr, true},
        {"stored 0", -1, "0", true},
        {"a second short of a day", 86399, nullptr, false},
        {"exactly a day", 86400, nullptr, true},
        {"an hour ago", 3600, nullptr, false},
    };
    // One bed serves all cases, so the button has to change both ways, hiding again after it was
    // shown and the reverse.
    MenuBed bed(dir.path());
    eng::GameObject& qd = bed.Menu("QD").gameObject();
    for (const Case& c : cases) {
        if (c.agoSeconds >= 0)
            // The check ticks once a second: the time it will read is one second on.
            bed.prefs().SetString("SignTime", std::to_string(bed.engine().clock().SecondsNow() + 1 - c.agoSeconds));
        else if (c.text)
            bed.prefs().SetString("SignTime", c.text);
        else
            bed.prefs().DeleteKey("SignTime");
        // One second holds one tick of the check, which reads the preference afresh.
        bed.RunFor(1);
        EXPECT_EQ(qd.activeSelf(), c.shown) << c.what;
    }
}

// Fingers down on the play field; each slot's effect plays where its finger went down.
class TouchEffectsTest : public MainMenuTest {
protected:
    // How often the slot's effect started again over the frames (its alpha jumping back up).
    int Restarts(MenuBed& bed, int slot, double seconds) {
        auto* image = bed.MenuPart<eng::Image>("FX" + std::to_string(slot));
        int restarts = 0;
        float last = image->alpha();
        // The small margin keeps rounding in the summed frame times from adding one more frame at
        // the end.
        for (double end = bed.time() + seconds; bed.time() < end - 1e-9;) {
            bed.Frame();
            // Within one play the alpha only falls.
            if (image->gameObject().activeSelf() && image->alpha() > last + 0.01f) ++restarts;
            // A hidden effect counts as alpha 0, so its next appearance is a jump and is counted
            // as a restart.
            last = image->gameObject().activeSelf() ? image->alpha() : 0;
        }
        return restarts;
    }
};

TEST_F(TouchEffectsTest, EachFingerShowsItsEffectOnceAndTheAutoTapBoostRepeatsThem) {
    MenuBed bed(dir.path());
    eng::Input& input = bed.engine().input();
    DataMgr& data = DataMgr::Instance();
    input.Down(0, {300, 800});
    input.Down(1, {700, 900});
    bed.Frame();
    ExpectAt(bed.Menu("FX0"), {300, 800, 0});
    ExpectAt(bed.Menu("FX1"), {700, 900, 0});
    EXPECT_TRUE(bed.Menu("FX0").gameObject().activeSelf());
    // The first play already began in the frame above, so it is the starting level for the count
    // and not a restart.
    EXPECT_EQ(Restarts(bed, 0, 1), 0) << "held without the boost: shown once";

    // The boost running: a finger that goes down starts the repeat for every held finger.
    data.IS_KEEP_HOLDING = true;
    // Moved while held, so that the repeats, expected at 320, 820, can be told from the first play
    // at 300, 800.
    input.Move(0, {320, 820});
    input.Down(2, {500, 700});
    bed.Frame();
    const int perSecond = data.ClickCountPerSec;
    ASSERT_GE(perSecond, 1);
    // A window of one second can cut a repeat off at either end, hence the tolerance of one.
    EXPECT_NEAR(Restarts(bed, 0, 1), perSecond, 1);
    ExpectAt(bed.Menu("FX0"), {320, 820, 0});
    EXPECT_NEAR(Restarts(bed, 2, 1), perSecond, 1);

    // Lifting a finger ends its repeats; lifting them all stops the timer.
    input.Up(1);
    bed.Frame();
    // Fingers 0 and 2 are still down and repeating, so this shows that lifting a finger stops its
    // own slot only.
    EXPECT_EQ(Restarts(bed, 1, 1), 0);
    input.Up(0);
    input.Up(2);
    bed.Frame();
    EXPECT_EQ(Restarts(bed, 0, 1), 0);
    // The flag sits in a singleton, so it is put back and does not stay on after this test.
    data.IS_KEEP_HOLDING = false;
}

TEST_F(TouchEffectsTest, ASixthFingerHasNoEffectButItsTouchStillStartsTheRepeat) {
    MenuBed bed(dir.path());
    eng::Input& input = bed.engine().input();
    // Puts fingers at x = 150, 330, 510, 690 and 870, one for each of five slots, while the boost
    // is still off.
    for (int f = 0; f < 5; ++f) input.Down(f, {150.0f + 180 * f, 800});
    bed.Frame();
    DataMgr::Instance().IS_KEEP_HOLDING = true;  // no finger goes down in the frames that follow
    // Turning the flag on does not start the repeat for fingers already held; that takes a new
    // touch.
    EXPECT_EQ(Restarts(bed, 4, 1), 0);
    input.Down(5, {540, 1000});
    bed.Frame();
    // The sixth finger's touch starts the timer, which is seen on the fifth finger's slot.
    EXPECT_GE(Restarts(bed, 4, 1), 1);
    for (int slot = 0; slot < Presenter::kTouchSlots; ++slot)
        EXPECT_GT(At(bed.Menu("FX" + std::to_string(slot))).y, 790) << "no slot moved to the sixth finger";
    for (int f = 0; f < 6; ++f) input.Up(f);
    DataMgr::Instance().IS_KEEP_HOLDING = false;
    bed.Frame();
}

// --- Timed boosts ---

int64_t Now(MenuBed& bed) { return bed.engine().clock().SecondsNow(); }

TEST_F(MainMenuTest, BoostButtonsReadFreeOrTheirCountdownFromTheStoredStart) {
    MenuBed bed(dir.path());
    // Taken from the auto-tap boost, yet both labels are compared with it below: the cases hold
    // only while the two boosts have periods of the same length.
    const int32_t T = bed.presenter().autoClickInfo().Time;
    ASSERT_GT(T, 10);
    struct Case {
        const char* what;
        std::string start;  // empty: absent; "now-N": N seconds ago
        int multiple;       // 0: absent
        const char* label;  // nullptr: the countdown below
        int left;           // seconds left (the countdown shows one less)
        bool holding;
    };
    const std::string t = std::to_string(T), t2 = std::to_string(2 * T);
    // The end is start + periods * T. With a start T seconds ago, one period has just ended and
    // reads "Free", while two periods leave T seconds and show T - 1. An absent count still runs
    // as one period.
    const Case cases[] = {
        {"never bought", "", 0, "Free", 0, false},
        {"start 0", "0", 1, "Free", 0, false},
        {"not a number", "soon", 1, "Free", 0, false},
        {"running, 100 s in", "now-100", 0, nullptr, T - 100, true},
        {"ended exactly", "now-" + t, 1, "Free", 0, false},
        {"two periods, one gone", "now-" + t, 2, nullptr, T, true},
        {"two periods, all gone", "now-" + t2, 2, "Free", 0, false},
    };
    for (const Case& c : cases) {
        capture.Clear();
        for (const char* key : {Presenter::kAutoClickKey, Presenter::kPowerUpKey}) {
            const std::string multiple = std::string(key) + Presenter::kMultipleSuffix;
            // Both keys are removed first, so that a case with an absent start or count does not
            // inherit the one before it.
            bed.prefs().DeleteKey(key);
            bed.prefs().DeleteKey(multiple);
            if (!c.start.empty()) {
                const std::string& s = c.start;
                // The digits after "now-" are an age: "now-100" stores the present second less
                // 100. Other texts are stored as they stand.
                bed.prefs().SetString(key, s.starts_with("now-") ? std::to_string(Now(bed) - std::stoll(s.substr(4))) : s);
            }
            if (c.multiple) bed.prefs().SetInt(multiple, c.multiple);
        }
        // Called directly, so the labels are judged at the same clock second the start was
        // computed from, with no tick in between.
        bed.presenter().checkSkill_2();
        const std::string expected = c.label ? c.label : Presenter::calcuTime(c.left - 1);
        EXPECT_EQ(Text(bed, "SKILLONE/skillTimeCount"), expected) << c.what;
        EXPECT_EQ(Text(bed, "SKILLTWO/skillTimeCount"), expected) << c.what;
        // Both boosts get the same stored state here, but the flag belongs to the auto-tap boost
        // alone.
        EXPECT_EQ(DataMgr::Instance().IS_KEEP_HOLDING, c.holding) << c.what;
        if (c.start == "soon") {
            EXPECT_TRUE(capture.Contains("[W] stored 'SKILL_AUTOCLICK' is not a time")) << capture.text();
        }
    }
    // Runs down a second at a time to "Free", which ends the auto-tap.
    bed.prefs().SetString(Presenter::kAutoClickKey, std::to_string(Now(bed) - (T - 2)));
    bed.prefs().SetInt(std::string(Presenter::kAutoClickKey) + Presenter::kMultipleSuffix, 1);
    bed.presenter().checkSkill_2();
    EXPECT_EQ(Text(bed, "SKILLONE/skillTimeCount"), "00:00:01");
    EXPECT_TRUE(DataMgr::Instance().IS_KEEP_HOLDING);
    bed.RunFor(1.05);
    EXPECT_EQ(Text(bed, "SKILLONE/skillTimeCount"), "Free");
    EXPECT_FALSE(DataMgr::Instance().IS_KEEP_HOLDING);
}

TEST_F(MainMenuTest, CountdownsAreWholeHoursMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours do not wrap into days and may grow past two digits: 360000 / 3600 = 100.
    const Case cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {61, "00:01:01"}, {3599, "00:59:59"},
                          {3600, "01:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(Presenter::calcuTime(c.seconds), c.text) << c.seconds;
}

// A video earned after the press.
void WatchVideo(MenuBed& bed, const char* button) {
    // The reward is paid only after the video has run its length, so the wait goes half a second
    // past it. Its end card may still be open on return.
    bed.Click(bed.Menu(button));
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
}

TEST_F(MainMenuTest, AVideoBuysABoostPeriodAndMoreVideosStackOnTheRunningOne) {
    MenuBed bed(dir.path());
    bed.engine().ads().SetMode(eng::AdMode::Fill);
    const std::string key = Presenter::kAutoClickKey, multiple = key + Presenter::kMultipleSuffix;
    const int32_t T = bed.presenter().autoClickInfo().Time;

    // Read before the press, so that the stored start can be bounded from both sides: not before
    // the press and not after the present.
    const int64_t pressed = Now(bed);
    WatchVideo(bed, "SKILLONE");
    const int64_t start = std::stoll(bed.prefs().GetString(key));
    EXPECT_GE(start, pressed);
    EXPECT_LE(start, Now(bed));
    EXPECT_EQ(bed.prefs().GetInt(multiple), 1);
    EXPECT_TRUE(DataMgr::Instance().IS_KEEP_HOLDING);
    // The countdown ticks from the moment the video paid, the clock from whole seconds.
    EXPECT_NEAR(Shown(bed, "SKILLONE/skillTimeCount"), T + start - Now(bed) - 1, 1);

    bed.RunFor(3);  // the end card closes
    WatchVideo(bed, "SKILLONE");
    // A second video leaves the start alone and raises the count to 2, so the remaining time is 2
    // * T less what has passed since the first one paid.
    EXPECT_EQ(bed.prefs().GetString(key), std::to_string(start)) << "counted from the first start";
    EXPECT_EQ(bed.prefs().GetInt(multiple), 2);
    EXPECT_NEAR(Shown(bed, "SKILLONE/skillTimeCount"), 2 * T + start - Now(bed) - 1, 1);

    // Over: the next video begins anew.
    bed.prefs().SetString(key, std::to_string(Now(bed) - 2 * T - 100));
    // Calling the handler directly passes no game time, so the new start can be compared with the
    // present second exactly.
    bed.presenter().OnSkillOneVedioSuccess();
    EXPECT_EQ(bed.prefs().GetString(key), std::to_string(Now(bed)));
    EXPECT_EQ(bed.prefs().GetInt(multiple), 1);
}

TEST_F(MainMenuTest, TheDoubleDamageVideoAlsoStartsOrLengthensTheAttackBoost) {
    MenuBed bed(dir.path());
    DataMgr& data = DataMgr::Instance();
    const ADMultipleItemInfo& info = bed.presenter().powerUpInfo();
    ASSERT_GT(info.Multiple, 1);
    WatchVideo(bed, "SKILLTWO");
    EXPECT_EQ(bed.prefs().GetInt(std::string(Presenter::kPowerUpKey) + Presenter::kMultipleSuffix), 1);
    data.ShopItemUpdate();
    EXPECT_EQ(data.atkMultiple, info.Multiple);
    EXPECT_FALSE(data.IS_KEEP_HOLDING) << "only the auto-tap boost taps";
    // Two more payments without the videos in between: the count goes from 1 to 3.
    bed.presenter().OnSkillTwoVedioSuccess();
    bed.presenter().OnSkillTwoVedioSuccess();
    EXPECT_EQ(bed.prefs().GetInt(std::string(Presenter::kPowerUpKey) + Presenter::kMultipleSuffix), 3);
    // Only a lower bound: the 10 seconds of slack cover what has run since the first video paid.
    EXPECT_GT(Shown(bed, "SKILLTWO/skillTimeCount"), 3 * info.Time - 10);
}

TEST_F(MainMenuTest, WithoutAVideoThePleaseWaitTipOpensAndRepeatedPressesBuyOnePeriodLater) {
    MenuBed bed(dir.path());
    bed.engine().ads().SetMode(eng::AdMode::NoFill);
    bed.Click(bed.Menu("SKILLONE"));
    bed.Frame();
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UITipsPanel));
    EXPECT_EQ(bed.Find("UITipsPanel/UITipsPanel/TipPanel/Yingying_1/Tips_2")->gameObject().GetComponent<eng::Label>()->text,
              "Ads is loading! Please wait");
    EXPECT_EQ(Text(bed, "SKILLONE/skillTimeCount"), "Free");
    bed.RunFor(4);
    // Pressed again while the first press is still unpaid; the two must not add up to two periods.
    bed.Click(bed.Menu("SKILLONE"));
    bed.RunFor(4);
    // The next video, for another screen, pays the waiting button once.
    bed.engine().ads().SetMode(eng::AdMode::Fill);
    // Started from outside the menu, yet its reward reaches the button that is still waiting.
    AdMgr::Instance().ShowRewardedVideo();
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(bed.prefs().GetInt(std::string(Presenter::kAutoClickKey) + Presenter::kMultipleSuffix), 1);
    EXPECT_TRUE(DataMgr::Instance().IS_KEEP_HOLDING);
}

TEST_F(MainMenuTest, ARunningBoostIsPickedUpAgainAfterARestart) {
    int64_t start = 0;
    int32_t T = 0;
    {
        // The inner block destroys this bed before the next one opens on the same folder, so only
        // what was stored on disk can carry the boost over.
        MenuBed bed(dir.path());
        T = bed.presenter().autoClickInfo().Time;
        WatchVideo(bed, "SKILLONE");
        start = std::stoll(bed.prefs().GetString(Presenter::kAutoClickKey));
    }
    MenuBed again(dir.path(), MenuBed::kNow + 100);
    // Worked out from the stored start and the new clock, so the time between the two runs counts
    // as used up.
    const int left = static_cast<int>(T + start - Now(again));
    ASSERT_GT(left, 0);
    EXPECT_NEAR(Shown(again, "SKILLONE/skillTimeCount"), left - 1, 1);
    EXPECT_TRUE(DataMgr::Instance().IS_KEEP_HOLDING);
    EXPECT_EQ(Text(again, "SKILLTWO/skillTimeCount"), "Free");
}

// --- The energy drink and the chest ---

// Pixels of the drink's gold reward number (#FFD54A) inside the rectangle the drink has at full
// size, wherever it now is; the picture is kept in BRINDLEWICK_MENU_SHOTS when that names a folder.
int RewardPixels(MenuBed& bed, const std::string& name) {
    eng::Transform& drink = bed.Menu("energy");
    const eng::Vec3 scale = drink.localScale();
    // The rectangle follows the scale and would be empty for a vanished drink, so it is measured
    // at full size. The real scale is restored before the picture is drawn.
    drink.SetLocalScale(eng::Vec3::One());
    const eng::RectF area = eng::UiLayout::ScreenRect(drink);
    drink.SetLocalScale(scale);
    SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_MENU_SHOTS", name);
    // No picture gives -1, which fails both the "more than 200" and the "exactly 0" expectation.
    if (!shot) return -1;
    const int n = CountNear(shot, 0xFF, 0xD5, 0x4A, 20,
                            SDL_Rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                                     static_cast<int>(area.h)});
    SDL_FreeSurface(shot);
    return n;
}

TEST_F(MainMenuTest, TheEnergyDrinkFliesInAfterAMinuteFloatsAndATapOpensItsRewardPage) {
    MenuBed bed(dir.path());
    eng::Transform& drink = bed.Menu("energy");
    const auto* entry = bed.MenuPart<eng::PathWaypoints>("path1");
    const auto* floating = bed.MenuPart<eng::PathWaypoints>("path2");
    const double due = bed.started() + bed.presenter().energydrinkInterval;
    bed.RunUntil(due - 0.1);
    EXPECT_FALSE(drink.gameObject().activeSelf());
    bed.RunUntil(due + 0.05);
    ASSERT_TRUE(drink.gameObject().activeSelf());
    // The flight is already some 0.05 seconds old, so the drink may have left its first waypoint;
    // hence the wide tolerance.
    ExpectAt(drink, entry->waypoints.front(), 60);
    // The reward is the present attack times the jar factor; the label has to show the same number
    // in its short form.
    const mpz_class reward = mpz_class(DataMgr::Instance().GetCurrentAtk()) * mpz_class(GlobalData::RewardJar());
    EXPECT_EQ(bed.presenter().currentReward(), reward);
    EXPECT_EQ(bed.MenuPart<eng::RichLabel>("energy/FixTrans/number2_ArtStatic_17/rewardAmount")->text(),
              LargeNumberModel::GetAbbreviationNumber(reward));
    bed.RunFor(entry->duration);
    ExpectAt(drink, entry->waypoints.back(), 15);
    // Floating around its loop for good.
    std::vector<eng::Vec3> seen;
    // Samples the loop at a quarter, a half and three quarters of its length.
    for (int i = 0; i < 3; ++i) {
        bed.RunFor(floating->duration / 4);
        seen.push_back(At(drink));
    }
    EXPECT_GT(eng::Distance(seen[0], seen[1]), 20);
    // From three quarters, two and a half more loops lead to 3.25, the same phase as the first
    // sample at 0.25.
    bed.RunFor(floating->duration * 2.5);
    EXPECT_NEAR(At(drink).x, seen[0].x, 15) << "the loop comes round again";
    EXPECT_GT(RewardPixels(bed, "drink-floating"), 200) << "its gold reward number shows";

    capture.Clear();
    bed.Click(drink);
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIEnergyDrinkRewardPanel));
    EXPECT_FALSE(capture.Contains("Clicked")) << "the drink makes no sound";
    UIMgr::Instance().Close(EUIPageID::UIEnergyDrinkRewardPanel);
    // Long enough for the shrinking to finish; after it the scale has to be exactly zero.
    bed.RunFor(0.35);
    EXPECT_EQ(drink.localScale(), eng::Vec3::Zero());
    EXPECT_EQ(RewardPixels(bed, "drink-gone"), 0) << "its number went with it";
    const eng::Vec3 left = At(drink);
    bed.RunFor(2);
    EXPECT_EQ(At(drink), left) << "no more floating";
    bed.Click(drink);
    EXPECT_FALSE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UIEnergyDrinkRewardPanel)) << "a gone drink takes no tap";
}

TEST_F(MainMenuTest, ATapDuringTheEntryFlightCancelsTheFloatThatWouldFollow) {
    MenuBed bed(dir.path());
    eng::Transform& drink = bed.Menu("energy");
    bed.RunUntil(bed.started() + bed.presenter().energydrinkInterval + 0.5);
    ASSERT_TRUE(drink.gameObject().activeSelf());
    // Comes half a second into the entry flight, before the floating has begun.
    bed.presenter().OnEnergyDrinkClick();
    const eng::Vec3 stopped = At(drink);
    // Runs a second past the moment the entry would have ended, when the floating would have set
    // in.
    bed.RunFor(bed.MenuPart<eng::PathWaypoints>("path1")->duration + 1);
    EXPECT_EQ(At(drink), stopped);
    EXPECT_EQ(drink.localScale(), eng::Vec3::Zero());
    // The next one comes a minute after the tap.
    const double tapped = bed.time() - bed.MenuPart<eng::PathWaypoints>("path1")->duration - 1;
    bed.RunUntil(tapped + 60.2);
    // The tap had shrunk the drink to zero, so its return must restore the full scale as well.
    EXPECT_EQ(drink.localScale(), eng::Vec3::One());
}

TEST_F(MainMenuTest, TheChestPopsUpEveryMinuteFillsItsRingAndATapOpensItsRewardPage) {
    MenuBed bed(dir.path());
    eng::Transform& chest = bed.Menu("DSBX");
    auto* ring = bed.MenuPart<eng::Image>("DSBX/jindu_23");
    const double shown = bed.started() + bed.presenter().treasureInterval;
    bed.RunUntil(shown - 0.1);
    EXPECT_EQ(chest.localScale(), eng::Vec3::Zero());
    bed.RunUntil(shown + 0.7);
    EXPECT_EQ(chest.localScale(), eng::Vec3::One());
    bed.RunUntil(shown + 4.05);
    // The ring fills over about 8 seconds: 4.05 / 8 is just above one half, within the tolerance.
    EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.03f);
    bed.RunUntil(shown + 8.9);
    EXPECT_EQ(ring->fillAmount(), 1);
    EXPECT_EQ(chest.localScale(), eng::Vec3::One()) << "it stays a second after the ring is full";
    // The close begins at 9 seconds, and 0.35 more are enough for the chest to shrink away.
    bed.RunUntil(shown + 9.35);
    EXPECT_EQ(chest.localScale(), eng::Vec3::Zero());
    bed.Click(chest);
    EXPECT_FALSE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UITreasureRewardPanel)) << "a closed chest takes no tap";

    // The next one a minute after the close began; a tap closes it and opens its page.
    const double next = shown + 9 + bed.presenter().treasureInterval;
    bed.RunUntil(next - 0.1);
    EXPECT_EQ(chest.localScale(), eng::Vec3::Zero());
    bed.RunUntil(next + 2);
    bed.Click(chest);
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UITreasureRewardPanel));
    // Read right after the tap, with the ring only partly filled, so that any later growth would
    // show.
    const float fill = ring->fillAmount();
    bed.RunFor(0.35);
    EXPECT_EQ(chest.localScale(), eng::Vec3::Zero());
    // Long enough for a ring still running to fill up; the unchanged value shows that the tap
    // stopped it.
    bed.RunFor(8);
    EXPECT_EQ(ring->fillAmount(), fill) << "the ring stopped with the tap";
    EXPECT_EQ(chest.localScale(), eng::Vec3::Zero());
}

}  // namespace
}  // namespace FrameWork
