// The skills screen while the battle pays: what a kill's gold costs the open list, and what the
// bot's look at the screen costs (its path searches and its choice of row) between two changes of
// the tree.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GreedyBot.h"
#include "bench/BenchGame.h"
#include "engine/core/World.h"
#include "engine/ui/UiFinder.h"
#include "game/config/AbilityInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UISkillsScroll.h"

namespace {

// The main menu with the skills screen open over it for a rich player with every ability learnt.
class SkillsGame : public MenuGame {
public:
    SkillsGame() {
        DataMgr& data = DataMgr::Instance();
        data.setCurStageLevel(1000);
        SkillData& skills = data.GetSkillData();
        for (const auto& [key, line] : *FrameWork::ConfigMgr::Instance().getTable("Ability")) {
            const int32_t id = FrameWork::ConfigMgr::DicToObject<AbilityInfo>(line).Id;
            MySkillInfo info = skills.getSkillInfo(id);
            info.skillLv = 1;
            info.isGet = true;
            skills.saveSkillInfo(id, info);
        }
        data.AddGold("1000000000000000000000000");
        FrameWork::UIMgr::Instance().Open(FrameWork::EUIPageID::UISkills);
        for (int i = 0; i < 30; ++i) engine().StepFixed();
    }
};

// A kill's gold with the screen open: the list checks its rows and draws the cells on screen again.
void BM_SkillsListGoldChange(benchmark::State& state) {
    SkillsGame game;
    for (auto _ : state) DataMgr::Instance().AddGold("1");
}
BENCHMARK(BM_SkillsListGoldChange)->Unit(benchmark::kMicrosecond);

// The bot opens the skills screen about two hundred times an hour: the page and its cells built
// from their templates, shown for a frame, then closed and gone at the frame's end.
void BM_SkillsOpenClose(benchmark::State& state) {
    SkillsGame game;
    FrameWork::UIMgr& ui = FrameWork::UIMgr::Instance();
    ui.Close(FrameWork::EUIPageID::UISkills);
    game.engine().StepFixed();
    for (auto _ : state) {
        ui.Open(FrameWork::EUIPageID::UISkills);
        game.engine().StepFixed();  // the template arrives
        game.engine().StepFixed();  // the list starts and makes its cells
        ui.Close(FrameWork::EUIPageID::UISkills);
        game.engine().StepFixed();
    }
}
BENCHMARK(BM_SkillsOpenClose)->Unit(benchmark::kMicrosecond);

// The bot steps the purchase mode up and down until a purchase is paid: each step draws the rows
// on screen with the new mode's offers, their names, levels and tiers as they were.
void BM_SkillsModeStep(benchmark::State& state) {
    SkillsGame game;
    auto* list = eng::UiFinder::FindByPathSuffix(game.engine().world(), "BgImg/Scroll View")
                     ->GetComponent<FrameWork::UISkillsScroll>();
    SkillData& skills = DataMgr::Instance().GetSkillData();
    for (auto _ : state) {
        skills.skillLevelUpMode = skills.skillLevelUpMode == SKILL_LEVELUP_MODE::TEN ? SKILL_LEVELUP_MODE::FIFTY
                                                                                       : SKILL_LEVELUP_MODE::TEN;
        list->refreshSkillsScroll();
    }
}
BENCHMARK(BM_SkillsModeStep)->Unit(benchmark::kMicrosecond);

// A frame of the battle with the skills screen open and nothing touched: the list keeps its cells
// where they are.
void BM_SkillsOpenFrame(benchmark::State& state) {
    SkillsGame game;
    for (auto _ : state) game.engine().StepFixed();
}
BENCHMARK(BM_SkillsOpenFrame)->Unit(benchmark::kMicrosecond);

// The paths the bot looks for on the skills screen in one decision, right after the tree changed.
void BM_BotSkillsPaths(benchmark::State& state) {
    SkillsGame game;
    eng::World& world = game.engine().world();
    eng::GameObject* toggled = eng::UiFinder::FindByPathSuffix(world, "BgImg/CloseBtn");
    const char* paths[] = {"BgImg/Scroll View", "Scroll View#0/Taskbg", "Scroll View#0/SkillFirst/TimeCount/UnlockBtn",
                           "Scroll View#0/SkillFirst/TimeCount/AccelerateBtn", "Scroll View#0/SkillFirst/LearnBtn",
                           "Scroll View#0/SkillInfo/UpgradeBtn", "Scroll View#0/SkillInfo/UpgradeBtn"};
    for (auto _ : state) {
        toggled->SetActive(false);  // as a damage number coming or going would
        toggled->SetActive(true);
        for (const char* path : paths) benchmark::DoNotOptimize(eng::UiFinder::FindByPathSuffix(world, path));
    }
}
BENCHMARK(BM_BotSkillsPaths)->Unit(benchmark::kMicrosecond);

// Ten minutes of the greedy bot from a fresh start: its taps, and the skills screen opened, rolled
// and pressed again and again.
void BM_BotTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        MenuGame game;
        brindlewick::GreedyBot bot(game.engine());
        for (int frame = 0; frame < 30 * 600; ++frame) {
            bot.Act();
            game.engine().StepFixed();
        }
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_BotTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
