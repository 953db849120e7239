#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {

bool PageUp(int page) {
    std::shared_ptr<FrameWork::UIData> open = FrameWork::UIMgr::Instance().GetPage(page);
    FrameWork::UIBase* ui = open ? open->m_ui.get() : nullptr;
    return ui && ui->PageUI();
}

// A shop or boosts page opened from the main menu: from the open call, through the template's
// load and instantiation, the page's start (its list and cells filled), to the end of the first
// frame that has it. The page is closed between rounds, untimed. Two boosts run, so the boosts
// page lists two rows.
void BM_PageOpen(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    MenuGame game;
    eng::Engine& engine = game.engine();
    DataMgr::Instance().AddShopItem(104);
    DataMgr::Instance().AddShopItem(106);
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameWork::UIMgr::Instance().Open(page);
        while (!PageUp(page)) engine.StepFixed();
        engine.StepFixed();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        FrameWork::UIMgr::Instance().Close(page);
        engine.StepFixed();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PageOpen)->Arg(FrameWork::EUIPageID::UIShop)->Arg(FrameWork::EUIPageID::UIBoosts)->Unit(benchmark::kMillisecond);

// One headless frame of the main menu over the battle with a shop, boosts or boost reward page open
// on it (their countdowns ticking once a second).
void BM_MainMenuFrameWithPage(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    MenuGame game;
    eng::Engine& engine = game.engine();
    DataMgr::Instance().AddShopItem(104);
    DataMgr::Instance().AddShopItem(106);
    FrameWork::UIMgr::Instance().Open(page);
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    for (auto _ : state) engine.StepFixed();
}
BENCHMARK(BM_MainMenuFrameWithPage)
    ->Arg(FrameWork::EUIPageID::UIShop)
    ->Arg(FrameWork::EUIPageID::UIBoosts)
    ->Arg(FrameWork::EUIPageID::UIBoostRewardPanel)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
