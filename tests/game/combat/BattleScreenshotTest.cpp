// A running battle on the shipped content, drawn headless at the moment a blow lands on a wall
// that already shows cracks: the hero's white gi, the stone and its cracks, and grass on the
// ground, and the burst of the impact must all be on the picture. BRINDLEWICK_COMBAT_SHOTS names a
// folder to keep the picture in.

#include <gtest/gtest.h>

#include "game/combat/Enemy.h"
#include "game/combat/fsm/FSMStateID.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/game/combat/CombatBed.h"

namespace {

TEST(BattleScreenshotTest, TheHeroStrikesACrackedWallOnTheScrollingGround) {
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    // A sturdier stage than a new player's first, so the wall takes several blows.
    bed.StartBattleAt(2);

    float lastHp = 0;
    bool struck = false;
    for (int frame = 0; frame < 30 * 60 && !struck; ++frame) {
        bed.Frame();
        Enemy* wall = bed.WallOnLine();
        if (!wall) continue;
        const float hp = wall->CurrentHitPoint();
        struck = hp < lastHp && hp < 0.7f * wall->GetHpMax() && bed.hero().fsm->curState->Index == FSMStateID::FSMStateBattle;
        lastHp = hp;
    }
    ASSERT_TRUE(struck) << "no blow on a cracked wall within a minute";
    // Two frames into the hit pause: the blow is held at full extension and the impact has burst.
    bed.Frame();
    bed.Frame();

    SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_COMBAT_SHOTS", "battle");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(CountNear(shot, 0xF4, 0xF4, 0xF4, 12), 500) << "the hero's gi";
    EXPECT_GT(CountNear(shot, 0x9A, 0xA3, 0xAD, 12), 2000) << "the stone wall";
    EXPECT_GT(CountNear(shot, 0x5E, 0x66, 0x70, 12), 50) << "its cracks";
    EXPECT_GT(CountNear(shot, 0x7C, 0xC0, 0x4B, 12), 2000) << "grass on the ground";
    EXPECT_GT(CountNear(shot, 0xFF, 0xF0, 0xB0, 24), 200) << "the burst of the impact";
    SDL_FreeSurface(shot);
}

}  // namespace
