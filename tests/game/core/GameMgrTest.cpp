/*
 * Follows the game's start-up from the patch step through config loading, and shows what the
 * splash does when that loading cannot finish. Much of it is checked through the captured log,
 * because the order of the lines shows which step started which. The fixture places GameMgr
 * through scene data, and by the time Place returns the patch result has been handled; config
 * loading then needs frames to complete. The splash tests run a whole game on real or deliberately
 * incomplete content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/PatchMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "engine/ui/Label.h"
#include "game/core/EventMgr.h"
#include "game/core/FirstLoading.h"
#include "game/core/GameMgr.h"
#include "tests/game/GameBed.h"

namespace FrameWork {
namespace {

// The start-up driver on a small content set of config tables, placed by scene data as the start
// scene places it.
class GameMgrTest : public ::testing::Test {
protected:
    // Both steps must come before Place: the scene names its component by the registered string,
    // and start-up looks for config tables in the loaded catalog.
    GameMgrTest() : engine(Options()) {
        eng::log::SetQuiet(true);
        engine.registry().Register<GameMgr>("GameMgr");
        engine.assets().LoadCatalog(engine.options().contentDir);
    }
    // Static because it is called from the initialiser list, before the fixture's own members
    // exist.
    static eng::Engine::Options Options() {
        eng::Engine::Options o;
        o.contentDir = BRINDLEWICK_FIXTURES_DIR "/config";
        return o;
    }
    // Start-up runs inside this call, so a test can read the log straight after it. To see only
    // later output, clear the capture first.
    GameMgr& Place(bool patchMode) {
        nlohmann::json scene = {{"name", "GameMgr"},
                                {"components", {{{"type", "GameMgr"}, {"PatchMode", patchMode}}}},
                                {"children", {{{"name", "UIRoot"}}}}};
        engine.world().Instantiate(scene);
        return GameMgr::Instance();
    }
    // Stops after 30 frames, so a load that never ends fails the caller's check instead of hanging
    // the run.
    void RunUntilConfigured() {
        for (int i = 0; i < 30 && !ConfigMgr::InitFinished(); ++i) engine.StepFixed();
    }

    // Declared before engine, so it exists first and is destroyed last, and covers what is logged
    // while the engine is built.
    eng::log::Capture capture;
    eng::Engine engine;
};

TEST_F(GameMgrTest, WithoutPatchingTheConfigStoreStartsInsideInitAndStartUpReachesConfigOk) {
    GameMgr& mgr = Place(false);
    EXPECT_TRUE(GameMgr::isInit);
    EXPECT_EQ(GameMgr::root(), nullptr) << "placed by the scene, not made by the accessor";
    EXPECT_EQ(engine.world().Find("GameMgr/UIRoot")->transform().parent(), &mgr.transform());
    EXPECT_TRUE(mgr.gameObject().persistent());
    eng::GameObject* pools = engine.world().Find("ResPoolMgr");
    ASSERT_NE(pools, nullptr) << "the pool manager comes up inside Init";
    EXPECT_EQ(pools->transform().position(), (eng::Vec3{0, -10000, 0}));
    // The patch step reported its end inside GameMgr.Init: the config store is already loading.
    EXPECT_TRUE(capture.Contains("[W]  [ConfigMgr] Awake Get ConfigSettings\n[W] Patch over ok\n")) << capture.text();
    // Shares the ConfigMgr line with the check above. Together they expect three lines in a row:
    // the exclamation marks, the config store waking, then the patch result.
    EXPECT_TRUE(capture.Contains("[W] !!!!!!!!!!!!\n[W]  [ConfigMgr] Awake Get ConfigSettings"));
    RunUntilConfigured();
    ASSERT_TRUE(ConfigMgr::InitFinished());
    const std::string& log = capture.text();
    size_t data = log.find(" [ConfigMgr] Awake Get Config Data"), ok = log.find("[W] Config ok");
    ASSERT_NE(data, std::string::npos);
    // npos is the largest size_t, so without this check a missing "Config ok" would satisfy the
    // EXPECT_LT that follows.
    ASSERT_NE(ok, std::string::npos);
    EXPECT_LT(data, ok);
    // The search starts at data, so an Ability line logged before the tables were read would not
    // count.
    EXPECT_NE(log.find("[I]  [ConfigMgr] Ability", data), std::string::npos) << "each table's line";
    EXPECT_EQ(engine.time().targetFrameRate(), 30);

    // Delivered only once: a later patch event finds no listener.
    capture.Clear();
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 1));
    EXPECT_FALSE(capture.Contains("Patch over"));
}

TEST_F(GameMgrTest, PatchEventsAndTheOtherHandlersLogWhatTheyGot) {
    GameMgr& mgr = Place(true);  // the update check reports a failed patch: the game goes on
    EXPECT_TRUE(capture.Contains("[W]  [ConfigMgr] Awake Get ConfigSettings\n[W] Patch over error \n"));
    RunUntilConfigured();
    EXPECT_TRUE(ConfigMgr::InitFinished()) << "a failed patch starts the same services";

    struct Case {
        int id, payload;
        const char* line;
    };
    // Row order matters for EID_PatchMgrInit: the failing payload 2 goes first, because a success
    // removes the handler and a later row would log nothing. In these rows payload 1 is logged as
    // ok and 0, 2 and 3 as errors.
    const Case cases[] = {
        {ECoreEventType::EID_ConfigMgrInit, 0, "[W] Config error"},
        {ECoreEventType::EID_ResetApp, 1, "[W] OnResetApp ok"},
        {ECoreEventType::EID_ResetApp, 3, "[W] OnResetApp error"},
        {ECoreEventType::EID_PatchMgrInit, 2, "[W] Patch init error"},
        {ECoreEventType::EID_PatchMgrInit, 1, "[W] Patch Init ok"},
        {ECoreEventType::EID_CameraMgrInited, 1, "[W] OnCameraMgrInited ok"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        EventMgr::DispatchEvent(CoreEvent<int>(c.id, c.payload));
        // Compares the whole text rather than searching it, so an extra line from this or another
        // listener fails the row.
        EXPECT_EQ(capture.text(), std::string(c.line) + "\n") << c.id << " " << c.payload;
    }
    capture.Clear();
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PatchMgrInit, 1));
    EXPECT_EQ(capture.text(), "") << "removed after its first success";

    mgr.OnApplicationPause(true);
    EXPECT_TRUE(mgr.isApplicationPause);
}

TEST_F(GameMgrTest, AnUnknownPatchResultOnlyWarns) {
    GameMgr& mgr = Place(false);
    capture.Clear();
    // Called directly because the successful start inside Place has already used up the
    // registration, and a dispatched event would find no listener. The exact log match also rules
    // out the config store waking a second time.
    mgr.OnPatchMgrPatchOver(CoreEvent<int>(ECoreEventType::EID_PatchMgrOver, 7));
    EXPECT_EQ(capture.text(), "[W] Patch over error\n") << "no service is started again";
}

// The splash as the start scene places it, with the hidden label a failed start-up is shown on.
const nlohmann::json kSplash = {
    {"name", "FirstLoading"},
    {"components", {{{"type", "Canvas"}}, {{"type", "FirstLoading"}}}},
    {"children", {{{"name", FirstLoading::kErrorPath}, {"active", false}, {"components", {{{"type", "Label"}}}}}}}};

// A case with brokenTables runs on a content folder holding just those tables, each given as a
// name and its CSV text.
struct SplashCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> brokenTables;  // none: the shipped content
    std::string shown;                                               // "": the splash goes
};

TEST(FirstLoadingTest, TheSplashGoesAfterThreeSecondsUnlessStartUpCannotFinish) {
    // The second case's ConfigSettings lists itself, "Gone" and "x", but only ConfigSettings.csv
    // is written. "Gone" is the first name without a table, so it is the one the message reports.
    const SplashCase cases[] = {
        {"a start-up that finishes", {}, ""},
        {"a listed table the content lacks",
         {{"ConfigSettings", "Id,ConfigName\n0,ConfigSettings\n1,Gone\n2,x\n"}},
         "The game cannot start:\n[ConfigMgr] ConfigSettings lists 'Gone', which is not in the content; config "
         "loading stops"},
    };
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before bed so that it outlives the game using it as data folder. A new one for
        // each case keeps saves from carrying over.
        const TempDir dir;
        std::string content = BRINDLEWICK_CONTENT_DIR;
        if (!c.brokenTables.empty()) {
            content = (dir / "content").string();
            std::filesystem::create_directories(dir / "content" / "tables");
            std::ofstream(dir / "content" / "catalog.json")
                << R"({"folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
            // The unnamed stream closes at the end of its statement, so the file is complete
            // before the game below opens it.
            for (const auto& [name, text] : c.brokenTables)
                std::ofstream(dir / "content" / "tables" / (name + ".csv")) << text;
        }
        GameBed bed({.contentDir = content,
                     .dataDir = dir.path(),
                     .registerComponents = [](eng::ComponentRegistry& r) {
                         r.Register<GameMgr>("GameMgr");
                         r.Register<FirstLoading>("FirstLoading");
                     },
                     .seed = {}});
        bed.engine().world().Instantiate(kSplash);
        // Runs a tenth of a second past the splash time, so the result does not hang on the exact
        // frame in which it ends.
        bed.RunFor(FirstLoading::kShowSeconds + 0.1);
        eng::GameObject* splash = bed.engine().world().Find("FirstLoading");
        if (c.shown.empty()) {
            EXPECT_EQ(splash, nullptr);
            EXPECT_EQ(GameMgr::StartupError(), "");
            continue;
        }
        ASSERT_NE(splash, nullptr) << "the reason stays on screen";
        eng::GameObject* label = splash->Find(FirstLoading::kErrorPath);
        ASSERT_TRUE(label->activeSelf());
        EXPECT_EQ(label->GetComponent<eng::Label>()->text, c.shown);
    }
}

}  // namespace
}  // namespace FrameWork
