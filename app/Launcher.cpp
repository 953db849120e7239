#include "app/Launcher.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/ContentCheck.h"
#include "app/GameComponents.h"
#include "app/GreedyBot.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Status.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/RealTimeDriver.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/AdMode.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/assets/PatchMgr.h"
#include "game/core/GameMgr.h"
#include "game/data/SaveTransfer.h"

namespace brindlewick {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitScript = 3;
// The scene a run opens with, when the content has one.
constexpr const char* kStartScene = "Start";

int Fail(int code, const std::string& message) {
    eng::log::Error(message);
    return code;
}

// Runs frames until the run's end: fixed 1/30 s steps headless, real-time steps paced to the target
// rate in the window. The script is fed before each frame.
int RunFrames(eng::Engine& engine, const Options& o, std::optional<ScriptRunner>& script, GreedyBot* bot,
              eng::Window* window) {
    int64_t frames = o.seconds ? std::llround(*o.seconds / eng::Engine::kFixedStep) : 0;
    eng::RealTimeDriver driver;
    while (!engine.quitRequested()) {
        if (window) window->PumpEvents(engine);
        if (o.headless && engine.time().frameCount() >= frames) break;
        // Headless, nobody reads the splash: a start-up that cannot finish ends the run at once.
        if (o.headless && !FrameWork::GameMgr::StartupError().empty()) break;
        if (!o.headless && o.seconds && engine.time().time() >= *o.seconds - 1e-9) break;
        if (script) {
            try {
                script->RunDue(engine);
            } catch (const ScriptError& e) {
                eng::log::Error(e.what());
                return kExitScript;
            }
        }
        if (engine.quitRequested()) break;
        if (bot) bot->Act();
        // The download is real: headless frames wait for it at the window's pace instead of
        // running ahead of it, and the run's seconds start when it is done.
        if (FrameWork::PatchMgr* patch = o.headless ? FrameWork::PatchMgr::Existing() : nullptr) {
            patch->WaitForWorker(std::chrono::milliseconds(33));
            ++frames;
        }
        if (window)
            driver.StepReal(engine);
        else
            engine.StepFixed();
    }
    return 0;
}

// Checks the save document and only then replaces the stored progress with it; a refusal changes
// nothing and ends the run.
bool ImportSave(const std::string& file, eng::Prefs& prefs, const eng::Paths& paths) {
    try {
        // The clipboard's base64 line is a third longer than the document it carries.
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(file, error);
        if (!error && size > SaveTransfer::kMostBytes / 3 * 4 + 4)
            throw SaveTransferError("not a save: it is " + std::to_string(size) + " bytes, more than a save can be");
        const std::optional<std::string> text = eng::ReadFile(file);
        if (!text) throw SaveTransferError("the file is not there");
        SaveTransfer::Import(prefs, paths.documentsDir(), SaveTransfer::Check(*text));
    } catch (const std::exception& e) {
        eng::log::Error("--import-save '" + file + "' refused: " + e.what() + "; the progress in '" +
                        paths.dataDir().string() + "' is unchanged");
        return false;
    }
    eng::log::Info("--import-save '" + file + "': the progress is replaced, the one before kept as '" +
                   (paths.dataDir() / SaveTransfer::kReplacedFile).string() + "'");
    return true;
}

bool ExportSave(const std::string& file, const eng::Prefs& prefs) {
    try {
        eng::WriteFileAtomically(file, SaveTransfer::Export(prefs).dump(2) + "\n");
    } catch (const std::exception& e) {
        eng::log::Error("--export-save '" + file + "' failed: " + e.what());
        return false;
    }
    return true;
}

}  // namespace

int RunLauncher(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const Options& o = *parsed.options;
    if (o.checkContent) return ContentCheck::Main(o.contentDir, std::cout);

    std::filesystem::path dataDir = o.dataDir;
    if (dataDir.empty()) {
        try {
            dataDir = eng::Paths::DefaultDataDir();
        } catch (const std::exception& e) {
            return Fail(kExitFailure, std::string(e.what()) + "; name one with --data-dir DIR");
        }
    }
    const eng::Paths paths(dataDir);
    // Taken before the log or the store is opened, so that a second game on the folder changes nothing;
    // held until the engine has saved its last.
    std::optional<eng::FolderLock> lock;
    try {
        paths.Ensure();
        lock = eng::FolderLock::TryAcquire(paths.lockFile());
    } catch (const std::exception& e) {
        return Fail(kExitFailure, e.what());
    }
    if (!lock)
        return Fail(kExitFailure, "the data folder '" + paths.dataDir().string() + "' is in use by another Brindlewick");
    // The options allow only the levels there are.
    eng::log::Open(o.log.empty() ? paths.logFile().string() : o.log,
                   eng::log::LevelNamed(o.logLevel).value_or(eng::log::Level::Warning));

    std::optional<ScriptRunner> script;
    if (!o.script.empty()) {
        try {
            script = ScriptRunner::Load(o.script);
        } catch (const ScriptError& e) {
            return Fail(kExitScript, e.what());
        }
    }
    eng::Engine engine({.contentDir = o.contentDir,
                        .documentsDir = paths.documentsDir().string(),
                        .now = o.now,
                        .headless = o.headless,
                        .seed = o.seed.value_or(std::random_device{}())});
    try {
        engine.SetPrefs(eng::Prefs::OpenOrRestore(paths.prefsFile()));
    } catch (const eng::PrefsError& e) {
        return Fail(kExitFailure, e.what());
    }
    if (!o.importSave.empty() && !ImportSave(o.importSave, *engine.prefs(), paths)) return kExitFailure;
    for (const auto& folder : {paths.dataDir(), paths.documentsDir()})
        if (const int removed = eng::RemoveTemporaryFiles(folder))
            eng::log::Info("removed " + std::to_string(removed) + " temporary files a crash left in '" + folder.string() + "'");
    engine.SetAnalytics(std::make_unique<eng::AnalyticsSink>(paths.analyticsFile()));
    // The options allow only the modes there are.
    engine.ads().SetMode(eng::AdModeFromName(o.ads).value_or(eng::AdMode::Fill));
    RegisterGameComponents(engine.registry());
    FrameWork::PatchMgr::Configure({.server = o.patchServer, .stallSeconds = o.patchWait});
    if (engine.assets().LoadCatalog(o.contentDir, engine.patchedDir()) && engine.assets().Has(kStartScene, eng::AssetKind::Scene))
        engine.assets().LoadScene(kStartScene, [] {});

    // The window draws every frame; a headless run draws only the frames it takes pictures of.
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> offscreen;
    eng::Renderer* renderer = nullptr;
    if (!o.headless) {
        window = eng::Window::Open({});
        if (!window) return Fail(kExitFailure, "no display to open the window on: run with --headless --seconds S");
        renderer = &window->renderer();
    } else if (!o.screenshot.empty() || (script && script->wantsScreenshots())) {
        offscreen = eng::SdlRenderer::CreateSoftware({});
        renderer = offscreen.get();
    }
    std::optional<eng::Display> display;
    if (renderer) {
        display.emplace(engine, *renderer, window != nullptr);
        engine.AddFrameHook([&display] { display->Frame(); });
        if (script) script->SetScreenshotHandler([&display](const std::string& png) { display->RequestScreenshot(png); });
    }

    std::optional<GreedyBot> bot;
    if (o.bot == "greedy") bot.emplace(engine);
    int status = RunFrames(engine, o, script, bot ? &*bot : nullptr, window.get());
    if (bot) bot->Finish();
    if (display && !o.screenshot.empty()) {
        display->RequestScreenshot(o.screenshot);
        display->Draw();
    }
    engine.Quit();
    if (o.status) std::cout << CollectStatus(engine).dump() << std::endl;
    if (o.dumpPrefs) std::cout << engine.prefs()->Entries().dump() << std::endl;
    if (!o.exportSave.empty() && !ExportSave(o.exportSave, *engine.prefs()) && status == 0) status = kExitFailure;
    if (const std::string error = FrameWork::GameMgr::StartupError(); !error.empty() && status == 0)
        return Fail(kExitFailure, "the game could not start: " + error);
    return status;
}

}  // namespace brindlewick
