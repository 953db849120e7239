/*
 * Checks ResMgr on a small content folder that the fixture writes: loading texts, scenes, sprites
 * and templates by key, switching and releasing scenes, and disposing with work still open.
 * Results arrive through callbacks in a later frame, so a test makes its requests, runs some
 * frames and then compares what was recorded. The captured log is compared as well, often as a
 * whole, so an extra message fails a test. The engine and its catalog have to exist before ResMgr
 * is initialised, and ResMgr is disposed before the engine goes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A small content folder: two scenes, a table, a template and icon sprites in two folders.
class ResMgrTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    ResMgrTest() : dir(fs::temp_directory_path() / ("brindlewick_resmgr_" + std::to_string(::getpid()))) {
        eng::log::SetQuiet(true);
        // The key Twice stands for two files, so one request can deliver two assets. The icons
        // folder and its Equipments subfolder each have their own entry.
        Write("catalog.json", R"({
          "assets": [
            {"key": "Main", "kind": "scene", "file": "scenes/Main.json"},
            {"key": "Arena", "kind": "scene", "file": "scenes/Arena.json"},
            {"key": "Twice", "kind": "text", "file": "tables/ConfigSettings.csv"},
            {"key": "Twice", "kind": "text", "file": "tables/Stage.csv"}
          ],
          "folders": [
            {"dir": "tables", "kind": "text", "ext": ".csv"},
            {"dir": "templates", "kind": "template", "ext": ".json"},
            {"dir": "icons", "kind": "sprite"},
            {"dir": "icons/Equipments", "kind": "sprite"}
          ]})");
        Write("scenes/Main.json", R"({"objects": [{"name": "MainRoot"}]})");
        Write("scenes/Arena.json", R"({"objects": [{"name": "ArenaRoot"}]})");
        Write("tables/ConfigSettings.csv", "Id,ConfigName\n");
        Write("tables/Stage.csv", "Id,Hp\n");
        Write("templates/Coin.json", R"({"name": "Coin"})");
        for (const char* icon : {"icons/skill_1.png", "icons/Equipments/equipment_5.png", "icons/Equipments/equipment_6.png"})
            Write(icon, "");
        eng::Engine::Options options;
        options.contentDir = dir.string();
        engine = std::make_unique<eng::Engine>(options);
        EXPECT_TRUE(engine->assets().LoadCatalog(dir));
        Res().Init();
    }
    // The order matters: ResMgr is disposed while its engine still exists, and the files go last,
    // when no engine can read them any more.
    ~ResMgrTest() override {
        Res().Dispose();
        engine.reset();
        fs::remove_all(dir);
    }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->StepFixed();
    }
    static ResMgr& Res() { return ResMgr::Instance(); }
    Names Roots() const {
        Names names;
        // A destroyed object can still stand in the list of roots, so it is left out here.
        for (const auto& root : engine->world().roots())
            if (!root->destroyed()) names.push_back(root->name());
        return names;
    }
    std::string Relative(const fs::path& file) const { return file.lexically_relative(dir).generic_string(); }

    fs::path dir;
    // Members are built before the constructor body runs, so the capture also covers the loading
    // of the catalog and Init. A test that expects an empty log therefore expects a silent setup
    // too.
    eng::log::Capture capture;
    std::unique_ptr<eng::Engine> engine;
};

TEST(ResMgrCatalogKey, FileNamesAndPathsAreLookedUpByTheirStem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ConfigSettings.csv", "ConfigSettings"},
        {"Assets/ArtRes/_Icon/skill_1.png", "skill_1"},
        {"Assets/ArtRes/_Icon/Equipments/equipment_6.png", "equipment_6"},
        {"Main", "Main"},
        {"1001", "1001"},
        {"UI/MainMenu", "UI/MainMenu"},
    };
    // An address with an extension loses its folders and its extension. "UI/MainMenu" has a slash
    // but no extension and stays whole.
    for (const auto& [address, key] : cases) EXPECT_EQ(ResMgr::CatalogKey(address), key) << address;
}

TEST_F(ResMgrTest, LoadsEveryAssetUnderAKeyInALaterFrame) {
    Names texts;
    // The request names the file with its extension, while the asset that arrives carries the bare
    // stem as its name.
    Res().LoadAssets<eng::TextAsset>("ConfigSettings.csv", [&](const eng::TextAsset& t) { texts.push_back(t.name); });
    Res().LoadAssetsAsync<eng::TextAsset>("Twice", [&](const eng::TextAsset& t) { texts.push_back(t.text); });
    // Nothing may call back from inside the request itself; the first results come with the frame
    // below.
    EXPECT_TRUE(texts.empty());
    Run(1);
    // One entry comes from the first request and two from Twice, in catalog order.
    EXPECT_EQ(texts, (Names{"ConfigSettings", "Id,ConfigName\n", "Id,Hp\n"}));
    EXPECT_TRUE(Res().Has<eng::TextAsset>("ConfigSettings.csv"));
    // The answer depends on the asset type as well as the key: the same key loaded as text does
    // not count as a sprite.
    EXPECT_FALSE(Res().Has<eng::SpriteAsset>("ConfigSettings.csv"));
    EXPECT_EQ(capture.text(), "");
}

TEST_F(ResMgrTest, DropsAnEmptyKeySilentlyAndAKindTheStoreCannotLoadWithAnError) {
    int calls = 0;
    Res().LoadAssetsAsync<eng::TextAsset>("", [&](const eng::TextAsset&) { ++calls; });
    Run(1);
    EXPECT_EQ(capture.text(), "");

    // Stage exists as a text, so it is the requested type, a vector of assets, that is refused and
    // not the key.
    Res().LoadAssets<std::vector<eng::TextAsset>>("Stage", [&](const std::vector<eng::TextAsset>&) { ++calls; });
    Run(1);
    EXPECT_EQ(calls, 0);
    // The expected text stops inside the type name, so whatever template arguments follow
    // TextAsset do not matter.
    EXPECT_EQ(capture.Count("[E] ResMgr.LoadAssets IsGenericType std::vector<eng::TextAsset"), 1u) << capture.text();
}

TEST_F(ResMgrTest, ASceneSwitchReleasesTheSceneBeforeIt) {
    Names done;
    Res().LoadSceneAsync("Main", [&] { done.push_back("Main"); });
    Run(1);
    // The first switch has nothing to release and says nothing.
    EXPECT_EQ(done, Names{"Main"});
    EXPECT_EQ(Roots(), Names{"MainRoot"});
    EXPECT_EQ(capture.text(), "");

    Res().LoadSceneAsync("Arena", [&] { done.push_back("Arena"); });
    // The first switch was done after one frame. This one also has a scene to release and gets
    // two.
    Run(2);
    EXPECT_EQ(done, (Names{"Main", "Arena"}));
    EXPECT_EQ(Roots(), Names{"ArenaRoot"});
    EXPECT_EQ(capture.text(), "[W]  UnloadSceneAsync Main .IsDone\n");
}

TEST_F(ResMgrTest, ReleasingAnUnknownSceneWarnsAndChangesNothing) {
    Res().LoadSceneAsync("Main", [] {});
    Run(1);
    int released = 0;
    // The callback runs although nothing is released: the count of 2 further down includes this
    // call.
    Res().ReleaseScene("Arena", [&] { ++released; });
    Run(1);
    EXPECT_EQ(Roots(), Names{"MainRoot"});
    EXPECT_EQ(capture.text(), "[W]  UnloadSceneAsync Arena error.\n");

    // "" is the current scene; the name stays current after the release, so a second release warns.
    capture.Clear();
    Res().ReleaseScene("", [&] { ++released; });
    Run(1);
    // No callback is given here, and the warning is expected without another frame.
    Res().ReleaseScene("");
    EXPECT_EQ(Roots(), Names{});
    EXPECT_EQ(released, 2);
    EXPECT_EQ(capture.text(), "[W]  UnloadSceneAsync Main .IsDone\n[W]  UnloadSceneAsync Main error.\n");
}

TEST_F(ResMgrTest, IconsLoadFromTheirFolders) {
    Names files;
    auto record = [&](const eng::SpriteAsset& s) { files.push_back(s.key + " " + Relative(s.file)); };
    Res().LoadIconAsync("skill_1", record);
    // Backgrounds are asked for by number: 0 gives equipment_5 and 1 gives equipment_6.
    Res().LoadEquipBgAsync(0, record);
    Res().LoadEquipBgAsync(1, record);
    // The same sprite was already requested as background 0; each request still gets its own
    // callback, in the order of asking.
    Res().LoadEquipIconAsync("equipment_5", record);
    Run(1);
    EXPECT_EQ(files, (Names{"skill_1 icons/skill_1.png", "equipment_5 icons/Equipments/equipment_5.png",
                            "equipment_6 icons/Equipments/equipment_6.png",
                            "equipment_5 icons/Equipments/equipment_5.png"}));
}

TEST_F(ResMgrTest, InstantiatesATemplateAndReleasesTheObject) {
    // A handle turns empty when its object is destroyed, so it can still be tested after the
    // release, where a raw pointer would dangle.
    eng::Handle<eng::GameObject> coin;
    Res().LoadAndInstantiateAsset("Coin", [&](eng::GameObject* object) { coin = object; });
    Res().LoadAndInstantiateAsset("", [&](eng::GameObject*) { ADD_FAILURE() << "an empty key calls back"; });
    Run(1);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Coin");
    Res().ReleaseSceneObject(coin.get());
    Run(1);
    EXPECT_FALSE(coin);
}

TEST_F(ResMgrTest, ASwitchStillRunningWhenTheServiceIsDisposedEndsQuietly) {
    Res().LoadSceneAsync("Main", [] {});
    Run(1);
    bool called = false;
    Res().LoadSceneAsync("Arena", [&] { called = true; });
    // The switch has not had a frame yet. The three frames after this give a leftover callback the
    // chance to show itself. The fixture's destructor disposes once more, so a repeated Dispose
    // has to work.
    Res().Dispose();
    Run(3);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace FrameWork
