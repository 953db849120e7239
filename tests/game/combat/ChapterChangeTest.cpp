// The end of a chapter on the shipped content: the last wall broken, the banner over the battle,
// then the next chapter from its first stage on its own backdrop, saved and kept over a restart;
// and saves from before the chapters went on. BRINDLEWICK_COMBAT_SHOTS names a folder to keep the
// pictures in.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/world/SpriteRenderer.h"
#include "game/combat/UnlimitedScrollSceneManager.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/engine/render/Picture.h"
#include "game/combat/EnemyData.h"
#include "game/combat/fsm/FSMStateID.h"
#include "tests/game/combat/CombatBed.h"

namespace {

int32_t LevelState(CombatBed& bed) { return bed.combat().battleField()->fsm()->curState->Index; }

// Waits up to a few seconds for the next wall and breaks it with one blow of its own hit points.
Enemy* BreakNextWall(CombatBed& bed) {
    for (int frame = 0; frame < 30 * 10 && !bed.WallOnLine(); ++frame) bed.Frame();
    Enemy* wall = bed.WallOnLine();
    if (wall) wall->ApplyDamage(wall->GetHpMax(), wall->GetUnit());
    return wall;
}

std::string Text(eng::GameObject& root, const char* path) {
    eng::GameObject* found = root.Find(path);
    auto* label = found ? found->GetComponent<eng::Label>() : nullptr;
    return label ? label->text : "<none>";
}

// The sprite the first ground tile draws its sky with.
std::string TileSky() {
    const auto& tiles = UnlimitedScrollSceneManager::Instance().SceneNodes();
    if (tiles.empty() || !tiles.front().SceneModel) return "<no tiles>";
    eng::GameObject* sky = tiles.front().SceneModel->Find("Sky");
    auto* renderer = sky ? sky->GetComponent<eng::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : "<no sky>";
}

TEST(ChapterChangeTest, TheLastWallBringsTheBannerThenTheNextChapterOnItsBackdropAndARestartStaysThere) {
    TempDir folder;
    {
        eng::log::Capture capture;
        CombatBed bed(BRINDLEWICK_CONTENT_DIR, folder.path());
        bed.StartBattleAt(999);
        ASSERT_NE(BreakNextWall(bed), nullptr);
        Enemy* last = BreakNextWall(bed);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(bed.data().getCurStageLevel(), 1000);
        const float lastHp = last->GetHpMax();
        const int32_t lastUnit = last->GetUnit();

        // The victory pose, then the empty queue: logged once, not every half second.
        for (int frame = 0; frame < 30 * 3 && !bed.combat().chapterBanner().root(); ++frame) bed.Frame();
        eng::GameObject* banner = bed.combat().chapterBanner().root();
        ASSERT_NE(banner, nullptr) << "no banner after the chapter's last wall";
        EXPECT_EQ(LevelState(bed), LevelFSMStateID::FSMStateLevelResult);
        EXPECT_EQ(Text(*banner, "Panel/Title"), "Chapter complete!");
        EXPECT_EQ(Text(*banner, "Panel/Chapter"), "Brindle Wall Road");
        EXPECT_EQ(Text(*banner, "Panel/Next"), "Next: Ember Ridge");
        bed.RunFor(1);  // popped in
        SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_COMBAT_SHOTS", "chapter_banner");
        ASSERT_NE(shot, nullptr);
        EXPECT_GT(CountNear(shot, 0xFF, 0xF4, 0xD6, 8), 100000) << "the banner's cream face";
        EXPECT_GT(CountNear(shot, 0x7C, 0xC0, 0x4B, 12), 2000) << "the battle still shows around it";
        SDL_FreeSurface(shot);
        EXPECT_EQ(bed.data().getCurSelectedChapterID(), 1001) << "the chapter changes behind the curtain";
        // The victory pose after the last kill may come before the chapter's end sends the hero to
        // his idle pose, which nothing ends: the new chapter must set him going all the same.
        bed.hero().ChangeState(FSMStateID::FSMStateIdle, true);

        Enemy* first = nullptr;
        for (int frame = 0; frame < 30 * 10 && !first; ++frame) {
            bed.Frame();
            first = bed.WallOnLine();
        }
        ASSERT_NE(first, nullptr) << "no wall in the next chapter";
        EXPECT_EQ(capture.Count("[W] 关卡结束。"), 1u);
        EXPECT_EQ(bed.data().getCurSelectedChapterID(), 1002);
        EXPECT_EQ(bed.data().getCurStageLevel(), 1);
        EXPECT_EQ(bed.data().getStageOverall(), 1001);
        EXPECT_EQ(bed.combat().GetSceneID(), "Battle_1002");
        EXPECT_EQ(TileSky(), "sprites/battle_dusk_sky.svg");
        // The walls go on along one curve: the first of the new chapter is the stronger one.
        EXPECT_TRUE(first->GetUnit() > lastUnit || (first->GetUnit() == lastUnit && first->GetHpMax() > lastHp));
        bed.RunFor(1);  // the curtain and the banner gone
        EXPECT_EQ(bed.combat().chapterBanner().root(), nullptr);
        shot = DrawPicture(bed.engine(), "BRINDLEWICK_COMBAT_SHOTS", "chapter_1002");
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(CountNear(shot, 0x7C, 0xC0, 0x4B, 12), 0) << "the first chapter's grass";
        EXPECT_GT(CountNear(shot, 0xFF, 0xD9, 0xA8, 8), 100000) << "the dusk sky";
        EXPECT_GT(CountNear(shot, 0xF4, 0xF4, 0xF4, 12), 500) << "the hero on it";
        SDL_FreeSurface(shot);
        // He walks up to the new chapter's first wall and strikes it.
        bool fighting = false;
        for (int frame = 0; frame < 30 * 8 && !fighting; ++frame) {
            bed.Frame();
            fighting = bed.hero().fsm->ToString() == std::to_string(FSMStateID::FSMStateBattle);
        }
        EXPECT_TRUE(fighting) << "the hero stays in state " << bed.hero().fsm->ToString();
        EXPECT_GT(bed.hero().curPos.x, first->curPos.x - bed.hero().GetAtkRange() - 1e-3f);
        bed.QuitAtEnd();
    }
    CombatBed again(BRINDLEWICK_CONTENT_DIR, folder.path());
    EXPECT_EQ(again.data().getCurSelectedChapterID(), 1002);
    EXPECT_EQ(again.data().getCurStageLevel(), 1);
    EXPECT_EQ(again.combat().GetSceneID(), "Battle_1002");
    EXPECT_EQ(TileSky(), "sprites/battle_dusk_sky.svg");
}

TEST(ChapterChangeTest, AfterTheLastChapterItsLastWallStandsAgainAndPaysAsBefore) {
    TempDir folder;
    eng::log::Capture capture;
    const std::string record = R"({"Gold":"0","CurSelectedChapterID":1005,"CurStageLevel":1000})";
    CombatBed bed(BRINDLEWICK_CONTENT_DIR, folder.path(), [&](eng::Prefs& prefs) { prefs.SetString("_characterData", record); });
    bed.StartBattleAt(1000);
    Enemy* last = BreakNextWall(bed);
    ASSERT_NE(last, nullptr);
    const float lastHp = last->GetHpMax();
    const int32_t lastUnit = last->GetUnit();
    const mpz_class paid = bed.data().GoldValue();
    EXPECT_GT(paid, 0);

    for (int frame = 0; frame < 30 * 3 && !bed.combat().chapterBanner().root(); ++frame) bed.Frame();
    eng::GameObject* banner = bed.combat().chapterBanner().root();
    ASSERT_NE(banner, nullptr) << "no banner after the road's last wall";
    EXPECT_EQ(Text(*banner, "Panel/Chapter"), "Moonlit Hollow");
    EXPECT_EQ(Text(*banner, "Panel/Next"), "The road ends here: its last wall stands again");
    EXPECT_EQ(LevelState(bed), LevelFSMStateID::FSMStateLevelWave) << "the battle goes on";
    bed.RunFor(1);  // popped in
    SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_COMBAT_SHOTS", "road_end");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(CountNear(shot, 0xFF, 0xF4, 0xD6, 8), 100000) << "the banner's cream face";
    SDL_FreeSurface(shot);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("again " + std::to_string(round + 1));
        Enemy* again = BreakNextWall(bed);
        ASSERT_NE(again, nullptr) << "no wall after the road's end";
        EXPECT_EQ(again->GetHpMax(), lastHp);
        EXPECT_EQ(again->GetUnit(), lastUnit);
        EXPECT_EQ(bed.data().getCurSelectedChapterID(), 1005);
        EXPECT_EQ(bed.data().getCurStageLevel(), 1000);
    }
    EXPECT_EQ(bed.data().GoldValue(), 3 * paid) << "every breaking pays the wall's hit points";
    bed.RunFor(4);
    EXPECT_EQ(bed.combat().chapterBanner().root(), nullptr) << "the banner goes by itself";
    EXPECT_LE(capture.Count("[W] 关卡结束。"), 3u) << "logged once a wall, not every half second";
}

TEST(ChapterChangeTest, AStageSavedPastItsChapterCarriesOnIntoTheChaptersAfterIt) {
    struct Case {
        int32_t chapter, stage;
        int32_t wantChapter, wantStage;
        const char* log;  // empty: nothing to say
    };
    const Case cases[] = {
        {1001, 1000, 1001, 1000, ""},  // the last wall is still to break
        {1001, 1001, 1002, 1, "CurStageLevel 1001 is past the end of chapter 1001, carried on to stage 1 of chapter 1002"},
        {1001, 3500, 1004, 500, "carried on to stage 500 of chapter 1004"},
        {1004, 1999, 1005, 999, "carried on to stage 999 of chapter 1005"},
        {1005, 1200, 1005, 1000, "CurStageLevel 1200 is out of range, kept as 1000"},  // past the last chapter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " stage " + std::to_string(c.stage));
        eng::log::Capture capture;
        const std::string record = R"({"Gold":"0","CurSelectedChapterID":)" + std::to_string(c.chapter) +
                                   R"(,"CurStageLevel":)" + std::to_string(c.stage) + "}";
        CombatBed bed(BRINDLEWICK_CONTENT_DIR, {}, [&](eng::Prefs& prefs) { prefs.SetString("_characterData", record); });
        EXPECT_EQ(bed.data().getCurSelectedChapterID(), c.wantChapter);
        EXPECT_EQ(bed.data().getCurStageLevel(), c.wantStage);
        EXPECT_EQ(bed.combat().GetSceneID(), "Battle_" + std::to_string(c.wantChapter));
        if (*c.log) {
            EXPECT_TRUE(capture.Contains(c.log)) << capture.text();
        }
    }
}

}  // namespace
