#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/data/CostAndUnit.h"
#include "game/data/DigitText.h"
#include "game/data/FloatText.h"
#include "game/data/LargeNumberModel.h"

namespace {

using FrameWork::ConfigMgr;

// 300 digits: 1.234567 in unit 98; gold of a long run.
constexpr float kTitle = 1.234567f;
constexpr int kUnit300 = 98;

std::string Digits(size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += static_cast<char>('1' + i * 7 % 9);
    return s;
}

// The config store on the test fixture's Unit table, for the suffix lookups.
class LoadedUnits {
public:
    LoadedUnits() {
        eng::log::SetQuiet(true);
        const std::string dir = std::string(BRINDLEWICK_SOURCE_DIR) + "/tests/fixtures/units";
        eng::Engine::Options options;
        options.contentDir = dir;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->assets().LoadCatalog(dir);
        FrameWork::ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
        for (int i = 0; i < 10 && !ConfigMgr::InitFinished(); ++i) engine_->StepFixed();
        if (!ConfigMgr::InitFinished()) throw std::runtime_error("the Unit table did not load");
    }
    ~LoadedUnits() {
        ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
        engine_.reset();
    }
    LoadedUnits(const LoadedUnits&) = delete;
    LoadedUnits& operator=(const LoadedUnits&) = delete;

private:
    eng::log::Capture quiet_;
    std::unique_ptr<eng::Engine> engine_;
};

void BM_GetFloatGold_300Digits(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberModel::GetFloatGold(kTitle, kUnit300, true));
}
BENCHMARK(BM_GetFloatGold_300Digits);

void BM_GetFloatGoldValue_300Digits(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberModel::GetFloatGoldValue(kTitle, kUnit300));
}
BENCHMARK(BM_GetFloatGoldValue_300Digits);

void BM_OneDecimal(benchmark::State& state) {
    float v = 123.4567f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatText::OneDecimal(v));
        v = v == 123.4567f ? 0.1f : 123.4567f;  // the exact path and the wide one
    }
}
BENCHMARK(BM_OneDecimal);

void BM_ConverCostAndUnit(benchmark::State& state) {
    LoadedUnits units;
    for (auto _ : state) benchmark::DoNotOptimize(CostAndUnit::converCostAndUnit(123456789.f, 1));
}
BENCHMARK(BM_ConverCostAndUnit);

void BM_Abbreviation(benchmark::State& state) {
    const std::string text = Digits(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberModel::GetAbbreviationNumber(text));
}
BENCHMARK(BM_Abbreviation)->Arg(300)->Arg(3000);

void BM_AbbreviationOfParsed(benchmark::State& state) {
    const mpz_class gold = DigitText::Parse(Digits(static_cast<size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(LargeNumberModel::GetAbbreviationNumber(gold));
}
BENCHMARK(BM_AbbreviationOfParsed)->Arg(300)->Arg(3000);

// What the player data does per kill with its gold kept parsed: the reward as a number and as the
// event's digit text, the addition, and the short text for the display.
void BM_AddGoldThenShow_300Digits(benchmark::State& state) {
    mpz_class gold = DigitText::Parse(Digits(300));
    for (auto _ : state) {
        gold += LargeNumberModel::GetFloatGoldValue(kTitle, kUnit300 - 1);
        benchmark::DoNotOptimize(LargeNumberModel::GetFloatGold(kTitle, kUnit300 - 1, true));
        benchmark::DoNotOptimize(LargeNumberModel::GetAbbreviationNumber(gold));
    }
}
BENCHMARK(BM_AddGoldThenShow_300Digits);

// For comparison: the same kept as digit text, parsed and written in full at every change.
void BM_AddGoldAsText_300Digits(benchmark::State& state) {
    std::string gold = Digits(300);
    for (auto _ : state) {
        const std::string amount = LargeNumberModel::GetFloatGold(kTitle, kUnit300 - 1, true);
        gold = DigitText::Write(DigitText::Parse(gold) + DigitText::Parse(amount));
        benchmark::DoNotOptimize(LargeNumberModel::GetAbbreviationNumber(gold));
    }
}
BENCHMARK(BM_AddGoldAsText_300Digits);

}  // namespace
