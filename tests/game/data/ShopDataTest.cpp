/*
 * Checks how timed boosts multiply the attack, extend, expire and outlast restarts and clock
 * changes, and where the refresh period starts. Boosts enter through AddShopItem, RunSeconds and
 * Restart move the simulated clock, and the outcome is read from atkMultiple, the boost map and
 * the stored text. Boosts that ran out are dropped by an update every ten seconds or on loading,
 * so a test has to run up to ten seconds past the end before it expects the multiplier to fall.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/log/Log.h"
#include "tests/game/data/PlayerData.h"

namespace FrameWork {
namespace {

// Boosts of tests/fixtures/data: 2 (x2, 60 s), 3 (x3, 120 s), 5 (x1, 60 s); ShopFlashTime 3600.
class ShopDataTest : public ::testing::Test {
protected:
    ShopDataTest() { eng::log::SetQuiet(true); }
    PlayerData run;
};

TEST_F(ShopDataTest, RunningBoostsMultiplyTheAttackAndExtendWhenAddedAgain) {
    DataMgr& data = run.Start();
    const int64_t start = run.engine().clock().SecondsNow();
    data.AddShopItem(2);
    data.AddShopItem(3);
    EXPECT_EQ(data.atkMultiple, 6);
    // The skill's attack of 2 times the two boosts, 2 x 3, gives 12.
    EXPECT_FLOAT_EQ(data.GetSkillData().getAllSkillAtk().atk, 12) << "level 1 of 1001 gives 2";

    run.RunSeconds(5);
    data.AddShopItem(5);
    // A running boost added again grows by its configured length, 60 + 60 = 120 s, counted from
    // the first start.
    data.AddShopItem(5);
    const ShopItemInfo quick = data.GetShopData().getShopItemInfo(5);
    EXPECT_EQ(quick.COUNTDOWN_TIME, 120);
    EXPECT_EQ(quick.itemActiveTime, start + 5) << "the first start stays";
    run.engine().StepFixed();  // the frame's save stores the document
    EXPECT_EQ(run.prefs().GetString("ShopDic.json"),
              "{\"ShopDic\":{\"2\":{\"itemID\":2,\"isActive\":true,\"itemActiveTime\":" + std::to_string(start) +
                  ",\"COUNTDOWN_TIME\":60,\"atkMultiple\":2},\"3\":{\"itemID\":3,\"isActive\":true,\"itemActiveTime\":" +
                  std::to_string(start) + ",\"COUNTDOWN_TIME\":120,\"atkMultiple\":3},\"5\":{\"itemID\":5,\"isActive\":true,"
                  "\"itemActiveTime\":" + std::to_string(start + 5) + ",\"COUNTDOWN_TIME\":120,\"atkMultiple\":1}}}");

    // Asking for a boost that is not running returns default values and adds nothing; the count of
    // three at the end covers this call as well.
    const ShopItemInfo fresh = data.GetShopData().getShopItemInfo(9);
    EXPECT_EQ(fresh.itemID, 9);
    EXPECT_TRUE(fresh.isActive);
    EXPECT_EQ(fresh.COUNTDOWN_TIME, 0);
    EXPECT_EQ(fresh.atkMultiple, 1);
    EXPECT_THROW(data.AddShopItem(99), std::invalid_argument);
    EXPECT_EQ(data.GetShopData().shopDataDic().ShopDic.size(), 3u) << "an unknown boost is not added";
}

TEST_F(ShopDataTest, BoostsExpireAtTheNextTenSecondUpdateAlsoAcrossARestart) {
    DataMgr& data = run.Start();
    data.AddShopItem(2);
    data.AddShopItem(3);
    // One second short of boost 2's 60 s both still count. At 70 s it is gone, and boost 3 with
    // its 120 s is left.
    run.RunSeconds(59);
    EXPECT_EQ(data.atkMultiple, 6);
    run.RunSeconds(11);
    EXPECT_EQ(data.atkMultiple, 3) << "boost 2 ran out and was dropped within 10 s";
    EXPECT_EQ(data.GetShopData().shopDataDic().ShopDic.size(), 1u);

    DataMgr& later = run.Restart(run.engine().clock().Now() + 3600);
    EXPECT_EQ(later.atkMultiple, 1) << "boost 3 ran out while the game was closed";
    EXPECT_TRUE(later.GetShopData().shopDataDic().ShopDic.empty());
}

TEST(ShopDataPeriodTest, TheRefreshPeriodIsAGridAnchoredAtTheStoredStart) {
    struct Case {
        int64_t last, now, period, start;
    };
    // The start moves on by whole periods: 100 to 9000 is 8900 s, which holds two periods of 3600,
    // so it becomes 100 + 7200 = 7300. A stored 0 or a negative length starts a period now, while
    // a length of 0 keeps the stored start.
    const Case cases[] = {
        {100, 7300, 3600, 7300}, {100, 9000, 3600, 7300}, {0, 5000, 3600, 5000},
        {100, 50, 3600, 50},  // a clock set back before the stored start: a new period
        {100, 9000, 0, 100},     {100, 9000, -1, 9000},
        {INT32_MIN, int64_t{1} << 40, 3600, int64_t{1} << 40},  // a start overflowed by an older save
        {1'700'000'000, int64_t{1} << 40, 3600, (int64_t{1} << 40) - ((int64_t{1} << 40) - 1'700'000'000) % 3600},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopData::PeriodStart(c.last, c.now, c.period), c.start) << c.now << " " << c.period;
}

// A boost of 60 s started, then the game starts again on another clock.
TEST(ShopDataClockTest, AClockThatMovesNeverStretchesABoostOrBringsBackAnExpiredOne) {
    eng::log::SetQuiet(true);
    constexpr double kYear = 365.25 * 86400;
    struct Case {
        const char* what;
        double restartAt;
        int64_t left;
        int32_t multiple;
    };
    // Without a cap, setting the clock back would leave the boost its 60 s plus 94672800 s. The
    // last row lies beyond 2^31 seconds, where a 32-bit time would wrap.
    const Case cases[] = {
        {"30 s later", PlayerData::kNow + 30, 30, 2},
        {"set back three years: its length at most", PlayerData::kNow - 3 * kYear, 60, 2},
        {"a hundred years ahead", PlayerData::kNow + 100 * kYear, 0, 1},
        {"past 2038", 2'147'483'648.0 + 10, 0, 1},
    };
    for (const Case& c : cases) {
        PlayerData run;
        run.Start().AddShopItem(2);
        DataMgr& later = run.Restart(c.restartAt);
        const int64_t now = run.engine().clock().SecondsNow();
        EXPECT_EQ(later.GetShopData().getShopItemInfo(2).LeftAt(now), c.left) << c.what;
        EXPECT_EQ(later.atkMultiple, c.multiple) << c.what;
        // The period has to contain the present second: it began at or before now and less than
        // 3600 s ago.
        const int64_t refresh = run.prefs().GetInt64("BoostsRefreshTime");
        EXPECT_LE(refresh, now) << c.what;
        EXPECT_GT(refresh, now - 3600) << c.what;
        EXPECT_LE(later.GetShopData().getBoostRefreshLeftTime(), 3600) << c.what;
        if (c.left == 0) continue;
        // The ten extra seconds let the next update come round and drop the boost.
        run.RunSeconds(static_cast<double>(c.left) + 10);
        EXPECT_EQ(later.atkMultiple, 1) << c.what << ": it runs out";
    }
}

TEST(ShopDataPeriodTest, TheTimeLeftCountsToTheEndOfThePeriod) {
    eng::log::SetQuiet(true);
    PlayerData run(7300);
    // Written as a 32-bit value and read as 64-bit below, so a start in the narrower form must
    // still load. From 100 to 7300 is exactly two periods, so a new one begins with all 3600 s. At
    // 9000, 1700 s of it have passed and 1900 are left.
    run.prefs().SetInt("BoostsRefreshTime", 100);
    EXPECT_EQ(run.Start().GetShopData().getBoostRefreshLeftTime(), 3600);
    EXPECT_EQ(run.prefs().GetInt64("BoostsRefreshTime"), 7300);
    EXPECT_EQ(run.Restart(9000).GetShopData().getBoostRefreshLeftTime(), 1900);
}

}  // namespace
}  // namespace FrameWork
