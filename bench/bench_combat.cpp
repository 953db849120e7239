#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/Player.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/core/GameMgr.h"
#include "game/data/DataMgr.h"
#include "game/skill/BuffSystem.h"
#include "game/skill/FxMgr.h"
#include "game/skill/SkillCaster.h"
#include "game/skill/SkillMissle.h"

namespace {

// The game started on the shipped content up to the level waiting idle, then the battle started
// from the given stage.
class Battle : public BenchGame {
public:
    explicit Battle(int stage)
        : BenchGame([](eng::ComponentRegistry& registry) { registry.Register<FrameWork::GameMgr>("GameMgr"); }, Idle) {
        DataMgr::Instance().setCurStageLevel(stage);
        CombatMgr::Instance().curChapterData->InitCombatChapterData(1001);
        CombatMgr::Instance().StartCombat();
    }

private:
    static bool Idle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }
};

// One whole headless frame of a battle in full swing: the hero striking a wall that does not fall
// (stage 900), with hit bursts, cracks and the endless ground live.
void BM_CombatFrame(benchmark::State& state) {
    Battle battle(900);
    for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();  // walked up and fighting
    for (auto _ : state) battle.engine().StepFixed();
}
BENCHMARK(BM_CombatFrame);

// A busy late battle's numbers: that many a frame on the wall (one of them critical), each placed
// clear of the ones still showing, then the frame. Less BM_CombatFrame, the numbers' share.
void BM_DamageNumbersFrame(benchmark::State& state) {
    Battle battle(900);
    for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();
    const eng::Vec3 at = CombatMgr::Instance().player()->curPos + eng::Vec3{2, 1, 0};
    for (auto _ : state) {
        for (int64_t n = 0; n < state.range(0); ++n) FxMgr::Instance().Spawn_DamageText(at, "987.6b", n == 0);
        battle.engine().StepFixed();
    }
}
BENCHMARK(BM_DamageNumbersFrame)->Arg(1)->Arg(4);

// Ten minutes of battle from a new player's first wall (walls falling and new ones coming), as game
// seconds simulated per second of wall time.
void BM_TenMinutesOfBattle(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle(1);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 30 * 600; ++frame) battle.engine().StepFixed();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_s"] = 600.0 / seconds;
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_TenMinutesOfBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Resident memory in kB, from the kernel's own count.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

size_t SceneObjects(eng::World& world) {
    size_t count = 0;
    std::vector<const eng::Transform*> open;
    for (const auto& root : world.roots()) open.push_back(&root->transform());
    while (!open.empty()) {
        const eng::Transform* t = open.back();
        open.pop_back();
        ++count;
        for (size_t i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    return count;
}

// The hero with three passive skills (and the battle cry, which stays due and does nothing).
void LearnPassives(Player& hero) {
    Skill::SkillCaster& caster = Skill::SkillCaster::Instance();
    for (int32_t id : {2004, 2025, 2001}) caster.AddSkill(hero, id);
    SkillInfo cry = FxMgr::Instance().GetSkillInfo(2023);
    cry.SkillType = Skill::SkillCaster::kPassive;
    hero.SkillEntities().emplace_back(cry);
}

// What the skills add to one combat frame: three passive skills, ten missiles in flight and ten
// lasting buffs on the hero, on a wall that does not fall. The frame without them is
// BM_CombatFrame; the difference is the skills' share.
void BM_CombatFrameWithSkills(benchmark::State& state) {
    Battle battle(900);
    for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();
    Player& hero = *CombatMgr::Instance().player();
    LearnPassives(hero);
    for (int i = 0; i < 10; ++i) {
        BuffInfo guard;
        guard.Id = 30000 + i;
        guard.EffectType = "Guard";
        guard.Duration = 2'000'000'000;
        Skill::BuffSystem::Instance().AddTo(hero, Skill::BuffEntity(guard));
        if (Skill::SkillMissle* m = FxMgr::Instance().Spawn_SkillMissle(201)) {
            m->ConfigInfo.LifeTime = 2'000'000'000;
            m->ConfigInfo.FlySpeed = 0;
            m->transform().SetPosition(hero.curPos);
            m->Init(&hero, Fighter::Receivers(CombatMgr::Instance().allActiveFighter()), false, 99);
        }
    }
    for (auto _ : state) battle.engine().StepFixed();
}
BENCHMARK(BM_CombatFrameWithSkills);

// A late battle as the bot plays it: the hero holds the four combat skills it picks (acid cloud,
// shockwave, crushing blow, fist of heaven) and strikes a wall that does not fall, so every frame
// carries its share of waves, burns, critical rolls and falling fists.
void BM_CombatFrameWithPickedSkills(benchmark::State& state) {
    Battle battle(900);
    for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();
    Player& hero = *CombatMgr::Instance().player();
    for (int32_t id : {2004, 2014, 1004, 2025}) Skill::SkillCaster::Instance().AddSkill(hero, id);
    for (int i = 0; i < 30 * 2; ++i) battle.engine().StepFixed();  // the first waves out
    for (auto _ : state) battle.engine().StepFixed();
}
BENCHMARK(BM_CombatFrameWithPickedSkills);

// Thirty minutes of battle from the first wall with every offered skill: the scene's objects and the
// resident memory at 10 and at 30 minutes (pools are bounded, so both stay flat), and the stage
// reached: walls keep falling and coming.
void BM_HalfHourWithSkills(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle(1);
        for (int i = 0; i < 30 * 6; ++i) battle.engine().StepFixed();
        Player& hero = *CombatMgr::Instance().player();
        LearnPassives(hero);
        for (int32_t id : {2014, 1004}) Skill::SkillCaster::Instance().AddSkill(hero, id);
        for (int frame = 0; frame < 30 * 600; ++frame) battle.engine().StepFixed();
        state.counters["objects_10min"] = static_cast<double>(SceneObjects(battle.engine().world()));
        state.counters["rss_kb_10min"] = static_cast<double>(ResidentKb());
        for (int frame = 0; frame < 30 * 1200; ++frame) battle.engine().StepFixed();
        state.counters["objects_30min"] = static_cast<double>(SceneObjects(battle.engine().world()));
        state.counters["rss_kb_30min"] = static_cast<double>(ResidentKb());
        state.counters["stage"] = DataMgr::Instance().getCurStageLevel();
    }
}
BENCHMARK(BM_HalfHourWithSkills)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
