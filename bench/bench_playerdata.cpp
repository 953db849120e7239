#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"

namespace {

using FrameWork::ConfigMgr;
using FrameWork::ResMgr;

constexpr int kSkills = 100;

// A player's data on a disk folder (so saves pay for their flushes): the shipped Global, Unit and
// AbilityEx tables with an Ability table of kSkills rows, and DataMgr started on them.
class BenchPlayer {
public:
    BenchPlayer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-player-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        const std::filesystem::path content = dir_ / "content", tables = content / "tables";
        std::filesystem::create_directories(tables);
        std::ofstream(content / "catalog.json") << R"({"folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
        std::ofstream(tables / "ConfigSettings.csv") << "Id,ConfigName\n1,Global\n2,Unit\n3,AbilityEx\n4,Ability\n5,ADMultipleItem\n6,-\n";
        const std::filesystem::path shipped = BRINDLEWICK_SOURCE_DIR "/content/tables";
        for (const char* name : {"Global.csv", "Unit.csv", "AbilityEx.csv", "ADMultipleItem.csv"})
            std::filesystem::copy_file(shipped / name, tables / name);
        std::ofstream ability(tables / "Ability.csv");
        ability << "Id,Icon,BaseCost,CostUnit,BaseAtk,AtkUnit,LearnTime,NeedStage,ActionLink\n";
        for (int i = 0; i < kSkills; ++i)
            ability << 1001 + i << ",icon," << 1000 + i << "," << i / 10 << ",1000," << i / 10 << ",0,0,1001\n";
        ability.close();

        eng::log::SetQuiet(true);
        eng::Engine::Options options;
        options.contentDir = content.string();
        options.documentsDir = (dir_ / "documents").string();
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        engine_->assets().LoadCatalog(content);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        for (int frame = 0; frame < 10 && !ConfigMgr::InitFinished(); ++frame) engine_->StepFixed();
        if (!ConfigMgr::InitFinished()) throw std::runtime_error("the bench tables did not load");
        DataMgr::Instance().Init();
    }
    ~BenchPlayer() {
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    BenchPlayer(const BenchPlayer&) = delete;
    BenchPlayer& operator=(const BenchPlayer&) = delete;

    DataMgr& data() { return DataMgr::Instance(); }
    void Step() { engine_->StepFixed(); }
    // Every skill learnt, with attacks spread over their units.
    void LearnAll() {
        SkillData& skills = data().GetSkillData();
        for (int i = 0; i < kSkills; ++i) {
            MySkillInfo info;
            info.skillLv = 10 + i;
            info.curAtk = 12.5f + static_cast<float>(i);
            info.costUnit = i / 10;
            skills.saveSkillInfo(1001 + i, info);
        }
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// A kill's pay into a 300-digit balance, and the counter's text after it.
void BM_AddGoldThenGetCurrentGold(benchmark::State& state) {
    BenchPlayer player;
    DataMgr& data = player.data();
    data.AddGold("7" + std::string(299, '3'));
    const std::string pay = "123456789012";
    for (auto _ : state) {
        data.AddGold(pay);
        benchmark::DoNotOptimize(data.GetCurrentGold());
    }
}
BENCHMARK(BM_AddGoldThenGetCurrentGold);

void BM_GetAllSkillAtk(benchmark::State& state) {
    BenchPlayer player;
    player.LearnAll();
    const SkillData& skills = player.data().GetSkillData();
    for (auto _ : state) benchmark::DoNotOptimize(skills.getAllSkillAtk());
    state.counters["skills"] = static_cast<double>(skills.skillDataDic().SkillDic.size());
}
BENCHMARK(BM_GetAllSkillAtk);

// Both records into the store and both files replaced, each flushed to disk.
void BM_FullSave(benchmark::State& state) {
    BenchPlayer player;
    player.LearnAll();
    DataMgr& data = player.data();
    data.AddShopItem(101);
    data.AddShopItem(102);
    data.AddGold("7" + std::string(299, '3'));
    SkillData& skills = data.GetSkillData();
    int level = 0;
    for (auto _ : state) {
        data.AddGold("1");
        data.SaveOnDevice();
        MySkillInfo first = skills.getSkillInfo(1001);
        first.skillLv = ++level;
        skills.saveSkillInfo(1001, first);
        data.GetShopData().activeShopItem(101);
    }
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

// A second of play as the game saves it: a kill's gold and a skill level, then the frames up to the
// next save (without changes, the frames alone).
struct SavingPlay {
    BenchPlayer player;
    DataMgr& data;
    int level = 0;

    SavingPlay() : data((player.LearnAll(), player.data())) {
        data.AddShopItem(101);
        data.AddGold("7" + std::string(299, '3'));
    }
    void Second(bool changes) {
        if (changes) {
            data.AddGold("123456789012");
            const int32_t id = 1001 + level++ % kSkills;
            MySkillInfo info = data.GetSkillData().getSkillInfo(id);
            ++info.skillLv;
            data.GetSkillData().saveSkillInfo(id, info);
        }
        for (int frame = 0; frame < 30; ++frame) player.Step();
    }
};

// Those saves go to the operating system: CPU time. With 0, nothing changes.
void BM_SecondOfSaves(benchmark::State& state) {
    SavingPlay play;
    for (auto _ : state) play.Second(state.range(0) != 0);
}
BENCHMARK(BM_SecondOfSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A minute of such play takes in the minute's save that goes to the disk and brings both files up
// to the store. Real time: the files are written on the disk thread, and what the game's own
// thread waits for is what counts.
void BM_MinuteOfSaves(benchmark::State& state) {
    SavingPlay play;
    for (auto _ : state)
        for (int second = 0; second < DataMgr::kFlushSeconds; ++second) play.Second(true);
}
BENCHMARK(BM_MinuteOfSaves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
