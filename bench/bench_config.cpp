/*
 * Times config tables at three points: parsing CSV text, reading values from the loaded store, and
 * filling a struct from one row. The parse benchmarks work on text already in memory and need no
 * engine. The lookup benchmarks first build a LoadedConfig, which writes a generated table to disk
 * and steps an engine so that the ConfigMgr singleton loads it. Its destructor disposes that
 * shared singleton, so only one LoadedConfig may live at a time.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigTableParser.h"

namespace {

using FrameWork::ConfigMgr;

// Ids run from 1 to kRows; the table and the lookup loops share this bound, so lookups stay on
// existing rows.
constexpr int kRows = 1000;

// A table shaped like the monster and skill tables: an id, small integers and a few names.
std::string MonsterTable() {
    // The header order must match the order the loop writes: row 10 is
    // "10,0,1000,1370,Wall_03,1800,1500,Stone wall 10", from 10 / 50 = 0, 1000 + 370 and 10 % 7 =
    // 3.
    std::string text = "Lv,HpUnit,Scale,Health,Prefab,BarPos,DeadTime,Name\r\n";
    for (int i = 1; i <= kRows; ++i) {
        std::string n = std::to_string(i);
        text += n + "," + std::to_string(i / 50) + ",1000," + std::to_string(1000 + i * 37) + ",Wall_0" +
                std::to_string(i % 7) + ",1800,1500,Stone wall " + n + "\r\n";
    }
    return text;
}

struct MonsterInfo {
    int32_t Lv = 0, HpUnit = 0, Scale = 0, Health = 0, BarPos = 0, DeadTime = 0;
    std::string Prefab, Name;

    // Pairs column names with the members they fill, so the names must match MonsterTable's
    // header. The static list is built on the first call and then reused.
    static const FrameWork::RecordFields<MonsterInfo>& Fields() {
        static const FrameWork::RecordFields<MonsterInfo> f{
            {"Lv", &MonsterInfo::Lv},         {"HpUnit", &MonsterInfo::HpUnit}, {"Scale", &MonsterInfo::Scale},
            {"Health", &MonsterInfo::Health}, {"Prefab", &MonsterInfo::Prefab}, {"BarPos", &MonsterInfo::BarPos},
            {"DeadTime", &MonsterInfo::DeadTime}, {"Name", &MonsterInfo::Name}};
        return f;
    }
};

// An engine on a temporary content folder whose config store has loaded the monster table.
class LoadedConfig {
public:
    LoadedConfig() {
        eng::log::SetQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-config-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string,
        // which then holds the real path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "tables");
        // Each unnamed stream closes at the end of its statement, so the files are complete before
        // the catalog is loaded.
        std::ofstream(dir_ / "catalog.json") << R"({"folders": [{"dir": "tables", "kind": "text"}]})";
        std::ofstream(dir_ / "tables" / "ConfigSettings.csv") << "Id,ConfigName\n1,Monster\n2,end\n";
        std::ofstream(dir_ / "tables" / "Monster.csv") << MonsterTable();
        eng::Engine::Options options;
        options.contentDir = dir_.string();
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->assets().LoadCatalog(dir_);
        FrameWork::ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        // The load gets three frames to finish; the check below keeps a benchmark from timing a
        // store that is not ready.
        for (int i = 0; i < 3; ++i) engine_->StepFixed();
        if (!ConfigMgr::InitFinished()) throw std::runtime_error("the config did not load");
    }
    ~LoadedConfig() {
        // The singletons outlive this object, and the library may run a benchmark function several
        // times, each run building a new LoadedConfig.
        ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    LoadedConfig(const LoadedConfig&) = delete;
    LoadedConfig& operator=(const LoadedConfig&) = delete;

private:
    eng::log::Capture quiet_;  // the load's info lines stay out of the report
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

void BM_ParseMonsterTable(benchmark::State& state) {
    const std::string text = MonsterTable();
    for (auto _ : state) benchmark::DoNotOptimize(FrameWork::ParseConfigTable("Monster", text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseMonsterTable)->Unit(benchmark::kMicrosecond);

void BM_GetValueIntId(benchmark::State& state) {
    LoadedConfig config;
    const ConfigMgr& store = ConfigMgr::Instance();
    int id = 0;
    for (auto _ : state) {
        // The modulo turns 0 to 999 into ids 1 to 1000, and 1000 into 1 again.
        benchmark::DoNotOptimize(store.getValue(id % kRows + 1, "Health", "Monster"));
        ++id;
    }
}
BENCHMARK(BM_GetValueIntId);

void BM_GetValueTextId(benchmark::State& state) {
    LoadedConfig config;
    const ConfigMgr& store = ConfigMgr::Instance();
    std::vector<std::string> ids;
    // The id strings are made before the loop, so number formatting is not timed.
    for (int i = 1; i <= kRows; ++i) ids.push_back(std::to_string(i));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getValue(ids[i++ % ids.size()], "Prefab", "Monster"));
}
BENCHMARK(BM_GetValueTextId);

void BM_DicToObject(benchmark::State& state) {
    LoadedConfig config;
    const ConfigMgr& store = ConfigMgr::Instance();
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigMgr::DicToObject<MonsterInfo>(store.getLine(id % kRows + 1, "Monster")));
        ++id;
    }
}
BENCHMARK(BM_DicToObject);

// Every table the game ships, parsed as start-up parses them (the file reads are not timed).
void BM_ParseShippedTables(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& e : std::filesystem::directory_iterator(BRINDLEWICK_SOURCE_DIR "/content/tables")) {
        if (e.path().extension() != ".csv") continue;
        std::ifstream in(e.path(), std::ios::binary);
        tables.emplace_back(e.path().stem().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // One iteration parses the whole set, so the throughput uses the summed size of all tables.
    size_t bytes = 0;
    for (const auto& t : tables) bytes += t.second.size();
    for (auto _ : state)
        for (const auto& [name, text] : tables) benchmark::DoNotOptimize(FrameWork::ParseConfigTable(name, text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ParseShippedTables)->Unit(benchmark::kMillisecond);

}  // namespace
