/*
 * Checks the daily sign-in: when a claim is due, what it pays, and what is stored. State lives in
 * two prefs, the time of the last claim and the number of days collected, so most tests seed these
 * with Signed, start a MenuBed and open the page. A press on a claim button is then judged by the
 * reward, both prefs and the countdown text. Expected times come from the engine's clock, which
 * moves with the frames the bed runs. Tests of changed rewards or broken tables start the bed on
 * an edited copy of the content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/SignInClock.h"
#include "game/ui/screens/UISignPanel.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/ChangedContent.h"
#include "tests/game/ui/screens/GoldEvents.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

// In seconds, like the stored claim time and the clock.
constexpr int64_t kDay = 86400;

// A player whose last claim was at seconds-now claim, with days collected.
MenuBed::Seed Signed(int64_t claim, int days) {
    // Captures by value, since the bed calls the seed after this function has returned. The time
    // is stored as text and the day count as an int, the forms the tests read back.
    return [claim, days](eng::Prefs& prefs) {
        prefs.SetString(SignInClock::kSignTimeKey, std::to_string(claim));
        prefs.SetInt(UISignPanelPresenter::kDayKey, days);
    };
}

class SignPanelTest : public ::testing::Test {
protected:
    // Null while the page is not open, has not been built yet or is of another type, so it can be
    // polled each frame. Tests call it anew instead of keeping the pointer.
    static UISignPanelPresenter* Page() {
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UISignPanel);
        auto* panel = page ? dynamic_cast<UISignPanel*>(page->m_ui.get()) : nullptr;
        return panel ? panel->presenter() : nullptr;
    }
    static void OpenPage(MenuBed& bed) {
        UIMgr::Instance().Open(EUIPageID::UISignPanel);
        // The page may need a few frames to be built. The loop stops as soon as the presenter
        // exists, and gives up after three.
        for (int i = 0; i < 3 && !Page(); ++i) bed.Frame();
        ASSERT_NE(Page(), nullptr);
        bed.RunFor(0.5);  // the panel has popped in
    }
    static eng::Transform& Element(MenuBed& bed, const std::string& path) {
        eng::Transform* t = bed.Find("UISignPanel/" + path);
        if (!t) throw std::runtime_error("no sign-in element " + path);
        return *t;
    }
    static std::string Text(MenuBed& bed, const std::string& path) {
        return Element(bed, path).gameObject().GetComponent<eng::Label>()->text;
    }
    static bool Shown(MenuBed& bed, const std::string& path) {
        return Element(bed, path).gameObject().activeInHierarchy();
    }
    // Both claim buttons usable and their grey covers off, or the other way round.
    static void ExpectClaimable(MenuBed& bed, bool claimable, const char* what) {
        // The two buttons must agree, and the cover must be the opposite of usable: a grey button
        // that still takes presses fails, and so does a usable one under its cover.
        for (const char* button : {"BgImg/SignBtn", "BgImg/AdsBtn"}) {
            EXPECT_EQ(Element(bed, button).gameObject().GetComponent<eng::Button>()->interactable(), claimable)
                << what << ": " << button;
            EXPECT_EQ(Shown(bed, std::string(button) + "/grayImg"), !claimable) << what << ": " << button;
        }
    }
    // The days shown as collected.
    static int Collected(MenuBed& bed) {
        // Goes through all thirty items, and Element throws on a missing one, so the count also
        // proves that the calendar is complete. The page must be on show, as items under a hidden
        // parent would count as 0.
        int n = 0;
        for (int day = 1; day <= 30; ++day)
            n += Shown(bed, "BgImg/SignItems/Item" + std::to_string(day) + "/disableImg") ? 1 : 0;
        return n;
    }
    // Reads the day count as text as well, so a stored "0" can be told from a key that does not
    // exist.
    std::string Stored(MenuBed& bed, const char* key) { return bed.prefs().GetString(key, "absent"); }
    static int64_t Now(MenuBed& bed) { return bed.engine().clock().SecondsNow(); }

    eng::log::Capture capture;
    TempDir dir;
};

TEST(SignInClockTest, AClaimIsDueAPeriodAfterTheLastAndASetBackClockWaitsOnePeriodAtMost) {
    struct Case {
        const char* what;
        // last is the claim time, setBack the moment the clock was seen to be behind it (0 for not
        // seen), and left the expected wait.
        int64_t last, setBack, now, left;
    };
    // Once set back, the wait runs from setBack: seen at day 8 and now at 8.5 leaves 8 + 1 - 8.5,
    // half a day. At now equal to last that still holds, so 9 + 1 - 10 leaves 0. Ten seconds past
    // last the claim's own time counts again, which leaves kDay - 10.
    const Case cases[] = {
        {"never claimed", 0, 0, 5000, 0},
        {"just claimed", 1000, 0, 1000, kDay},
        {"a second short of a day", 1000, 0, 1000 + kDay - 1, 1},
        {"a day on", 1000, 0, 1000 + kDay, 0},
        {"a week on", 1000, 0, 1000 + 7 * kDay, 0},
        {"set back, seen now: a period from now", 10 * kDay, 8 * kDay, 8 * kDay, kDay},
        {"set back a day and waited it out", 10 * kDay, 9 * kDay, 10 * kDay, 0},
        {"set back two days, half a day waited", 10 * kDay, 8 * kDay, 8 * kDay + kDay / 2, kDay / 2},
        {"set back and forward again: the claim's own day", 10 * kDay, 9 * kDay, 10 * kDay + 10, kDay - 10},
    };
    // This form takes all its times as arguments, so the rows need no bed and no stored prefs.
    for (const Case& c : cases) EXPECT_EQ(SignInClock::SecondsLeft(c.last, c.setBack, c.now, kDay), c.left) << c.what;
}

TEST_F(SignPanelTest, TheFirstOpenOffersDayOneAndAClaimCountsDownADayAtOnce) {
    // A clock at 1000 is less than a day past zero. If a missing claim time were taken for a real
    // claim at 0, the buttons would be grey here.
    MenuBed bed(dir.path(), 1000);
    OpenPage(bed);
    // Opening the page stores the day count, though nothing has been claimed yet.
    EXPECT_EQ(Stored(bed, UISignPanelPresenter::kDayKey), "0");
    ASSERT_TRUE(Page()->totadySignInfo);
    EXPECT_EQ(Page()->totadySignInfo->Name, "Day 1");
    ExpectClaimable(bed, true, "first open");
    EXPECT_EQ(Text(bed, "BgImg/SignBtn/Text"), "Sign") << "the template's text";
    EXPECT_EQ(Text(bed, "BgImg/AdsBtn/OK_8"), "2xClaim");
    EXPECT_EQ(Collected(bed), 0);

    // Made after the page has opened, so the count belongs to the presses that follow.
    GoldEvents gold;
    const int64_t claimedAt = Now(bed);
    bed.Click(Element(bed, "BgImg/SignBtn"));
    EXPECT_EQ(gold.Count(500), 1u);
    // The claim is stamped with the clock's second at the press, which is why claimedAt is read
    // just before it.
    EXPECT_EQ(Stored(bed, SignInClock::kSignTimeKey), std::to_string(claimedAt));
    EXPECT_EQ(Stored(bed, UISignPanelPresenter::kDayKey), "1");
    ExpectClaimable(bed, false, "claimed");
    // The full wait is 24:00:00, but the display starts one second below it.
    EXPECT_EQ(Text(bed, "BgImg/SignBtn/Text"), "23:59:59");
    EXPECT_TRUE(Shown(bed, "TipPanel"));
    // The panel that names the reward must show the amount that was paid.
    EXPECT_EQ(Text(bed, "TipPanel/bg/count"), "x500");
    EXPECT_EQ(Collected(bed), 1);
    // A second press on the grey button claims nothing.
    bed.Click(Element(bed, "BgImg/SignBtn"));
    // Still one event: the count would be 2 if the grey button had paid again.
    EXPECT_EQ(gold.Count(500), 1u);
    bed.Click(Element(bed, "TipPanel/bg/SureBtn"));
    bed.RunFor(0.5);
    EXPECT_FALSE(Shown(bed, "TipPanel"));
    // The display ticks once a second, so it may trail the clock by that second.
    bed.RunFor(2);
    const int64_t left = claimedAt + kDay - Now(bed);
    // With 86397 seconds left, for example, both the text for 86397 and the one for 86396 pass.
    EXPECT_TRUE(Text(bed, "BgImg/SignBtn/Text") == UISignPanelPresenter::calcuTime(left - 1) ||
                Text(bed, "BgImg/SignBtn/Text") == UISignPanelPresenter::calcuTime(left))
        << Text(bed, "BgImg/SignBtn/Text");
}

TEST_F(SignPanelTest, ADayLaterTheNextDayIsDueAndAWeekAwayStillGivesTheNextInOrder) {
    struct Case {
        const char* what;
        int64_t ago;
        int collected;
        const char* today;
        int diamonds;  // what the claim pays
    };
    // The day offered follows the number collected, not the time gone by: after a week away with 4
    // collected it is day 5, and no day in between is lost or skipped.
    const Case cases[] = {
        {"a day after the first claim", kDay, 1, "Day 2", 10},
        {"a week after day 4", 7 * kDay, 4, "Day 5", 15},
    };
    for (const Case& c : cases) {
        // A new folder per row, so that the claim of one row is not found by the next.
        TempDir data;
        MenuBed bed(data.path(), MenuBed::kNow, Signed(static_cast<int64_t>(MenuBed::kNow) - c.ago, c.collected));
        OpenPage(bed);
        ASSERT_TRUE(Page()->totadySignInfo) << c.what;
        EXPECT_EQ(Page()->totadySignInfo->Name, c.today) << c.what;
        EXPECT_EQ(Collected(bed), c.collected) << c.what;
        ExpectClaimable(bed, true, c.what);
        // The reward is measured as a difference, so the diamonds a new player starts with do not
        // matter.
        const int before = DataMgr::Instance().GetTotalDiamondInt();
        bed.Click(Element(bed, "BgImg/SignBtn"));
        EXPECT_EQ(DataMgr::Instance().GetTotalDiamondInt() - before, c.diamonds) << c.what;
        EXPECT_EQ(bed.prefs().GetInt(UISignPanelPresenter::kDayKey), c.collected + 1) << c.what;
    }
}

TEST_F(SignPanelTest, AfterDayThirtyTheCalendarStartsOverAtDayOne) {
    // All thirty days collected and a day gone by, so a new round is due as soon as the page
    // opens.
    MenuBed bed(dir.path(), MenuBed::kNow, Signed(static_cast<int64_t>(MenuBed::kNow) - kDay, 30));
    OpenPage(bed);
    // The marks are cleared on opening, before anything is claimed.
    EXPECT_EQ(Collected(bed), 0);
    ASSERT_TRUE(Page()->totadySignInfo);
    EXPECT_EQ(Page()->totadySignInfo->Name, "Day 1");
    GoldEvents gold;
    bed.Click(Element(bed, "BgImg/SignBtn"));
    EXPECT_EQ(gold.Count(500), 1u);
    // The stored count restarts at 1 and does not go on to 31.
    EXPECT_EQ(bed.prefs().GetInt(UISignPanelPresenter::kDayKey), 1);
}

TEST_F(SignPanelTest, TheCountdownShowsSignWhenTheClaimTimeComesAndRefreshesOnce) {
    // Three seconds short of a day: the display starts a second below.
    MenuBed bed(dir.path(), MenuBed::kNow, Signed(static_cast<int64_t>(MenuBed::kNow) - kDay + 3, 2));
    OpenPage(bed);
    // The claim was stored as kNow - kDay + 3, so a day later is kNow + 3.
    const int64_t due = static_cast<int64_t>(MenuBed::kNow) + 3;
    ExpectClaimable(bed, false, "before the claim time");
    while (Now(bed) < due - 1) bed.Frame();
    // One second is left, and the display, being a second below, already reads zero. The buttons
    // must stay grey until the clock itself reaches the due time.
    EXPECT_EQ(Text(bed, "BgImg/SignBtn/Text"), "00:00:00");
    ExpectClaimable(bed, false, "the last second");
    // Slightly more than the second left, so the clock has passed the due time whatever the frame
    // step.
    bed.RunFor(1.1);
    EXPECT_EQ(Text(bed, "BgImg/SignBtn/Text"), "Sign");
    ExpectClaimable(bed, true, "at the claim time");
    // Nothing ticks any more: the text stays and the page still takes the claim.
    bed.RunFor(3);
    EXPECT_EQ(Text(bed, "BgImg/SignBtn/Text"), "Sign");
    const int before = DataMgr::Instance().GetTotalDiamondInt();
    bed.Click(Element(bed, "BgImg/SignBtn"));
    // No diamonds are paid, so the proof that the claim went through is the day count and the time
    // stored below.
    EXPECT_EQ(DataMgr::Instance().GetTotalDiamondInt() - before, 0) << "day 3 is a boost";
    EXPECT_EQ(bed.prefs().GetInt(UISignPanelPresenter::kDayKey), 3);
    // The next wait runs from the press, a few seconds after the claim came due, not from the due
    // time.
    EXPECT_EQ(bed.engine().prefs()->GetString(SignInClock::kSignTimeKey), std::to_string(Now(bed)));
}

TEST_F(SignPanelTest, AVideoClaimPaysAdPowerTimesTheDay) {
    // Gives day 1 a diamond reward in a copy of the content. The comma in the prefix matters: "1,"
    // matches day 1 but not days 10 to 19.
    const std::string content = ChangedContent(dir.path(), "Signin", [](const std::string& line) {
        return line.rfind("1,", 0) == 0 ? "1,Day 1,Diamonds,2,50,2,0,icon_sign_diamond_small,icon_sign_diamond" : line;
    });
    TempDir data;
    MenuBed bed(data.path(), MenuBed::kNow, {}, content);
    // Set before the press, so that the request for a video is answered with one.
    bed.engine().ads().SetMode(eng::AdMode::Fill);
    OpenPage(bed);
    const int before = DataMgr::Instance().GetTotalDiamondInt();
    bed.Click(Element(bed, "BgImg/AdsBtn"));
    // The reward is paid after the video has run its length; the extra half second lets the page
    // take it.
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    // 50 diamonds for the day times 2 for the video makes 100, and the tip panel must name the
    // same sum.
    EXPECT_EQ(DataMgr::Instance().GetTotalDiamondInt() - before, 100);
    EXPECT_EQ(Text(bed, "TipPanel/bg/count"), "x100");
    ExpectClaimable(bed, false, "claimed by video");
}

TEST_F(SignPanelTest, ASetBackClockWaitsOnePeriodFromWhenItIsSeenAndGivesNoSecondClaim) {
    const int64_t claim = static_cast<int64_t>(MenuBed::kNow);
    // The seconds left as a run started at now finds them (start-up takes a few seconds of game time).
    auto leftAt = [&](double now) {
        // The calls build on each other: the folder is shared, so the sighting of a set-back clock
        // that one run stores is found by the next, while the claim is seeded with the same time
        // again. Their order must therefore stay. In the last call a sighting kept from the first
        // would leave kDay - 600, which is outside the tolerance of 5; a full kDay shows that the
        // run at claim + 60 had dropped it.
        MenuBed bed(dir.path(), now, Signed(claim, 1));
        return static_cast<double>(SignInClock::SecondsLeft());
    };
    // The clock goes back a day: a day's wait from there, not two.
    EXPECT_NEAR(leftAt(claim - kDay), kDay, 5);
    // Half a day later on the set-back clock the wait has halved.
    EXPECT_NEAR(leftAt(claim - kDay / 2), kDay / 2, 5);
    // Put right again soon after: the claim's own day still runs, no second claim today.
    EXPECT_NEAR(leftAt(claim + 60), kDay - 60, 5);
    // Set back once more: the wait counts from this sighting, as the first one was put right.
    EXPECT_NEAR(leftAt(claim - kDay + 600), kDay, 5);
}

TEST_F(SignPanelTest, ADayInTheWrongFormIsToldAndCostsNoClaim) {
    struct Case {
        const char* what;
        // Called with a line of the table: returns the line to write in its place, or nullopt to
        // leave it out.
        std::function<std::optional<std::string>(const std::string&)> edit;
        int collected;
        const char* told;
    };
    const Case cases[] = {
        {"a boost without its count",
         [](const std::string& line) -> std::optional<std::string> {
             // The boost's reward field holds 103 alone, with no count beside it.
             return line.rfind("3,", 0) == 0 ? "3,Day 3,Boost,3,103,2,0,icon_sign_boost_small,icon_sign_boost" : line;
         },
         2, "Signin day 3 (row 3) Reward"},
        {"a table of 29 days",
         [](const std::string& line) -> std::optional<std::string> {
             // Drops the last day. With 29 collected, the claim that is due is the very day the
             // table lacks.
             if (line.rfind("30,", 0) == 0) return std::nullopt;
             return line;
         },
         29, "the Signin table has 29 days, not 30"},
    };
    for (const Case& c : cases) {
        TempDir data;
        const std::string content = ChangedContent(data.path(), "Signin", c.edit);
        const std::string claim = std::to_string(static_cast<int64_t>(MenuBed::kNow) - kDay);
        // Cleared before the bed is made, so that a complaint logged while the table loads counts
        // for this row and the previous row's lines do not.
        capture.Clear();
        MenuBed bed(data.path(), MenuBed::kNow, Signed(static_cast<int64_t>(MenuBed::kNow) - kDay, c.collected), content);
        OpenPage(bed);
        const int diamonds = DataMgr::Instance().GetTotalDiamondInt();
        bed.Click(Element(bed, "BgImg/SignBtn"));
        EXPECT_TRUE(capture.Contains(c.told)) << c.what << "\n" << capture.text();
        // The old claim time must stay. Had the failed press stored a new one, the player would
        // wait a day for a reward that was not given.
        EXPECT_EQ(Stored(bed, SignInClock::kSignTimeKey), claim) << c.what;
        EXPECT_EQ(bed.prefs().GetInt(UISignPanelPresenter::kDayKey), c.collected) << c.what;
        EXPECT_EQ(DataMgr::Instance().GetTotalDiamondInt(), diamonds) << c.what;
        // No boost may have been handed out either; the first row's broken reward would have ended
        // up here.
        EXPECT_TRUE(DataMgr::Instance().GetShopData().shopDataDic().ShopDic.empty()) << c.what;
        EXPECT_FALSE(Shown(bed, "TipPanel")) << c.what;
    }
}

}  // namespace
}  // namespace FrameWork
