/*
 * Checks how time away turns into gold: when the main menu offers the page, how the sum and the
 * time text follow from the span, and how the close button or a rewarded video pays it. Apart from
 * the plain time text test, a test starts the game in a MenuBed on a temporary folder and opens
 * the page through the menu or directly through UIMgr with a chosen span. Expected sums are worked
 * out from the loaded content and compared as whole mpz_class numbers. Payments are counted by a
 * GoldEvents made before the click that should cause them.
 */
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMgr.h"
#include "game/config/GlobalData.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/OfflineDate.h"
#include "game/ui/screens/UIOfflineRewardPanel.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/GoldEvents.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

using TimeSpan = UIOfflineRewardPanel::TimeSpan;

class OfflineRewardTest : public ::testing::Test {
protected:
    bool Open() const { return UIMgr::Instance().GetPageIsOpened(EUIPageID::UIOfflineRewardPanel); }
    // Gives null until the page exists and has its presenter, so callers can run frames and ask
    // again.
    UIOfflineRewardPanelPresenter* Page() const {
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UIOfflineRewardPanel);
        auto* panel = page ? dynamic_cast<UIOfflineRewardPanel*>(page->m_ui.get()) : nullptr;
        return panel ? panel->presenter() : nullptr;
    }
    // Throws on a wrong name, so the failure tells which element is absent instead of
    // dereferencing null.
    eng::Transform& Element(MenuBed& bed, const std::string& name) {
        eng::Transform* t = bed.Find(std::string("UIOfflineRewardPanel/") + UIOfflineRewardPanelPresenter::kPanel + name);
        if (!t) throw std::runtime_error("no element " + name);
        return *t;
    }
    std::string Text(MenuBed& bed, const std::string& name) {
        return Element(bed, name).gameObject().GetComponent<eng::Label>()->text;
    }
    // The page opened with a time away, as the main menu opens it.
    void OpenWith(MenuBed& bed, TimeSpan span) {
        UIMgr::Instance().Open(EUIPageID::UIOfflineRewardPanel, span);
        // The presenter may not be there directly after Open, so up to three frames are run for
        // it.
        for (int i = 0; i < 3 && !Page(); ++i) bed.Frame();
        ASSERT_NE(Page(), nullptr);
    }
    // Both values come from the loaded game, so a bed has to be running before either is called.
    static mpz_class Attack() { return mpz_class(DataMgr::Instance().GetCurrentAtk()); }
    static mpz_class Cap() { return mpz_class(GlobalData::OfflineMaxTime()); }

    eng::log::Capture capture;
    TempDir dir;
};

TEST_F(OfflineRewardTest, TheMainMenuOffersItAfterSixMinutesAwayOrMore) {
    struct Case {
        const char* what;
        double away;  // seconds before now the last save was
        const char* record = nullptr;  // instead of that date
        bool opens;
    };
    // The limit lies between 359 and 360 seconds. A negative time away puts the record 600 seconds
    // ahead of the clock, which must not open the page.
    const Case cases[] = {
        {"first start: no save yet", 0, "", false},
        {"a record that is no date", 0, "yesterday", false},
        {"away 5 min 59 s", 359, nullptr, false},
        {"away 6 min", 360, nullptr, true},
        {"away several hours", 5 * 3600 + 17, nullptr, true},
        {"the clock went back", -600, nullptr, false},
    };
    MenuBed bed(dir.path());
    for (const Case& c : cases) {
        // Cleared for each case, so a warning found below belongs to this record and not to an
        // earlier one.
        capture.Clear();
        // The date is written from the bed's own clock, the one that has moved on with the frames
        // of the earlier cases, so the time away stays exact.
        DataMgr::Instance().GetCharacterData().OfflineRecord =
            c.record ? std::string(c.record) : OfflineDate::Format(bed.engine().clock().Now() - c.away);
        bed.menu()->ShowOfflineReward();
        bed.Frame();
        bed.Frame();
        EXPECT_EQ(Open(), c.opens) << c.what;
        // An empty record is an ordinary first start; a warning is expected only for text that
        // cannot be read as a date.
        if (c.record && *c.record) {
            EXPECT_TRUE(capture.Contains("[W] main menu: OfflineRecord")) << capture.text();
        }
        // All cases share one bed, so a page left open here would make the next case look as if it
        // had opened.
        UIMgr::Instance().Close(EUIPageID::UIOfflineRewardPanel);
        bed.Frame();
    }
}

TEST_F(OfflineRewardTest, ARestartAnHourLaterOpensThePageWithTheTimeAway) {
    // The inner scope ends the first bed, whose quit saves to the folder, before the second bed
    // starts on the same folder an hour later.
    double quitAt = 0;
    {
        MenuBed bed(dir.path());
        EXPECT_FALSE(Open()) << "nothing saved before the first start";
        bed.RunFor(5);
        quitAt = bed.engine().clock().Now();
    }
    MenuBed again(dir.path(), quitAt + 3600);
    for (int i = 0; i < 3 && !Page(); ++i) again.Frame();
    ASSERT_TRUE(Open());
    // Starting the second bed takes game time too, so the span is measured up to its present clock
    // and not taken as 3600.
    const double away = again.engine().clock().Now() - quitAt;
    // Dividing the reward by the attack gives back the seconds paid. The tolerance covers the
    // dropped fraction and the frames run since the page took its time.
    EXPECT_NEAR(mpz_class(Page()->currentReward() / Attack()).get_d(), away, 1.5);
    // The last digit is left open: start-up may add up to nine seconds to the hour.
    EXPECT_TRUE(Text(again, "offlineTime_14").starts_with("01h 00m 0")) << Text(again, "offlineTime_14");
}

TEST_F(OfflineRewardTest, TheRewardIsTheAttackTimesTheSecondsAwayUpToTheCap) {
    struct Case {
        const char* what;
        double away;
        const char* time;
    };
    // Fractions of a second are dropped: 2707.9 seconds pay 2707 times the attack and read 45m
    // 07s. The span of 9.3e18 is larger than a signed 64-bit integer can hold, so it has to be
    // capped before any such conversion. An away of 0 stands for the cap itself, which is known
    // only once the content is loaded.
    const Case cases[] = {
        {"45 min 7 s", 45 * 60 + 7.9, "45m 07s"},
        {"2 h 3 min 4 s", 2 * 3600 + 3 * 60 + 4, "02h 03m 04s"},
        {"a day and 7 min: the cap is paid", 86400 + 7 * 60, "1d 00h 07m"},
        {"a clock far ahead: the cap, never a negative reward", 9.3e18, nullptr},
        {"exactly the cap", 0, nullptr},
    };
    MenuBed bed(dir.path());
    // The row of a day and 7 minutes, 86820 seconds, reaches the cap only if the cap is below a
    // day.
    ASSERT_LT(Cap(), mpz_class(86400));
    for (const Case& c : cases) {
        const double away = c.away > 0 ? c.away : Cap().get_d();
        OpenWith(bed, TimeSpan(away));
        // The cast to long is made only for spans below the cap, so the huge span never goes
        // through it.
        const mpz_class reward = Attack() * (away < Cap().get_d() ? mpz_class(static_cast<long>(away)) : Cap());
        EXPECT_EQ(Page()->currentReward(), reward) << c.what;
        EXPECT_EQ(Text(bed, "number_8"), "+" + LargeNumberModel::GetAbbreviationNumber(reward)) << c.what;
        if (c.time) {
            EXPECT_EQ(Text(bed, "offlineTime_14"), c.time) << c.what;
        }
        EXPECT_EQ(Text(bed, "collect10_11"), "Collect x" + GlobalData::ADOffline());
        UIMgr::Instance().Close(EUIPageID::UIOfflineRewardPanel);
        bed.Frame();
    }
}

// Hours appear from 3600 seconds on. From 86400 on the days lead and the seconds are left out, so
// 86400 + 602 reads 1d 00h 10m although two seconds remain.
TEST(OfflineTimeTextTest, ShowsTheDaysAwayFromADayOn) {
    const std::pair<double, const char*> cases[] = {
        {-600, "00m 00s"},  // the clock went back
        {59.9, "00m 59s"},
        {3600, "01h 00m 00s"},
        {86399, "23h 59m 59s"},
        {86400, "1d 00h 00m"},
        {86400 + 602, "1d 00h 10m"},
        {3 * 86400 + 5 * 3600 + 7 * 60 + 9, "3d 05h 07m"},
        {36525.0 * 86400, "36525d 00h 00m"},  // a century ahead
    };
    for (const auto& [away, text] : cases) EXPECT_EQ(UIOfflineRewardPanelPresenter::TimeText(TimeSpan(away)), text) << away;
    // No exact text is asked of a span this large, only that formatting it returns something.
    EXPECT_FALSE(UIOfflineRewardPanelPresenter::TimeText(TimeSpan(1e300)).empty());
}

TEST_F(OfflineRewardTest, TheCloseButtonPaysExactlyTheRewardOnce) {
    MenuBed bed(dir.path());
    OpenWith(bed, TimeSpan(3600));
    const mpz_class reward = Page()->currentReward();
    GoldEvents events;
    bed.Click(Element(bed, "btn_guanbi_3"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(events.Count(reward), 1u);
    // A further second of frames would bring out a second payment made after the page has closed.
    bed.RunFor(1);
    EXPECT_EQ(events.Count(reward), 1u);
}

TEST_F(OfflineRewardTest, AWatchedVideoPaysTheMultipliedRewardAndCloses) {
    MenuBed bed(dir.path());
    bed.engine().ads().SetMode(eng::AdMode::Fill);
    OpenWith(bed, TimeSpan(1800));
    const mpz_class reward = Page()->currentReward();
    GoldEvents events;
    bed.Click(Element(bed, "CollectBtn"));
    EXPECT_TRUE(Open()) << "until the video pays";
    // Half a second more than the video's length, so its end and the payment both fall inside the
    // run.
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_FALSE(Open());
    EXPECT_EQ(events.Count(reward * mpz_class(GlobalData::ADOffline())), 1u);
    // The multiplied sum replaces the plain one; closing after the video must not pay the plain
    // reward as well.
    EXPECT_EQ(events.Count(reward), 0u);
}

TEST_F(OfflineRewardTest, AVideoClosedEarlyLeavesThePlainRewardAndNoPaymentLater) {
    MenuBed bed(dir.path());
    bed.engine().ads().SetMode(eng::AdMode::CloseEarly);
    OpenWith(bed, TimeSpan(1800));
    const mpz_class reward = Page()->currentReward();
    GoldEvents events;
    bed.Click(Element(bed, "CollectBtn"));
    bed.RunFor(eng::AdNetwork::kEarlyCloseSeconds + 1);
    ASSERT_TRUE(Open());
    // Closing the video early pays nothing and keeps the page open, so the player can still take
    // the plain reward.
    EXPECT_EQ(events.Count(reward), 0u);
    bed.Click(Element(bed, "btn_guanbi_3"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(events.Count(reward), 1u);
    // The next earned video, whoever asks for it, finds no page waiting.
    bed.engine().ads().SetMode(eng::AdMode::Fill);
    // This video is requested outside the page. If the page's earlier request were still waiting,
    // it would be paid the multiplied reward now.
    AdMgr::Instance().ShowRewardedVideo();
    bed.RunFor(eng::AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(events.Count(reward * mpz_class(GlobalData::ADOffline())), 0u);
    EXPECT_EQ(events.Count(reward), 1u);
}

}  // namespace
}  // namespace FrameWork
