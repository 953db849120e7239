// The battle from start-up to the end of the chapter's waves, watched frame by frame: where each
// wall appears, what each kill pays, the saved stage, the end-of-waves log and the despawn timing.

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyView.h"
#include "game/combat/UnlimitedScrollSceneManager.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "tests/game/combat/CombatBed.h"

namespace {

// Used only as the tolerance for the despawn time.
constexpr double kFrame = 1.0 / 30;

// Copies a wall's values in the frame it is first seen, since the enemy object can later carry
// another GUID. The pointer is kept to look the object up again, and a time of -1 means the event
// has not happened yet.
struct Wall {
    Enemy* enemy = nullptr;
    int32_t guid = 0;
    int32_t level = 0;
    float x = 0, heroX = 0;
    bool faceLeft = false;
    float hpMax = 0;
    int32_t unit = 0;
    float deadTime = 0;
    double killedAt = -1, despawnedAt = -1;
    mpz_class paid;
};

TEST(BattleFlowTest, WavesSpawnAheadOneAtATimeAndEachKillPaysTheWallsHitPoints) {
    // Must exist before the bed, because the log lines checked below are written while the bed
    // starts up.
    eng::log::Capture capture;
    CombatBed bed;
    CombatMgr& combat = bed.combat();
    ASSERT_NE(combat.player(), nullptr) << "the hero is on the line before the battle starts";
    EXPECT_TRUE(capture.Contains("[I] 512 OnExit"));
    EXPECT_TRUE(capture.Contains("[I] MainMenu RefreshPlayerAtk:"));
    EXPECT_EQ(combat.allActiveFighter().size(), 1u);
    // Idle: nothing spawns until the battle is started.
    bed.RunFor(1);
    EXPECT_EQ(combat.allActiveFighter().size(), 1u);

    combat.StartCombat();
    std::vector<Wall> walls;
    std::vector<double> endOfWaves;
    size_t maxOnLine = 0;
    const double until = bed.now() + 120;
    bool bannerSeen = false;
    constexpr size_t kWalls = 5;
    // Ends once the fifth wall has despawned, or after 120 seconds of bed time so that a stalled
    // battle fails instead of hanging. The size test comes first, which keeps back() from being
    // called on an empty vector.
    while (bed.now() < until && (walls.size() < kWalls || walls.back().despawnedAt < 0)) {
        // Gold is read before the frame, so the difference afterwards is what this one frame paid.
        const mpz_class goldBefore = bed.data().GoldValue();
        // Emptied each frame, so a match below belongs to this frame and gives its time.
        capture.Clear();
        bed.Frame();
        // Latched, because the banner may be gone again by the time the loop ends.
        bannerSeen |= combat.chapterBanner().root() != nullptr;
        if (capture.Contains("[W] 关卡结束。")) endOfWaves.push_back(bed.now());
        const auto& line = combat.allActiveFighter();
        maxOnLine = std::max(maxOnLine, line.size());
        for (Fighter* f : line) {
            auto* enemy = dynamic_cast<Enemy*>(f);
            // Skips the hero, whose cast gives null, and walls already recorded. Walls are told
            // apart by GUID, not by pointer, as one object may serve for several walls.
            if (!enemy || walls.size() == kWalls || std::ranges::any_of(walls, [&](const Wall& w) { return w.guid == enemy->GUID; })) continue;
            walls.push_back({enemy, enemy->GUID, bed.data().getCurStageLevel(), enemy->curPos.x, bed.hero().curPos.x,
                             enemy->faceLeft, enemy->GetHpMax(), enemy->GetUnit(), enemy->GetDeadTime(), -1, -1, {}});
        }
        for (Wall& w : walls) {
            // Both pointer and GUID must match: the same object back on the line under a new GUID
            // is another wall, and the old one counts as gone.
            const bool onLine = std::ranges::find(line, static_cast<Fighter*>(w.enemy)) != line.end() && w.enemy->GUID == w.guid;
            if (w.killedAt < 0 && !onLine) {
                w.killedAt = bed.now();
                w.paid = bed.data().GoldValue() - goldBefore;
            }
            // A changed GUID on the kept object is taken as the sign that this wall was despawned.
            if (w.killedAt >= 0 && w.despawnedAt < 0 && w.enemy->GUID != w.guid) w.despawnedAt = bed.now();
        }
    }

    // The fixture's only chapter is the road's end: after its three stages the last wall stands again.
    ASSERT_EQ(walls.size(), kWalls) << "levels 1 to 3 of the chapter, then the last one again";
    EXPECT_EQ(maxOnLine, 2u) << "the hero and one wall at a time";
    // Waves four and five repeat level 3, and so repeat its pay of 5 as well.
    const int32_t expectedLevel[] = {1, 2, 3, 3, 3};
    const mpz_class expectedPay[] = {3, 20, 5, 5, 5};
    for (size_t i = 0; i < walls.size(); ++i) {
        const Wall& w = walls[i];
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        EXPECT_EQ(w.level, expectedLevel[i]) << "the saved stage is the wave's level";
        EXPECT_FLOAT_EQ(w.x - w.heroX, 10.0f) << "10 units ahead of the hero";
        EXPECT_TRUE(w.faceLeft);
        ASSERT_GE(w.killedAt, 0);
        EXPECT_EQ(w.paid, expectedPay[i]) << "gold = the wall's maximum hit points in its unit";
        ASSERT_GE(w.despawnedAt, 0);
        // The death lasts twice deadTime. With a deadTime of 0.5 the despawn must come 1.0 to
        // about 1.067 seconds after the kill, the upper end being two frames later.
        const double death = 2 * w.deadTime;
        EXPECT_GT(w.despawnedAt - w.killedAt, death - 1e-6);
        EXPECT_LE(w.despawnedAt - w.killedAt, death + 2 * kFrame + 1e-6) << "despawned in the frame after its death ends";
    }
    EXPECT_EQ(bed.data().getCurStageLevel(), 3);
    EXPECT_TRUE(combat.deadEnemies().empty());

    // Once for every wall that comes again (the sixth may have come by the fifth's end), not every check.
    EXPECT_GE(endOfWaves.size(), 2u);
    EXPECT_LE(endOfWaves.size(), 3u);
    EXPECT_TRUE(bannerSeen) << "the banner says the road ends here";

    // Both calls must be refused while the battle runs. The capture is not cleared between them,
    // so the second comparison holds both lines.
    capture.Clear();
    combat.StartCombat();
    EXPECT_EQ(capture.text(), "[E] CombatMgr.IsInBattle:True\n");
    combat.Init();
    EXPECT_EQ(capture.text(), "[E] CombatMgr.IsInBattle:True\n[I] CombatMgr.Init failed IsInited = True\n");
}

TEST(BattleFlowTest, TheLevelFlowBindsTheSceneAndTheHeroIsFollowedOverEndlessGround) {
    CombatBed bed;
    BattleField& field = *bed.combat().battleField();
    ASSERT_NE(field.cvCamera(), nullptr);
    EXPECT_EQ(field.cvCamera()->gameObject().tag(), "MainCamera");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(field.level(i), nullptr);
        EXPECT_FALSE(field.level(i)->gameObject().activeSelf());
    }
    // The argument counts from one while level() counts from zero: 2 shows level(1), and 0 hides
    // all three.
    field.setScreenLevel(2);
    EXPECT_FALSE(field.level(0)->gameObject().activeSelf());
    EXPECT_TRUE(field.level(1)->gameObject().activeSelf());
    EXPECT_FALSE(field.level(2)->gameObject().activeSelf());
    field.setScreenLevel(0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(field.level(i)->gameObject().activeSelf());

    eng::World& world = bed.engine().world();
    EXPECT_FALSE(world.Find("Environ")->activeSelf()) << "the template is hidden; its copies are the ground";
    const auto& scroll = UnlimitedScrollSceneManager::Instance();
    EXPECT_FLOAT_EQ(scroll.SizeX(), 12.0f);
    ASSERT_EQ(scroll.SceneNodes().size(), 3u);
    EXPECT_EQ(scroll.MainCharacter(), bed.hero().SelfThis());

    // The hero walks right to the walls; the camera follows and tiles move ahead of him.
    bed.combat().StartCombat();
    bed.RunFor(20);
    const float heroX = bed.hero().curPos.x;
    EXPECT_GT(heroX, 18.0f);
    // The camera aims 1.2 units ahead of the hero, give or take 1: with him at 20 it may stand
    // from 20.2 to 22.2.
    EXPECT_NEAR(field.cvCamera()->transform().position().x, heroX + 1.2f, 1.0f);
    // Starts far below any tile position, so the first tile replaces it.
    float rightmost = -1e9f;
    for (const auto& node : scroll.SceneNodes()) rightmost = std::max(rightmost, node.GridPostion.x);
    EXPECT_GT(rightmost, heroX) << "ground ahead of the hero";
}

}  // namespace
