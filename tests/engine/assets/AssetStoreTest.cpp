/*
 * Drives the asset store the way a game loop would: requests are queued, Deliver runs them, and
 * the results are read from what the callbacks recorded, from the world's root objects and from
 * the captured log. The fixture gives each test its own registry, world and store over the same
 * fixture catalog. Failure tests look for three things together: no callback, one log line naming
 * the culprit, and a world left as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

const std::filesystem::path kContent = std::filesystem::path(BRINDLEWICK_FIXTURES_DIR) / "assets";

class AssetStoreTest : public ::testing::Test {
protected:
    AssetStoreTest() : world(registry), store(world) {
        log::SetQuiet(true);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded here and the test body still runs.
        EXPECT_TRUE(store.LoadCatalog(kContent));
    }

    // The callback keeps a reference to out and runs in a later Deliver, so the vector has to
    // outlive that call. Each asset is copied into it.
    template <class T>
    void Record(std::string key, std::vector<T>& out) {
        store.Load<T>(std::move(key), [&out](const T& asset) { out.push_back(asset); });
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (const auto& root : world.roots()) names.push_back(root->name());
        return names;
    }
    std::string Relative(const std::filesystem::path& file) const {
        return file.lexically_relative(kContent).generic_string();
    }

    // The order matters: members are built from top to bottom, and the world needs the registry as
    // the store needs the world. The capture is ready before the constructor's body runs, so
    // messages from loading the catalog would land in it and break the exact log comparisons.
    ComponentRegistry registry;
    World world;
    AssetStore store;
    log::Capture capture;
};

using Names = std::vector<std::string>;

TEST_F(AssetStoreTest, CallbacksArriveInTheNextDeliverNeverInsideTheRequest) {
    std::vector<TextAsset> texts;
    Record("Stage", texts);
    EXPECT_TRUE(texts.empty());
    store.Deliver();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, "Stage");
    EXPECT_EQ(texts[0].text, "Id,Hp\n1,10\n");

    // A load asked for from a callback waits for the following frame.
    std::vector<TextAsset> later;
    // The outer callback runs in the first Deliver and queues the inner load there. That Deliver
    // must not pick it up, or a callback that keeps asking for more could hold up the frame
    // without end.
    store.Load<TextAsset>("Stage", [&](const TextAsset&) { Record("Stage", later); });
    store.Deliver();
    EXPECT_TRUE(later.empty());
    store.Deliver();
    EXPECT_EQ(later.size(), 1u);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(AssetStoreTest, DuplicateKeyCallsBackOncePerAssetAndAThrowingCallbackDoesNotStopTheOther) {
    std::vector<std::string> texts;
    store.Load<TextAsset>("Ability", [&](const TextAsset& t) {
        // The text is stored before the throw, so the list shows both calls: the patched table
        // first and the shipped one second, in catalog order.
        texts.push_back(t.text);
        if (texts.size() == 1) throw std::runtime_error("boom");
    });
    store.Deliver();
    EXPECT_EQ(texts, (Names{"Id,Name\n9,Patched\n", "Id,Name\n1,Punch\n2,Kick\n"}));
    EXPECT_EQ(capture.text(), "[E] asset callback Ability: boom\n");
}

TEST_F(AssetStoreTest, SpritesAndClipsCarryTheirResolvedFileAndKindsDoNotMix) {
    std::vector<SpriteAsset> sprites;
    std::vector<AudioAsset> clips;
    std::vector<ObjectTemplate> templates;
    Record("Hero", sprites);
    Record("Hit", clips);
    // The same key is requested as a sprite and as a template, and each request has to receive its
    // own kind only.
    Record("Hero", templates);
    store.Deliver();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].key, "Hero");
    EXPECT_EQ(Relative(sprites[0].file), "sprites/Hero.svg");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(Relative(clips[0].file), "sounds/Hit.wav");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(Relative(templates[0].file), "templates/Hero.json");
}

TEST_F(AssetStoreTest, MissingKeyLogsOneLineNamingKeyAndKindAndNeverCallsBack) {
    int calls = 0;
    store.Load<TextAsset>("Nope", [&](const TextAsset&) { ++calls; });
    store.Load<SpriteAsset>("Stage", [&](const SpriteAsset&) { ++calls; });  // a text key, not a sprite
    store.LoadScene("Nowhere", [&] { ++calls; });
    // An empty key is passed over without a message, which is why six requests leave just three
    // log lines.
    store.Load<TextAsset>("", [&](const TextAsset&) { ++calls; });
    store.LoadScene("", [&] { ++calls; });
    store.UnloadScene("", [&] { ++calls; });
    // Several frames are run so that a callback arriving late would be counted too.
    for (int frame = 0; frame < 3; ++frame) store.Deliver();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.text(),
              "[E] asset 'Nope' (text) is not in the catalog\n"
              "[E] asset 'Stage' (sprite) is not in the catalog\n"
              "[E] asset 'Nowhere' (scene) is not in the catalog\n");
}

TEST_F(AssetStoreTest, MissingOrMalformedFileLogsOneLineNamingTheFileAndNeverCallsBack) {
    int calls = 0;
    struct Case {
        std::function<void()> load;
        const char* file;
        const char* fault;
    };
    // Both keys are in the catalog, so the lookup succeeds and the fault only shows when the file
    // itself is opened or parsed.
    const Case cases[] = {
        {[&] { store.Load<SpriteAsset>("Ghost", [&](const SpriteAsset&) { ++calls; }); }, "sprites/Ghost.svg",
         "file not found"},
        {[&] { store.Load<ObjectTemplate>("Broken", [&](const ObjectTemplate&) { ++calls; }); },
         "templates/Broken.json", "parse error at line 3, column 18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Twice: a file that failed once is reported again on the next load, not silently dropped.
        for (int attempt = 0; attempt < 2; ++attempt) {
            capture.Clear();
            c.load();
            store.Deliver();
            // The second Deliver would reveal a failed request that stayed in the queue, as a
            // second log line or a late callback.
            store.Deliver();
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
            EXPECT_TRUE(capture.Contains((kContent / c.file).string())) << capture.text();
            EXPECT_TRUE(capture.Contains(c.fault)) << capture.text();
        }
    }
}

// The first Coin is delivered before the others are requested, so the later two must take the
// earlier parse rather than share one frame's work.
TEST_F(AssetStoreTest, TemplatesAreParsedOncePerFileAndShared) {
    std::vector<ObjectTemplate> templates;
    Record("Coin", templates);
    store.Deliver();
    Record("Coin", templates);
    Record("CoinAlias", templates);
    store.Deliver();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0].json, templates[1].json);
    EXPECT_EQ(templates[0].json, templates[2].json) << "two keys for one file share its parse";
    // The parse is shared by file, but the key stays the one each caller asked for.
    EXPECT_EQ(templates[2].key, "CoinAlias");
}

TEST_F(AssetStoreTest, InstantiateBuildsTheTemplateOrLogsItsKey) {
    std::vector<ObjectTemplate> templates;
    Record("Coin", templates);
    // BadComponent is well-formed JSON, so it loads like any other template and fails only when an
    // object is built from it.
    Record("BadComponent", templates);
    store.Deliver();
    ASSERT_EQ(templates.size(), 2u);

    GameObject* parent = world.CreateObject("Pile");
    GameObject* coin = store.Instantiate(templates[0], &parent->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(world.Find("Pile/Coin/Shine")->transform().parent(), &coin->transform());
    EXPECT_EQ(coin->tag(), "Pickup");

    EXPECT_EQ(store.Instantiate(templates[1]), nullptr);
    // A template that was never loaded holds nothing to build. It gives null and the second of the
    // two expected log lines.
    EXPECT_EQ(store.Instantiate(ObjectTemplate{}), nullptr);
    EXPECT_EQ(capture.Count("\n"), 2u) << capture.text();
    EXPECT_TRUE(capture.Contains("[E] template 'BadComponent': ")) << capture.text();
    EXPECT_TRUE(capture.Contains("NoSuchComponent")) << capture.text();
    // The coin hangs under Pile, so a second root here could only be something left over from a
    // failed build.
    EXPECT_EQ(RootNames(), (Names{"Pile"}));
}

TEST_F(AssetStoreTest, SceneLoadReplacesTheActiveScenesRootsAndKeepsPersistentOnes) {
    world.CreateObject("Leftover");
    world.DontDestroyOnLoad(world.CreateObject("Keeper"));
    int done = 0;
    store.LoadScene("Main", [&] { ++done; });
    // The request alone changes nothing: the old roots stay until Deliver swaps the scene.
    EXPECT_EQ(RootNames(), (Names{"Leftover", "Keeper"}));
    store.Deliver();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RootNames(), (Names{"Keeper", "Ground", "Hero"}));
    ASSERT_NE(world.Find("Hero/Sword"), nullptr);
    GameObject* copy = world.Instantiate(*world.Find("Hero/Sword"));
    ASSERT_NE(copy, nullptr) << "scene objects can be copied, as from a template";
    EXPECT_EQ(copy->name(), "Sword");

    store.LoadScene("Arena", [&] { ++done; });
    store.Deliver();
    // Ground, Hero and the copied Sword are all gone from the roots, while Keeper outlives a
    // second load as well.
    EXPECT_EQ(RootNames(), (Names{"Keeper", "Arena"}));

    // Main went with the Arena load; only Arena is still there to unload.
    store.UnloadScene("Main", [&] { ++done; });
    store.UnloadScene("Arena", [&] { ++done; });
    EXPECT_EQ(RootNames(), (Names{"Keeper", "Arena"}));
    store.Deliver();
    // Three of the four requests call back: both loads and the unload of Arena. Unloading Main
    // logs its line instead and leaves the count alone.
    EXPECT_EQ(done, 3);
    EXPECT_EQ(RootNames(), (Names{"Keeper"}));
    EXPECT_EQ(capture.text(), "[E] scene 'Main' is not loaded\n");
}

TEST_F(AssetStoreTest, MalformedSceneKeepsTheCurrentSceneAndNeverCallsBack) {
    struct Case {
        const char* key;
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"Broken", "scenes/Broken.json", "parse error at line 3, column 1"},
        {"Shapeless", "scenes/Shapeless.json", "a scene needs an \"objects\" array"},
    };
    // Arena is loaded once, before the loop, so the second bad scene also checks that the first
    // one left it in place.
    store.LoadScene("Arena", [] {});
    store.Deliver();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        capture.Clear();
        int done = 0;
        store.LoadScene(c.key, [&] { ++done; });
        store.Deliver();
        EXPECT_EQ(done, 0);
        EXPECT_EQ(RootNames(), (Names{"Arena"}));
        EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
        EXPECT_TRUE(capture.Contains((kContent / c.file).string())) << capture.text();
        EXPECT_TRUE(capture.Contains(c.fault)) << capture.text();
    }
    // The kept scene is still the one the store unloads under its key.
    store.UnloadScene("Arena", [] {});
    store.Deliver();
    EXPECT_EQ(RootNames(), Names{});
}

TEST_F(AssetStoreTest, SceneObjectThatFailsIsReportedAndTheRestLoad) {
    int done = 0;
    store.LoadScene("Patchy", [&] { ++done; });
    store.Deliver();
    // The callback still comes although one object failed, so a caller cannot take it as proof
    // that the whole scene was built.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RootNames(), (Names{"Before", "After"}));
    EXPECT_EQ(capture.Count("\n"), 1u) << capture.text();
    // The index counts from zero: objects[1] is the one between Before and After.
    EXPECT_TRUE(capture.Contains("scene 'Patchy': " + (kContent / "scenes/Patchy.json").string() + ": objects[1]: "))
        << capture.text();
}

}  // namespace
}  // namespace eng
