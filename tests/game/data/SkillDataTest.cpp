/*
 * Checks the rules of skills: gain and price per level, offers and purchases, the attack total,
 * the cheapest upgrade, and learning over time. Prices and attacks are a number with a unit, where
 * each unit is a thousand times the one below; gold is a whole number of any size, so tests turn a
 * price into gold to hit the exact limit. A purchase goes through GetOffer, which prices the
 * levels and decides whether they can be paid, and then BuyOffer, which takes the gold and raises
 * the skill. Learning goes from StartLearning to FinishLearningIfDue to Unlock, with learnTime in
 * the stored record as its state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/data/CostAndUnit.h"
#include "game/data/LargeNumberModel.h"
#include "tests/game/data/PlayerData.h"

namespace FrameWork {
namespace {

// Skills of tests/fixtures/data: 1001 (cost 1, attack 1, unit 0, learnt at once), 1002 (cost 5,
// unit 1, learnt over 600 s), 1003 (unit 3); tiers 1-10 (BaseVal 2), 11-20 (BaseVal 3, ExVal 5,
// Reward 7), 21-300 (BaseVal 1, ExVal 2); CostPower 1.1.
class SkillDataTest : public ::testing::Test {
protected:
    SkillDataTest() : data(run.Start()), skills(data.GetSkillData()) { eng::log::SetQuiet(true); }

    static AbilityInfo Ability(int32_t id) {
        return ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(id, "Ability"));
    }
    // Replaces the whole record, so what is not passed goes back to its default, a learnTime set
    // earlier included.
    void Put(int32_t id, float curAtk, int32_t costUnit, float nextCost = 0, int32_t nextUnit = 0) {
        MySkillInfo info;
        info.skillLv = 1;
        info.curAtk = curAtk;
        info.costUnit = costUnit;
        info.nextLvUpCost = nextCost;
        info.newxtLvUpUnit = nextUnit;
        skills.saveSkillInfo(id, info);
    }

    // Members are initialised in the order of declaration, and each of these comes from the one
    // before: data from run.Start(), skills from data. Reordering them would use an object before
    // it exists.
    PlayerData run;
    DataMgr& data;
    SkillData& skills;
};

TEST_F(SkillDataTest, GainsBonusesAndProgressFollowTheTiers) {
    const AbilityInfo a = Ability(1001);
    struct Case {
        int32_t lv;
        float atk;
        int32_t reward, boostLv;
        float progress;
    };
    // A level gains the product of the BaseVals of the tiers reached: 2, then 2 x 3 = 6, then 6 x
    // 1 = 6. A tier's first level multiplies this by ExVal, so 11 gives 6 x 5 = 30 and 21 gives 6
    // x 2 = 12. boostLv is where the next tier starts, and progress is the levels passed over the
    // tier's length, (5 - 1) / 10 = 0.4. Levels outside 1 to 300 give zeros.
    const Case cases[] = {
        {1, 2, 5, 11, 0},    {5, 2, 5, 11, 0.4f}, {11, 30, 7, 21, 0},
        {12, 6, 7, 21, 0.1f}, {21, 12, 0, 301, 0}, {22, 6, 0, 301, 1.0f / 280},
        {300, 6, 0, 301, 279.0f / 280}, {301, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SkillLvAtk got = skills.getSkillAtkByLv(a, c.lv);
        EXPECT_FLOAT_EQ(got.atk, c.atk) << c.lv;
        EXPECT_EQ(got.reward, c.reward) << c.lv;
        EXPECT_EQ(got.boostLv, c.boostLv) << c.lv;
        EXPECT_FLOAT_EQ(got.lvProgress, c.progress) << c.lv;
    }
    // The bonus belongs to a tier's first level alone: 11 pays 7, and 12 in the same tier pays
    // nothing.
    EXPECT_EQ(skills.getSkillLvUpBonus(11), 7);
    EXPECT_EQ(skills.getSkillLvUpBonus(12), 0);
    EXPECT_EQ(skills.getSkillLvUpBonus(301), 0);
}

TEST_F(SkillDataTest, PricesGrowByCostPowerPerLevelAndRoundToOneDecimal) {
    const AbilityInfo a = Ability(1001);
    // Starts at level 2 because level 1 carries the tier's BaseVal, which would make the first
    // ratio 1.21 / 2.2. The unrounded cost is compared, since rounding to one decimal hides the
    // factor.
    for (int32_t lv = 2; lv < 10; ++lv)
        EXPECT_NEAR(skills.UnroundedCost(a, lv + 1) / skills.UnroundedCost(a, lv), 1.1f, 1e-5f) << lv;
    // The price is 1.1 to the power of the level, times BaseVal on a tier's first level: 1.1 x 2 =
    // 2.2 here, and 1.1 to the 11th x 3 = 8.56 for level 11, rounded to 8.6.
    EXPECT_FLOAT_EQ(skills.getSkillCostByLv(a, 1), 2.2f) << "a tier's first level costs BaseVal times more";
    EXPECT_FLOAT_EQ(skills.getSkillCostByLv(a, 2), 1.2f);   // 1.21
    EXPECT_FLOAT_EQ(skills.getSkillCostByLv(a, 3), 1.3f);   // 1.331
    EXPECT_FLOAT_EQ(skills.getSkillCostByLv(a, 11), 8.6f);  // 2.853 x 3
    EXPECT_FLOAT_EQ(skills.getSkillCostByLv(a, 301), 0);
}

TEST_F(SkillDataTest, OffersSumTheirLevelsAndBuyingPaysAndLevelsUp) {
    const AbilityInfo a = Ability(1001);
    const std::pair<SKILL_LEVELUP_MODE, int32_t> modes[] = {
        {SKILL_LEVELUP_MODE::ONE, 1}, {SKILL_LEVELUP_MODE::TEN, 10}, {SKILL_LEVELUP_MODE::FIFTY, 50}, {SKILL_LEVELUP_MODE::MAX, 100}};
    for (const auto& [mode, levels] : modes) EXPECT_EQ(LevelsPerPurchase(mode), levels);

    // The hundred levels above from, summed one by one.
    const auto sum = [&](int32_t from) {
        // Prices are added in unit 0 and converted once at the end, and the offer has to come to
        // the same number and unit. sum(1) covers levels 2 to 101.
        float price = 0, gain = 0;
        for (int32_t lv = from + 1; lv <= from + 100; ++lv) {
            price += skills.getSkillCostByLv(a, lv);
            gain += skills.getSkillAtkByLv(a, lv).atk;
        }
        return std::pair(CostAndUnit::converCostAndUnit(price, 0), gain);
    };
    const SkillOffer offer = skills.GetOffer(a, 100);
    const auto [expected, gain] = sum(1);
    EXPECT_EQ(offer.levels, 100);
    EXPECT_FLOAT_EQ(offer.gain, gain);
    EXPECT_FLOAT_EQ(offer.price.num, expected.num);
    EXPECT_EQ(offer.price.index, expected.index);
    EXPECT_EQ(offer.bonus, 7) << "level 11 starts a tier";
    EXPECT_FALSE(offer.affordable);
    // Asking for an offer also updates the stored record, and with the price of one level even
    // when a hundred were asked for.
    const MySkillInfo stored = skills.getSkillInfo(1001);
    EXPECT_FLOAT_EQ(stored.nextLvUpCost, 1.2f) << "the next single level's price is kept";

    // The price in whole gold. One less must refuse the offer and exactly this much must allow it,
    // so no rounding may come between price and gold.
    const mpz_class cost = LargeNumberModel::GetFloatGoldValue(offer.price.num, offer.price.index);
    data.AddGold(mpz_class(cost - 1));
    EXPECT_FALSE(skills.GetOffer(a, 100).affordable);
    data.AddGold("1");
    ASSERT_TRUE(skills.GetOffer(a, 100).affordable);

    // Created after the gold was added, so it holds what the purchase itself sends: event 31 with
    // the amount taken, then 3001 twice.
    EventLog events;
    EXPECT_EQ(skills.BuyOffer(a, skills.GetOffer(a, 100)), 7);
    EXPECT_EQ(data.GetCharacterData().Gold, "0");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"31:-" + cost.get_str(), "3001:0", "3001:0"}));
    const MySkillInfo bought = skills.getSkillInfo(1001);
    EXPECT_EQ(bought.skillLv, 101);
    EXPECT_FLOAT_EQ(bought.curAtk, 2 + gain);
    // The next hundred levels are 102 to 201, so the price has to be worked out again from the
    // stored level.
    const SkillOffer after = skills.GetOffer(a, 100);
    EXPECT_EQ(after.price.num, sum(101).first.num) << "priced from the level bought up to";
    EXPECT_EQ(after.gain, sum(101).second);
    // The gold that decides follows the new price, not the one kept for the levels before.
    const mpz_class next = LargeNumberModel::GetFloatGoldValue(after.price.num, after.price.index);
    data.AddGold(mpz_class(next - 1));
    EXPECT_FALSE(skills.GetOffer(a, 100).affordable);
    data.AddGold("1");
    EXPECT_TRUE(skills.GetOffer(a, 100).affordable);
    EXPECT_EQ(run.Restart().GetSkillData().getSkillInfo(1001).skillLv, 101) << "written at once";
}

// The price that decides is the price that is paid: a level-1 price of 9.3 in unit 4 is 9.3 T, not
// the 9 T a whole number of its unit would make of it.
TEST_F(SkillDataTest, TheGoldThatJustPaysALevelOnePriceLeavesNothingBelowZero) {
    struct Case {
        int32_t baseCost;  // x 0.0022 (CostPower 1.1, tier BaseVal 2) gives the price
        float price;
        int32_t unit;
    };
    // For the first row 4227 x 0.0022 = 9.2994, which rounds to 9.3. The fractions matter in high
    // units, where a tenth is a huge amount of gold.
    const Case cases[] = {{4227, 9.3f, 4}, {3227, 7.1f, 10}, {5682, 12.5f, 0}};
    for (const Case& c : cases) {
        AbilityInfo a = Ability(1001);
        // An id of its own gives each case a skill without a record, so the offer is for level 1.
        a.Id = 5000 + c.unit;
        a.BaseCost = c.baseCost;
        a.CostUnit = c.unit;
        ASSERT_FLOAT_EQ(skills.getSkillCostByLv(a, 1), c.price) << c.unit;
        const mpz_class price = LargeNumberModel::GetFloatGoldValue(c.price, c.unit);
        // Subtracting what is already there leaves exactly one gold less than the price, whatever
        // the case before left behind.
        data.AddGold(mpz_class(price - 1 - data.GoldValue()));
        EXPECT_FALSE(skills.GetOffer(a, 1).affordable) << c.price << " in unit " << c.unit;
        EXPECT_FALSE(data.CanPay(c.price, c.unit)) << c.price << " in unit " << c.unit;
        data.AddGold("1");
        ASSERT_TRUE(skills.GetOffer(a, 1).affordable) << c.price << " in unit " << c.unit;
        skills.BuyOffer(a, skills.GetOffer(a, 1));
        EXPECT_EQ(data.GoldValue(), 0) << c.price << " in unit " << c.unit;
    }
}

TEST_F(SkillDataTest, NothingPastTheTopLevelIsForSaleOrCountsAsTheCheapestUpgrade) {
    const AbilityInfo a = Ability(1001);
    // Forty digits are far beyond a 64-bit integer, so a refusal below cannot be for lack of gold.
    data.AddGold(std::string(40, '9'));
    MySkillInfo info = skills.getSkillInfo(1001);
    info.skillLv = 295;
    skills.saveSkillInfo(1001, info);
    const SkillOffer last = skills.GetOffer(a, 10);
    EXPECT_EQ(last.levels, 5) << "only the levels up to 300 are sold";
    EXPECT_TRUE(last.affordable);
    skills.BuyOffer(a, last);
    EXPECT_EQ(skills.getSkillInfo(1001).skillLv, 300);
    const SkillOffer none = skills.GetOffer(a, 1);
    EXPECT_EQ(none.levels, 0);
    EXPECT_FALSE(none.affordable) << "however much gold there is";
    // With no skill to choose, a default record comes back, and its level 0 tells the caller so.
    EXPECT_EQ(skills.getTheMinCostSkillInfo().skillLv, 0) << "a skill at the top is passed over";

    Put(1002, 1, 1, 900, 1);
    MySkillInfo learning;
    // A positive learnTime marks a learning in progress, so this record must not compete with the
    // 900 of skill 1002.
    learning.learnTime = 5;
    skills.saveSkillInfo(1003, learning);
    EXPECT_FLOAT_EQ(skills.getTheMinCostSkillInfo().nextLvUpCost, 900) << "and so is one still being learnt";
}

TEST_F(SkillDataTest, TheAttackTotalAddsUnitsByTheirRulesAndTakesTheBoosts) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int32_t, float, int32_t>> records;  // id, curAtk, costUnit
        float atk;
        int32_t unit, actionLink;
    };
    // In the fourth row the total of 300000 in unit 1 becomes 300000 / 1000000 = 0.3 in unit 3
    // before 5 is added. The rows build on each other: records stay once they are put, so
    // actionLink can only move to a higher id, and a row that expects 1001 has to come before
    // those that add 1002 or 1003.
    const Case cases[] = {
        {"the total is normalised", {{1001, 1500, 0}}, 1.5f, 1, 1001},
        {"two units lower adds a thousandth", {{1001, 5, 3}, {1002, 700, 1}}, 5.7f, 3, 1002},
        {"three units lower is too small", {{1001, 5, 3}, {1002, 700, 0}}, 5, 3, 1002},
        {"a higher unit scales the total down", {{1001, 300000, 1}, {1003, 5, 3}}, 5.3f, 3, 1003},
        {"a skill being learnt in a higher unit leaves the total whole", {{1001, 22.3f, 2}, {1003, 0, 3}}, 22.3f, 2, 1003},
    };
    for (const Case& c : cases) {
        for (const auto& [id, atk, unit] : c.records) Put(id, atk, unit);
        const MySkillAtk total = skills.getAllSkillAtk();
        EXPECT_FLOAT_EQ(total.atk, c.atk) << c.what;
        EXPECT_EQ(total.unit, c.unit) << c.what;
        EXPECT_EQ(total.actionLink, c.actionLink) << c.what;
        // Zeroed, not removed: the highest id with a record names the action list.
        for (const auto& [id, atk, unit] : c.records) Put(id, 0, 0);
    }
    Put(1001, 2, 0);
    data.atkMultiple = 6;
    EXPECT_FLOAT_EQ(skills.getAllSkillAtk().atk, 12);
}

// Units are compared first and numbers only within the same unit: 500 in unit 2 loses to 900 in
// unit 1, though 500 is the smaller number.
TEST_F(SkillDataTest, TheCheapestUpgradePrefersALowerUnitOverALowerPrice) {
    Put(1001, 1, 0, 500, 2);
    Put(1002, 1, 0, 900, 1);
    Put(1003, 1, 0, 100, 1);
    EXPECT_FLOAT_EQ(skills.getTheMinCostSkillInfo().nextLvUpCost, 100);
    Put(1003, 1, 0, 950, 1);
    EXPECT_FLOAT_EQ(skills.getTheMinCostSkillInfo().nextLvUpCost, 900);
}

TEST_F(SkillDataTest, LearningCountsDownVideosShortenItAndTheUnlockBuysLevelOne) {
    const AbilityInfo b = Ability(1002);
    data.AddGold("20000");
    // Returns 0 because the bonus comes with level 1, which is bought only by Unlock once the time
    // is up.
    EXPECT_EQ(skills.StartLearning(b), 0);
    MySkillInfo learning = skills.getSkillInfo(1002);
    EXPECT_EQ(learning.learnTime, run.engine().clock().SecondsNow());
    EXPECT_EQ(learning.costUnit, 1);
    EXPECT_EQ(data.GetCharacterData().Gold, "20000") << "no gold is taken while learning";
    EXPECT_EQ(skills.LearnTimeLeft(b), 600);

    // One video takes 300 s off by moving the stored start back, so 600 s become 300 without any
    // change to the clock.
    skills.AccelerateLearning(b);
    EXPECT_EQ(skills.LearnTimeLeft(b), 300);
    run.RunSeconds(299);
    // After 299 of the 300 s one is left, so the learning must not finish yet.
    EXPECT_FALSE(skills.FinishLearningIfDue(b));
    EXPECT_EQ(skills.Unlock(b), 0) << "not finished: nothing happens";
    run.RunSeconds(1);
    EXPECT_TRUE(skills.FinishLearningIfDue(b));
    // -1 means learnt but not yet unlocked; Unlock then sets it to 0 with level 1.
    EXPECT_EQ(skills.getSkillInfo(1002).learnTime, -1);

    EXPECT_EQ(skills.Unlock(b), 5);
    const MySkillInfo learnt = skills.getSkillInfo(1002);
    EXPECT_EQ(learnt.skillLv, 1);
    EXPECT_EQ(learnt.learnTime, 0);
    EXPECT_FLOAT_EQ(learnt.curAtk, 4);
    // The price is 5 x 1.1 x 2 = 11 in unit 1, which is 11000 gold out of 20000.
    EXPECT_EQ(data.GetCharacterData().Gold, "9000") << "level 1 of 1002 costs 11 K";

    const AbilityInfo c = Ability(1003);
    EXPECT_EQ(skills.StartLearning(c), 5) << "no learning time: bought at once";
    EXPECT_EQ(skills.getSkillInfo(1003).skillLv, 1);
}

// Videos take 300 s each off 1002's 600 s. A learning started on an early clock has a start second
// that the videos push to 0 or below, where 0 and -1 mean something else; such a learning finishes.
TEST(SkillLearningClockTest, VideosFinishALearningWhoseTimeIsUpOnAnyClock) {
    eng::log::SetQuiet(true);
    struct Case {
        double now;
        int videos;
        int64_t left;  // seconds still to learn after the videos, 0: finished by them
    };
    // The time left is 600 s less 300 per video, as long as the moved start stays above 0. At 301
    // one video gives 1 and the learning goes on; at 300 it gives 0, and the learning ends at once
    // although 300 s would remain.
    const Case cases[] = {
        {1'700'000'000, 1, 300}, {1'700'000'000, 2, 0}, {1'700'000'000, 3, 0},
        {500, 1, 300},           {500, 2, 0},  // the start falls to -100
        {301, 1, 300},           // to 1
        {300, 1, 0},             // to 0, which would read as "not learning"
        {299, 1, 0},             // to -1, which would read as "learnt" and not be finished
    };
    for (const Case& c : cases) {
        PlayerData run(c.now);
        DataMgr& data = run.Start();
        SkillData& skills = data.GetSkillData();
        const AbilityInfo b = ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(1002, "Ability"));
        data.AddGold("20000");
        skills.StartLearning(b);
        // The third video of one case meets a learning that is already finished and has to leave
        // it at -1.
        for (int i = 0; i < c.videos; ++i) skills.AccelerateLearning(b);
        const std::string what = std::to_string(c.now) + " s, " + std::to_string(c.videos) + " videos";
        // While time is left the start must still be positive, as that is what marks the learning
        // as running. Cases without time left skip this, since the videos have already set -1.
        if (c.left > 0) {
            EXPECT_GT(skills.getSkillInfo(1002).learnTime, 0) << what;
            EXPECT_EQ(skills.LearnTimeLeft(b), c.left) << what;
            run.RunSeconds(static_cast<double>(c.left));
            EXPECT_TRUE(skills.FinishLearningIfDue(b)) << what;
        }
        EXPECT_EQ(skills.getSkillInfo(1002).learnTime, -1) << what;
        // However the learning ended, Unlock has to work the same way: the bonus of 5 and level 1,
        // paid from the 20000 gold.
        EXPECT_EQ(skills.Unlock(b), 5) << what;
        EXPECT_EQ(skills.getSkillInfo(1002).skillLv, 1) << what;
    }
}

}  // namespace
}  // namespace FrameWork
