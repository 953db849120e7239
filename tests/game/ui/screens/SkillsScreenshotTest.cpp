// The skills screen and the diamond page drawn headless in every state a cell has, on the shipped
// art. BRINDLEWICK_SKILLS_SHOTS names a folder to keep the pictures in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/config/ConfigMgr.h"
#include "game/ui/EUIPageID.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UISkills.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "tests/game/ui/screens/SkillsBed.h"

namespace FrameWork {
namespace {

class SkillsScreenshotTest : public ::testing::Test {
protected:
    // The picture of this frame, kept when asked for; the caller frees it.
    SDL_Surface* Shot(const std::string& name) { return DrawPicture(bed.engine(), "BRINDLEWICK_SKILLS_SHOTS", name); }
    // The config line comes back as generic data, so it is turned into the typed row that
    // StartLearning and Unlock take.
    static AbilityInfo Ability(int32_t id) {
        return ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(id, "Ability"));
    }
    // Where the element of the list's cell for the item is drawn, in picture pixels.
    static SDL_Rect Place(int item, const std::string& path) {
        // Each link may be missing: the page may be closed, the list may have no cell for the
        // item, or the path may not exist in that cell. These all end, like an inactive element,
        // in a rect of zero size instead of a crash.
        std::shared_ptr<UIData> page = UIMgr::Instance().GetPage(EUIPageID::UISkills);
        auto* skills = page ? dynamic_cast<UISkills*>(page->m_ui.get()) : nullptr;
        eng::GameObject* cell =
            skills ? skills->presenter()->view().scroll->gameObject().GetComponent<eng::ScrollList>()->CellForItem(item) : nullptr;
        eng::GameObject* element = cell ? cell->Find(path) : nullptr;
        if (!element || !element->activeInHierarchy()) return {};
        const eng::RectF r = eng::UiLayout::ScreenRect(element->transform());
        // The casts cut fractions off, so the area can sit up to a pixel off the exact layout. The
        // thresholds on counts leave room for that.
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    }
    static int Green(SDL_Surface* shot, const SDL_Rect& area) { return CountNear(shot, 0x4C, 0xAF, 0x50, 10, area); }
    static int LockGold(SDL_Surface* shot, const SDL_Rect& area) { return CountNear(shot, 0xFF, 0xC2, 0x33, 16, area); }

    // 50 gold, at the default stage 30, makes upgrade and learn affordable in the first picture.
    // The amount is tied to the 48 taken away later, which leaves 2 before any other spending.
    SkillsBed bed{"50"};
};

// Skill 1002 is taken through its states one after another: learnable, learning, ready to unlock,
// unlocked. Every picture depends on the state the steps before it left behind, so the blocks
// cannot be reordered or run alone.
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

    // This is a copy, so the changed learnTime reaches the skill data only through saveSkillInfo.
    // A value of -1 puts the skill where it offers its unlock button, without playing out the
    // countdown.
    MySkillInfo info = bed.skills().getSkillInfo(1002);
    info.learnTime = -1;
    bed.skills().saveSkillInfo(1002, info);
    // With a million gold, price is no obstacle in the later pictures, so a grey learn button
    // there can be put down to the stage.
    bed.data().AddGold("1000000");
    bed.RunFor(0.2);
    SDL_Surface* unlock = Shot("skills-unlock");
    ASSERT_NE(unlock, nullptr);
    // Items count from 0, so item 1 is skill 1002, the second in the list.
    const SDL_Rect unlockButton = Place(1, "SkillFirst/TimeCount/UnlockBtn");
    // A share of the button's area is asked for, not a fixed count, so the check survives a change
    // of size: a button of 120 by 60 pixels would need more than 2400 green ones.
    EXPECT_GT(Green(unlock, unlockButton), unlockButton.w * unlockButton.h / 3) << "the learnt skill's green unlock button";
    EXPECT_GT(LockGold(unlock, Place(1, "SkillFirst/Icon")), 1000) << "under the lock until it is unlocked";
    SDL_FreeSurface(unlock);

    bed.skills().Unlock(Ability(1002));
    // The diamond page must be gone before the next picture, or it would lie over the cells being
    // counted. It is opened on purpose further down.
    UIMgr::Instance().Close(EUIPageID::UIGetDiamond);
    bed.RunFor(0.2);
    SDL_Surface* locked = Shot("skills-locked");
    ASSERT_NE(locked, nullptr);
    const SDL_Rect upgrade = Place(1, "SkillInfo/UpgradeBtn");
    EXPECT_GT(Green(locked, upgrade), upgrade.w * upgrade.h / 3) << "the unlocked skill now levels up";
    EXPECT_EQ(LockGold(locked, Place(1, "SkillInfo/IconBadge")), 0) << "and has lost its lock";
    const SDL_Rect learn = Place(2, "SkillFirst/LearnBtn");
    // A button that is not drawn has a zero-size rect and could show no green either, so its
    // presence is settled before its colour is judged.
    ASSERT_GT(learn.w, 0) << "the next skill offers its learning";
    EXPECT_EQ(Green(locked, learn), 0) << "greyed: its stage is not reached";
    EXPECT_GT(CountNear(locked, 0x9A, 0x9A, 0x9A, 24, learn), learn.w * learn.h / 3) << "in the grey of disabled controls";
    EXPECT_GT(LockGold(locked, Place(2, "SkillFirst/Icon")), 1000) << "behind its lock";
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
