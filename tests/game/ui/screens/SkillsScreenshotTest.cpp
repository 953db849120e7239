// The skills screen and the diamond page drawn headless in every state a cell has, on the shipped
// art. BRINDLEWICK_SKILLS_SHOTS names a folder to keep the pictures in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/config/ConfigMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/game/ui/screens/SkillsBed.h"

namespace FrameWork {
namespace {

class SkillsScreenshotTest : public ::testing::Test {
protected:
    // The picture of this frame, kept when asked for; the caller frees it.
    SDL_Surface* Shot(const std::string& name) { return DrawPicture(bed.engine(), "BRINDLEWICK_SKILLS_SHOTS", name); }
    static AbilityInfo Ability(int32_t id) {
        return ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(id, "Ability"));
    }

    SkillsBed bed{"50"};
};

TEST_F(SkillsScreenshotTest, EveryCellStateAndTheDiamondPageAreDrawnInTheGamesColours) {
    UIMgr::Instance().Open(EUIPageID::UISkills);
    bed.RunFor(1);
    SDL_Surface* learnable = Shot("skills-learnt-and-learnable");
    ASSERT_NE(learnable, nullptr);
    EXPECT_GT(CountNear(learnable, 0xFF, 0xF4, 0xD6, 10), 100000) << "the cream panel";
    EXPECT_GT(CountNear(learnable, 0x4C, 0xAF, 0x50, 10), 5000) << "green buttons: upgrade and learn are affordable";
    SDL_FreeSurface(learnable);

    bed.skills().StartLearning(Ability(1002));
    bed.data().AddGold("-48");
    bed.RunFor(1);
    SDL_Surface* learning = Shot("skills-learning-and-unaffordable");
    ASSERT_NE(learning, nullptr);
    EXPECT_GT(CountNear(learning, 0x8E, 0x44, 0xAD, 16), 3000) << "the purple video button of the countdown";
    SDL_FreeSurface(learning);

    MySkillInfo info = bed.skills().getSkillInfo(1002);
    info.learnTime = -1;
    bed.skills().saveSkillInfo(1002, info);
    bed.data().AddGold("1000000");
    bed.RunFor(0.2);
    SDL_Surface* unlock = Shot("skills-unlock");
    ASSERT_NE(unlock, nullptr);
    SDL_FreeSurface(unlock);

    bed.skills().Unlock(Ability(1002));
    UIMgr::Instance().Close(EUIPageID::UIGetDiamond);
    bed.RunFor(0.2);
    SDL_Surface* locked = Shot("skills-locked");
    ASSERT_NE(locked, nullptr);
    SDL_FreeSurface(locked);

    UIMgr::Instance().Open(EUIPageID::UIGetDiamond, 7.0f);
    bed.RunFor(0.5);
    SDL_Surface* diamond = Shot("diamond-page");
    ASSERT_NE(diamond, nullptr);
    EXPECT_GT(CountNear(diamond, 0x3F, 0xD0, 0xE8, 16), 2000) << "the diamond";
    EXPECT_GT(CountNear(diamond, 0x8E, 0x44, 0xAD, 16), 5000) << "the video button";
    SDL_FreeSurface(diamond);
}

}  // namespace
}  // namespace FrameWork
