// A wall spawned onto the line of a booted battle: hit points in units, damage converted between
// units, the crack clip following the share of hit points lost, the kill and what comes after it.

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichLabel.h"
#include "engine/world/Animator.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyView.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/config/MonsterResInfo.h"
#include "game/data/LargeNumberModel.h"
#include "game/skill/FxMgr.h"
#include "tests/game/combat/CombatBed.h"

namespace {

class EnemyTest : public ::testing::Test {
protected:
    // A wall of Health (thousandths) in unit hpUnit, 10 units right of the hero; the model is drawn
    // until it is the one asked for.
    Enemy& Spawn(int32_t health, int32_t hpUnit, int32_t wallId) {
        MonsterInfo info;
        info.Health = health;
        info.HpUnit = hpUnit;
        for (int attempt = 0; attempt < 100; ++attempt) {
            bed.combat().SpawnEnemy(info, {10, 0, 0}, true, 1);
            auto* enemy = dynamic_cast<Enemy*>(bed.combat().allActiveFighter().back());
            if (enemy->enemyData->resInfo.ID == wallId) return *enemy;
            bed.combat().Remove(enemy);
        }
        throw std::runtime_error("the wall was never drawn");
    }

    CombatBed bed;
};

TEST_F(EnemyTest, DamageIsConvertedIntoTheWallsUnit) {
    struct Case {
        float damage;
        int32_t unit;
        float lost;  // in the wall's unit 1
    };
    const Case cases[] = {{300, 0, 0.3f}, {2, 2, 2000.0f}, {0.5f, 1, 0.5f}};
    for (const Case& c : cases) {
        Enemy& wall = Spawn(25'000'000, 1, 1001);  // 25,000 in thousands
        ASSERT_FLOAT_EQ(wall.GetHpMax(), 25'000.0f);
        wall.ApplyDamage(c.damage, c.unit);
        EXPECT_NEAR(wall.GetHpMax() - wall.CurrentHitPoint(), c.lost, 0.01f) << c.damage << " in unit " << c.unit;
        EXPECT_FALSE(wall.CheckIsDead());
    }
}

// The number a hit shows: the same amount again is written anew once the notation changes.
TEST_F(EnemyTest, ARepeatedHitsNumberFollowsTheNotation) {
    Enemy& wall = Spawn(25'000'000, 1, 1001);
    const auto newest = [] {
        // Normal numbers go under everything else on the overlay.
        return FxMgr::Instance().TryCreateHudLayer()->transform().GetChild(0)->gameObject().GetComponent<eng::RichLabel>()->text();
    };
    const LargeNumberModel::Notation was = LargeNumberModel::GetNotation();
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters);
    wall.ApplyDamage(5, 2);
    EXPECT_EQ(newest(), FxMgr::GetNormalText("5" + GlobalData::GetUnitAbbreviation(2)));
    LargeNumberModel::SetNotation(LargeNumberModel::Notation::Scientific);
    wall.ApplyDamage(5, 2);
    EXPECT_EQ(newest(), FxMgr::GetNormalText("5.00e6"));
    LargeNumberModel::SetNotation(was);
}

TEST_F(EnemyTest, TheHurtClipTracksTheHitPointsLost) {
    Enemy& plain = Spawn(4000, 0, 1001);  // cracks on its break effect
    plain.ApplyDamage(3, 0);
    EnemyView& view = *plain.view();
    ASSERT_NE(view.animator(), nullptr);
    EXPECT_FLOAT_EQ(view.percent(), 0.75f) << "a quarter of the hit points left";
    EXPECT_NEAR(view.animator()->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-3f);
    EXPECT_EQ(plain.fsm->curState->Index, FSMStateID::FSMStateHurt);

    // A wall that breaks by itself shows its cracks in the part of the clip before its breaking.
    Enemy& self = Spawn(4000, 0, 1002);
    self.ApplyDamage(3, 0);
    eng::Animator& animator = *self.view()->animator();
    const float length = animator.GetCurrentAnimatorStateInfo().length;
    const float cracks = length - static_cast<float>(self.enemyData->resInfo.DeadTime) * Enemy::kDeadFrame;
    ASSERT_GT(cracks, 0.0f);
    EXPECT_NEAR(self.view()->percent(), cracks * 0.75f / length, 1e-4f);
    EXPECT_GT(self.view()->percent(), 0.0f) << "the cracks show while it stands";
}

TEST_F(EnemyTest, TheKillingHitPaysOnceAndShowsTheDeath) {
    Enemy& wall = Spawn(2500, 1, 1001);
    const mpz_class before = bed.data().GoldValue();
    const size_t onLine = bed.combat().allActiveFighter().size();
    wall.ApplyDamage(2.5f, 1);  // exactly the hit points left
    EXPECT_TRUE(wall.CheckIsDead());
    EXPECT_EQ(bed.data().GoldValue() - before, 2500);
    EXPECT_EQ(bed.combat().allActiveFighter().size(), onLine - 1);
    EXPECT_EQ(wall.fsm->curState->Index, FSMStateID::FSMStateDead);
    EXPECT_FALSE(wall.view()->model()->activeSelf());
    ASSERT_NE(wall.view()->fxDie(), nullptr);
    EXPECT_TRUE(wall.view()->fxDie()->activeSelf());
    auto* dying = wall.view()->fxDie()->GetComponent<eng::Animator>();
    EXPECT_TRUE(dying->GetCurrentAnimatorStateInfo().IsName("Dead")) << "a reused death effect plays again";

    wall.ApplyDamage(5, 1);  // a late hit on the dying wall
    EXPECT_EQ(bed.data().GoldValue() - before, 2500);
    EXPECT_EQ(wall.fsm->curState->Index, FSMStateID::FSMStateDead);
}

TEST_F(EnemyTest, FightersSortLeftToRightAndDrawFreshIdentities) {
    Enemy& a = Spawn(1000, 0, 1001);
    Enemy& b = Spawn(1000, 0, 1001);
    EXPECT_GT(b.GUID, a.GUID);
    a.curPos.x = 3;
    b.curPos.x = -2;
    bed.hero().curPos.x = 0;
    bed.combat().UpdateSortActiveFighter();
    EXPECT_EQ(a.SortedIndex, 2);
    EXPECT_EQ(b.SortedIndex, 0);
    EXPECT_EQ(bed.hero().SortedIndex, 1);
    EXPECT_EQ(a.CompareTo(a), 0);
}

}  // namespace

namespace {

TEST(FighterLineTest, SortingKeepsFightersLevelWithEachOtherInTheOrderTheyStood) {
    struct Case {
        std::vector<float> xs;
        std::vector<size_t> order;  // the original places, left to right
    };
    for (const Case& c : {Case{{2, 1, 2, 0, 1}, {3, 1, 4, 0, 2}}, Case{{0, 1, 2}, {0, 1, 2}}, Case{{5, 4, 3, 2}, {3, 2, 1, 0}},
                          Case{{1, 1, 1}, {0, 1, 2}}, Case{{7}, {0}}}) {
        std::vector<Fighter> standing(c.xs.size());
        std::vector<Fighter*> line;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            standing[i].curPos.x = c.xs[i];
            line.push_back(&standing[i]);
        }
        Fighter::SortActiveFighter(line);
        for (size_t k = 0; k < c.order.size(); ++k) {
            EXPECT_EQ(line[k], &standing[c.order[k]]) << "place " << k << " of case " << c.xs.size() << " starting at " << c.xs[0];
            EXPECT_EQ(line[k]->SortedIndex, static_cast<int32_t>(k));
        }
    }
}

}  // namespace
