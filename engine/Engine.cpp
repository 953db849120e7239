/*
 * Builds the engine's subsystems, wires them together and steps them through each frame. StepFixed
 * and StepReal both end in Step, which moves time first, so the clock, audio, timers and tweens of
 * one frame agree on it. Component types are registered with the audio, input, time and random
 * members in hand, so those have to outlive the world's objects; the destructor therefore clears
 * the world while they all still exist.
 */
#include "engine/Engine.h"

#include <filesystem>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/render/Clipboard.h"
#include "engine/render/Vibrator.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiHitTest.h"
#include "engine/world/WorldComponents.h"

namespace eng {
namespace {

// Patched content lands here, inside the documents folder.
constexpr const char* kPatchedFolder = "AssetsAndroid";

// Without a documents folder the result stays empty: joining onto an empty path would give a
// relative folder under the working directory.
std::filesystem::path PatchedDirOf(const Engine::Options& options) {
    const std::filesystem::path documents(options.documentsDir);
    return documents.empty() ? documents : documents / kPatchedFolder;
}

ContentRoots RootsOf(const Engine::Options& options) {
    if (options.contentDir.empty()) return {};
    return ContentRoots(options.contentDir, PatchedDirOf(options));
}

}  // namespace

// Members initialize in the order they are declared, so contentRoots_ can read options_, and the
// store and the ad network can take the world and the input made before them.
Engine::Engine(Options options)
    : options_(std::move(options)),
      contentRoots_(RootsOf(options_)),
      uiSprites_(contentRoots_),
      random_(options_.seed),
      world_(std::make_unique<World>(registry_)),
      scheduler_(std::make_unique<Scheduler>([this] { return time_.time(); })),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      assets_(std::make_unique<AssetStore>(*world_)),
      audio_(AudioBackend::Create(options_.headless)),
      vibrator_(std::make_unique<Vibrator>(!options_.headless)),
      clipboard_(std::make_unique<Clipboard>(!options_.headless)),
      ads_(std::make_unique<AdNetwork>(*input_)) {
    // Throwing from the constructor body skips ~Engine, so current_ keeps pointing at the engine
    // that is already running.
    if (current_) throw std::logic_error("only one engine may run at a time");
    current_ = this;
    clock_.Configure(options_.now, options_.headless);
    AudioSource::Register(registry_, *audio_);
    ui_.input = input_.get();
    ui_.time = &time_;
    ui_.resolveSprite = [this](const std::string& sprite) { return uiSprites_.File(sprite); };
    RegisterUiComponents(registry_, ui_);
    RegisterWorldComponents(registry_, time_, random_);
    UiHitTest(*world_).Install(*input_);
}

Engine::~Engine() {
    // Components may still talk to timers, tweens and the store while they are torn down.
    world_->Clear();
    // Reset only after the world is cleared, since Get() throws once this is null and components
    // may call it while they are torn down.
    current_ = nullptr;
}

void Engine::NoEngine() { throw std::logic_error("no engine is running"); }

std::filesystem::path Engine::patchedDir() const { return PatchedDirOf(options_); }

void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }

void Engine::SetAnalytics(std::unique_ptr<AnalyticsSink> analytics) { analytics_ = std::move(analytics); }

void Engine::Step(double dt, double realtime) {
    // StepFixed passes -1 as realtime, which selects fixed time; a measured realtime is never
    // below zero.
    if (realtime < 0)
        time_.AdvanceFixed(dt);
    else
        time_.AdvanceReal(dt, realtime);
    clock_.SetGameTime(time_.time());
    audio_->Update(time_.time());
    input_->BeginFrame();
    ads_->Tick(time_.deltaTime());
    assets_->Deliver();
    world_->StartPending();
    world_->UpdateComponents();
    scheduler_->Tick();
    tweens_->Tick(time_.deltaTime());
    world_->LateUpdateComponents();
    for (auto& hook : frameHooks_) Guarded("frame hook", hook);
    world_->FlushDestroyed();
    input_->EndFrame();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->BroadcastPause(paused);
}

void Engine::Quit() {
    // The flag is set before the broadcast, so a component that calls Quit() from its handler
    // returns here instead of broadcasting again.
    if (quit_) return;
    quit_ = true;
    world_->BroadcastQuit();
}

}  // namespace eng
