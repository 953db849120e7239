#include "app/Launcher.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Status.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace brindlewick {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitScript = 3;

int Fail(int code, const std::string& message) {
    eng::log::Error(message);
    return code;
}

// Steps fixed frames until the run's end, feeding the script before each frame.
int RunHeadless(eng::Engine& engine, const Options& o, std::optional<ScriptRunner>& script) {
    const int64_t frames = std::llround(*o.seconds / eng::Engine::kFixedStep);
    while (!engine.quitRequested() && engine.time().frameCount() < frames) {
        if (script) {
            try {
                script->RunDue(engine);
            } catch (const ScriptError& e) {
                eng::log::Error(e.what());
                return kExitScript;
            }
            if (engine.quitRequested()) break;
        }
        engine.StepFixed();
    }
    return 0;
}

}  // namespace

int RunLauncher(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const Options& o = *parsed.options;

    eng::Paths paths(o.dataDir);
    try {
        paths.Ensure();
    } catch (const std::exception& e) {
        return Fail(kExitFailure, e.what());
    }
    eng::log::Open(o.log.empty() ? paths.logFile().string() : o.log);

    std::optional<ScriptRunner> script;
    if (!o.script.empty()) {
        try {
            script = ScriptRunner::Load(o.script);
        } catch (const ScriptError& e) {
            return Fail(kExitScript, e.what());
        }
    }
    if (!o.headless)
        return Fail(2, "this build has no window yet: run with --headless --seconds S");

    eng::Engine engine({.contentDir = o.contentDir,
                        .now = o.now,
                        .headless = o.headless,
                        .seed = o.seed.value_or(std::random_device{}())});
    try {
        engine.SetPrefs(eng::Prefs::Open(paths.prefsFile()));
    } catch (const eng::PrefsError& e) {
        return Fail(kExitFailure, e.what());
    }
    engine.assets().LoadCatalog(o.contentDir);

    int status = RunHeadless(engine, o, script);
    engine.Quit();
    if (o.status) std::cout << CollectStatus(engine).dump() << std::endl;
    if (o.dumpPrefs) std::cout << engine.prefs()->Entries().dump() << std::endl;
    return status;
}

}  // namespace brindlewick
