#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/SpriteFiles.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Guard.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiContext.h"

namespace eng {

class Scheduler;
class TweenManager;
class Input;
class AssetStore;
class Prefs;
class AudioBackend;
class AdNetwork;
class AnalyticsSink;
class Vibrator;
class Clipboard;

// The running engine: one per process (tests make one per test). Game code reaches the platform
// through Engine::Get().
//
// One frame, in order: time advances (and the audio clock with it); input turns this frame's
// touches into phases; the ad network plays on and delivers its events; asset loads
// requested in earlier frames deliver their callbacks; pending Starts run; every Update; the
// scheduler's due timers; the tweens; every LateUpdate; the frame hooks (drawing); deferred
// destruction; input closes the frame.
class Engine {
public:
    static constexpr double kFixedStep = 1.0 / 30.0;

    struct Options {
        std::string contentDir;
        std::string documentsDir;   // the game's writable files
        std::optional<double> now;  // epoch seconds the clock starts at
        bool headless = true;       // the clock follows game time
        uint64_t seed = 1;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: components ask for the engine many times a frame.
    static Engine& Get() {
        if (!current_) NoEngine();
        return *current_;
    }
    static Engine* TryGet() { return current_; }

    const Options& options() const { return options_; }
    // The folders content files must lie in: the content folder and the patched one.
    const ContentRoots& contentRoots() const { return contentRoots_; }
    // Where patched content lands, inside the documents folder; empty without one.
    std::filesystem::path patchedDir() const;
    Time& time() { return time_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    AssetStore& assets() { return *assets_; }
    // The sound device, or silence with the same timing when headless or without a device.
    AudioBackend& audio() { return *audio_; }
    // The vibration motor; headless runs only count the pulses.
    Vibrator& vibrator() { return *vibrator_; }
    // The system clipboard in a window; headless, a text kept for the run.
    Clipboard& clipboard() { return *clipboard_; }
    // The key-value store; the launcher opens it in the data folder. nullptr until then.
    Prefs* prefs() { return prefs_.get(); }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    // The stand-in ad network; it plays its ads over the game and raises its events in the frame.
    AdNetwork& ads() { return *ads_; }
    // Where app events go; the launcher opens it in the data folder. nullptr until then.
    AnalyticsSink* analytics() { return analytics_.get(); }
    void SetAnalytics(std::unique_ptr<AnalyticsSink> analytics);

    void StepFixed() { Step(kFixedStep, -1); }
    void StepReal(double dt, double realtime) { Step(dt, realtime); }

    // Raised by the window when the application goes to the background (true) and returns (false),
    // and by scripts.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Ends the run normally: every component hears OnApplicationQuit. The scene itself is torn down
    // (every OnDestroy) when the engine is destroyed, after the launcher has read its final status.
    void Quit();
    bool quitting() const { return quit_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called once per frame after LateUpdate (the renderer draws here).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

private:
    [[noreturn]] static void NoEngine();
    void Step(double dt, double realtime);

    static inline Engine* current_ = nullptr;  // the running engine; one at a time

    Options options_;
    ContentRoots contentRoots_;
    SpriteFiles uiSprites_;
    Time time_;
    Clock clock_;
    Random random_;
    ComponentRegistry registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<AudioBackend> audio_;  // outlives the world's teardown: sources stop their voices then
    std::unique_ptr<Vibrator> vibrator_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AdNetwork> ads_;  // holds the input's capture while an ad shows
    std::unique_ptr<AnalyticsSink> analytics_;
    std::vector<std::function<void()>> frameHooks_;
    UiContext ui_;  // handed to every widget the registry makes
    bool paused_ = false;
    bool quit_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
