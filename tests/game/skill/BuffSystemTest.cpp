// The buff system on fake holders: the damage, heal and burn numbers, ticks and run-down at a
// steady 1/30 s, and what reapplying a kept buff does.

#include "game/skill/BuffSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tests/game/config/LoadedConfig.h"
#include "tests/game/skill/FakeFighter.h"

namespace Skill {
namespace {

BuffInfo Row(int32_t id, const std::string& type, int32_t perTenThousand, int32_t source = 1,
             const std::string& attribute = "Atk", int32_t duration = 0, int32_t rate = 0) {
    BuffInfo row;
    row.Id = id;
    row.Name = "test";
    row.EffectType = type;
    row.EffectValPer = perTenThousand;
    row.AttSource = source;
    row.AttSourceID = attribute;
    row.Duration = duration;
    row.Rate = rate;
    return row;
}

class BuffSystemTest : public ::testing::Test {
protected:
    BuffSystemTest() : engine(eng::Engine::Options{}) { eng::log::SetQuiet(true); }
    ~BuffSystemTest() override { BuffSystem::Instance().Dispose(); }

    void Apply(const BuffInfo& row) {
        BuffEntity buff(row);
        buff.GetCaster(&caster);
        BuffSystem::Instance().AddTo(target, std::move(buff));
    }
    // Updates at a steady 1/30 s until the holder has lost hit points; the update's number, or 0.
    int UpdatesUntilHit(int limit) {
        const float before = target.hp;
        for (int n = 1; n <= limit; ++n) {
            BuffSystem::Instance().UpdateBuff(target, 1.0f / 30);
            if (target.hp != before) return n;
        }
        return 0;
    }

    eng::log::Capture capture;
    eng::Engine engine;
    FakeFighter caster, target;
};

TEST_F(BuffSystemTest, DamageIsAShareOfTheSourcesAttackRoundedHalfToEvenLessDefenceNeverBelowZero) {
    struct Case {
        int32_t perTenThousand, attack, defence;
        float dealt;
    };
    for (const Case& c : {Case{15000, 200, 50, 250}, Case{15000, 200, 400, 0}, Case{5000, 5, 0, 2}, Case{5000, 7, 0, 4}}) {
        target = {};
        target.hp = 1000;
        target.defence = c.defence;
        caster.attack = c.attack;
        Apply(Row(10010, "Damage", c.perTenThousand));
        EXPECT_EQ(target.hp, 1000 - c.dealt) << c.perTenThousand << " of " << c.attack << " against " << c.defence;
        EXPECT_TRUE(target.buffs.empty()) << "a hit is never kept";
    }
}

TEST_F(BuffSystemTest, AnUnknownSourceLogsAndDealsNothing) {
    caster.attack = 500;
    Apply(Row(10010, "Damage", 10000, 3));
    EXPECT_EQ(target.hp, 100);
    EXPECT_TRUE(capture.Contains("未取得任何属性"));
}

TEST_F(BuffSystemTest, AHealOfTheHoldersMaximumHealsOnceAndIsNotKept) {
    target.maxHp = 1000;
    target.hp = 100;
    Apply(Row(20010, "HpNow", 2000, 2, "HPMaxBattle"));
    EXPECT_EQ(target.hp, 300);
    EXPECT_TRUE(target.buffs.empty());
    EXPECT_TRUE(capture.Contains(" test 治疗 -200 伤害"));
}

TEST_F(BuffSystemTest, AcidBurnTicksOnThe31st61stAnd91stUpdateAndIsGoneAtThe92nd) {
    caster.attack = 10;
    target.hp = 1000;
    Apply(Row(20040, "Dot", 10000, 1, "Atk", 3000, 1000));
    ASSERT_EQ(target.buffs.size(), 1u);
    std::vector<int> ticks;
    for (int n = 1; n <= 92; ++n) {
        const float before = target.hp;
        BuffSystem::Instance().UpdateBuff(target, 1.0f / 30);
        if (target.hp != before) ticks.push_back(n);
        if (n == 91) {
            EXPECT_EQ(target.buffs.size(), 1u) << "kept through the update its time runs out in";
        }
    }
    EXPECT_EQ(ticks, (std::vector<int>{31, 61, 91}));
    EXPECT_EQ(target.hp, 970);
    EXPECT_TRUE(target.buffs.empty());

    // The same row under an id without a tick handler is kept and deals nothing.
    Apply(Row(20041, "Dot", 10000, 1, "Atk", 3000, 1000));
    EXPECT_EQ(UpdatesUntilHit(92), 0);
}

TEST_F(BuffSystemTest, ReapplyingAKeptBuffRestoresItsDurationAndKeepsItsTick) {
    caster.attack = 10;
    target.hp = 1000;
    const BuffInfo burn = Row(20040, "Dot", 10000, 1, "Atk", 3000, 1000);
    Apply(burn);
    for (int n = 0; n < 20; ++n) BuffSystem::Instance().UpdateBuff(target, 1.0f / 30);
    Apply(burn);
    ASSERT_EQ(target.buffs.size(), 1u);
    EXPECT_EQ(target.buffs[0].Heap, 2);
    EXPECT_FLOAT_EQ(target.buffs[0].RestTime, 3);
    EXPECT_EQ(UpdatesUntilHit(30), 11) << "the tick timer ran on from the first application";
    EXPECT_EQ(target.hp, 990) << "nothing stacks in the numbers";
}

TEST_F(BuffSystemTest, EachStartOrRenewalLogsItsOwnRowsDurationAndRate) {
    struct Case {
        int32_t id, duration, rate;
        const char* line;
    };
    // More rows than the logged lines kept, coming back to the first ones, and a renewal (which
    // keeps its first row).
    const Case cases[] = {
        {30001, 3000, 1000, "持续时间 3s  触发间隔1s"},      {30002, 1000, 300, "持续时间 1s  触发间隔0.3s"},
        {30003, 3000, 300, "持续时间 3s  触发间隔0.3s"},     {30004, 1000, 1000, "持续时间 1s  触发间隔1s"},
        {30005, 12345, 0, "持续时间 12.345s  触发间隔0s"},   {30006, 1, 7000, "持续时间 0.001s  触发间隔7s"},
        {30001, 3000, 1000, "持续时间 3s  触发间隔1s"},      {30007, 1000, 300, "持续时间 1s  触发间隔0.3s"},
        {30008, 2500, 500, "持续时间 2.5s  触发间隔0.5s"}, {30003, 9000, 9000, "持续时间 3s  触发间隔0.3s"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        Apply(Row(c.id, "Guard", 0, 1, "Atk", c.duration, c.rate));
        EXPECT_EQ(capture.Count("持续时间"), 1u) << c.id;
        EXPECT_TRUE(capture.Contains(c.line)) << c.line << " but the log has " << capture.text();
    }
}

// A buff shares its row with the table: after the tables load again a kept buff still reads the row
// it was made from, and one made after the load reads the new row.
TEST(BuffRow, AKeptBuffReadsItsOwnRowAcrossAReloadAndANewOneTheNewRow) {
    eng::log::SetQuiet(true);
    const std::string header = "Id,Name,EffectType,EffectValPer,Duration\n";
    FrameWork::LoadedConfig config({{"Buff", header + "20040,Burn,Dot,500,3000\n"}});
    ASSERT_TRUE(config.Finish());
    const BuffEntity kept(20040);
    ASSERT_TRUE(config.Reload({{"Buff", header + "20040,Scorch,Damage,900,1000\n"}}));
    EXPECT_EQ(kept.ConfigInfo->Name, "Burn");
    EXPECT_EQ(kept.ConfigInfo->EffectValPer, 500);
    const BuffEntity fresh(20040);
    EXPECT_EQ(fresh.ConfigInfo->Name, "Scorch");
    EXPECT_EQ(fresh.ConfigInfo->EffectType, "Damage");
    EXPECT_EQ(fresh.ConfigInfo->Duration, 1000);
}

}  // namespace
}  // namespace Skill
