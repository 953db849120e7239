// A running battle on the shipped content, drawn headless a moment after a quick run of blows: the wall's
// tilted bar with its red fill and hit-point text above it, and the damage numbers floating up
// from it, must be on the picture. BRINDLEWICK_COMBAT_SHOTS names a folder to keep the picture in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "game/combat/Enemy.h"
#include "game/skill/FxMgr.h"
#include "game/skill/HealthBar.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/game/combat/CombatBed.h"

namespace {

TEST(BattleFeedbackScreenshotTest, TheWallShowsItsBarWithHitPointsAndNumbersRiseFromIt) {
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    // A sturdier stage than a new player's first, so the wall stands through several blows.
    bed.StartBattleAt(9);

    Enemy* wall = nullptr;
    int blows = 0;
    float lastHp = 0;
    for (int frame = 0; frame < 30 * 60 && blows < 4; ++frame) {
        // Taps speed the hero up, so several numbers are in the air at once.
        if (frame % 4 == 0)
            bed.Tap();
        else
            bed.Frame();
        wall = bed.WallOnLine();
        if (!wall) continue;
        const float hp = wall->CurrentHitPoint();
        if (hp < lastHp) ++blows;
        lastHp = hp;
    }
    ASSERT_EQ(blows, 4) << "four blows on one wall within a minute";
    ASSERT_NE(wall, nullptr);
    // A moment on: the last number has risen a little, the earlier ones further.
    bed.RunFor(0.2);

    Skill::HealthBar* bar = nullptr;
    for (const auto& listed : FxMgr::Instance().enemyHealthBars())
        if (listed && listed->activeInHierarchy()) bar = listed->GetComponent<Skill::HealthBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject().Find("Hp")->GetComponent<eng::Label>()->text.empty());

    SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_COMBAT_SHOTS", "feedback");
    ASSERT_NE(shot, nullptr);
    // The bar's place in picture pixels: reference pixels scaled to the picture, y flipped.
    const float scale = static_cast<float>(shot->w) / 1080.0f;
    const eng::Vec3 at = eng::UiLayout::WorldPosition(bar->transform());
    const SDL_Rect barArea{static_cast<int>((at.x - 170) * scale), static_cast<int>((1920 - at.y - 60) * scale),
                           static_cast<int>(340 * scale), static_cast<int>(120 * scale)};
    EXPECT_GT(CountNear(shot, 0xFF, 0xF4, 0xD6, 14, barArea), static_cast<int>(200 * scale * scale)) << "the bar's cream frame";
    EXPECT_GT(CountNear(shot, 0xE5, 0x48, 0x3B, 14, barArea), static_cast<int>(1500 * scale * scale)) << "its red fill";
    EXPECT_GT(CountNear(shot, 0xFF, 0xFF, 0xFF, 8, barArea), static_cast<int>(40 * scale * scale)) << "its white hit points";
    // The numbers float above the wall, below the bar's height.
    const eng::Vec2 wallTop = eng::Camera::main(bed.engine().world())->WorldToScreenPoint(wall->curPos + eng::Vec3{0, 1, 0});
    const SDL_Rect numbers{static_cast<int>((wallTop.x - 300) * scale), static_cast<int>((1920 - wallTop.y - 400) * scale),
                           static_cast<int>(600 * scale), static_cast<int>(500 * scale)};
    EXPECT_GT(CountNear(shot, 0xFF, 0xFF, 0xFF, 8, numbers), static_cast<int>(300 * scale * scale)) << "white digits";
    SDL_FreeSurface(shot);
}

}  // namespace
