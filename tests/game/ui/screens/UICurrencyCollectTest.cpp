/*
 * Plays the burst of currency icons on a bare engine, with no game data or pages behind it. The
 * fixture builds a small canvas from JSON, a test starts bursts with CollectFX, and time is
 * advanced in fixed steps to chosen moments between the phases. A burst keeps its copies under a
 * holder, a child of the Collect element, so the tests follow it through parentOfCurrency and see
 * from the remaining children whether it has cleaned up. Build has to come before anything that
 * reads the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/screens/UICurrencyCollect.h"

namespace {

// The last copy rests longer than the others take to scatter, so the rest can be seen.
constexpr float kBoom = 0.3f, kStop = 0.4f, kCollect = 0.5f, kRange = 150;

// A canvas with a counter icon near the top and the rain's element below it, tuned as the page
// template tunes it.
nlohmann::json Bed(int minIcon, int maxIcon) {
    // Wraps position and size in the nesting a template uses for its transform, so the elements
    // below differ just in their numbers.
    auto rect = [](float x, float y, float w, float h) {
        return nlohmann::json{{"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}}};
    };
    return {{"name", "UI"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "Counter"}, {"transform", rect(-300, 800, 100, 100)},
               {"components", {{{"type", "Image"}, {"sprite", "sprites/ui_coin.svg"}, {"raycastTarget", true}}}}},
              {{"name", "Collect"}, {"transform", rect(0, -200, 10, 10)},
               {"components",
                {{{"type", "UICurrencyCollect"}, {"minIcon", minIcon}, {"maxIcon", maxIcon}, {"range", kRange},
                  {"timeToBoom", kBoom}, {"timeToStop", kStop}, {"timeToCollect", kCollect},
                  {"iconImage", "Counter"}}}}}}}};
}

class UICurrencyCollectTest : public ::testing::Test {
protected:
    // The component types must be registered before a template naming them is instantiated, which
    // is why this happens ahead of any Build.
    UICurrencyCollectTest() : engine({}) {
        eng::log::SetQuiet(true);
        brindlewick::RegisterGameComponents(engine.registry());
    }
    // A new canvas replaces the pointer in ui but does not destroy the old one. A test that builds
    // more than once has to destroy the former canvas itself.
    UICurrencyCollect& Build(int minIcon, int maxIcon) {
        ui = engine.world().Instantiate(std::make_shared<const nlohmann::json>(Bed(minIcon, maxIcon)));
        return *ui->Find("Collect")->GetComponent<UICurrencyCollect>();
    }
    void RunFor(double seconds) {
        // The small margin absorbs rounding in the summed step times. Without it, a clock that
        // lands a hair short of the end would run one step too many.
        const double end = engine.time().time() + seconds;
        while (engine.time().time() + 1e-9 < end) engine.StepFixed();
    }
    // There is one holder per burst in progress, so an empty result means that no burst has left
    // anything behind.
    std::vector<eng::GameObject*> Holders() const {
        std::vector<eng::GameObject*> holders;
        eng::Transform& collect = ui->Find("Collect")->transform();
        for (size_t i = 0; i < collect.childCount(); ++i) holders.push_back(&collect.GetChild(i)->gameObject());
        return holders;
    }
    static eng::Vec3 At(const eng::GameObject& go) { return eng::UiLayout::WorldPosition(go.transform()); }
    static float Distance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    eng::Engine engine;
    eng::GameObject* ui = nullptr;
};

// The upper limit is exclusive, so 5..10 gives 5 to 9 copies and 1..2 gives exactly one. Equal
// limits are allowed and give that number: 4..4 makes 4.
TEST_F(UICurrencyCollectTest, CopiesNumberFromMinUpToButNotIncludingMax) {
    struct Case {
        int minIcon, maxIcon, lowest, highest;
    };
    const Case cases[] = {{5, 10, 5, 9}, {4, 4, 4, 4}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        UICurrencyCollect& rain = Build(c.minIcon, c.maxIcon);
        // The count is drawn anew for each burst, so several are started to give a wrong limit a
        // chance to show. No time passes between them, and parentOfCurrency names the newest
        // holder.
        for (int burst = 0; burst < 20; ++burst) {
            rain.CollectFX({0, 0, 0}, nullptr);
            const auto count = static_cast<int>(rain.parentOfCurrency.get()->transform().childCount());
            EXPECT_GE(count, c.lowest) << c.minIcon << ".." << c.maxIcon;
            EXPECT_LE(count, c.highest) << c.minIcon << ".." << c.maxIcon;
        }
        engine.world().Destroy(ui);
        engine.StepFixed();
    }
}

// One burst from start to end: out of the element (wherever the caller says it starts), the last copy
// resting while the others scatter, all flying into the counter, and nothing left behind.
TEST_F(UICurrencyCollectTest, ABurstScattersRestsFliesIntoTheIconAndIsRemoved) {
    // Limits of 6 and 7 leave 6 as the one possible count, which keeps the rest of the test free
    // of chance.
    UICurrencyCollect& rain = Build(6, 7);
    EXPECT_FALSE(rain.isPlaying());
    const eng::Vec3 start = At(rain.gameObject());
    const eng::Vec3 counter = At(*ui->Find("Counter"));
    rain.CollectFX({999, 999, 0}, nullptr);
    EXPECT_FLOAT_EQ(rain.startPos().x, start.x);
    EXPECT_FLOAT_EQ(rain.startPos().y, start.y);
    eng::GameObject* holder = rain.parentOfCurrency.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "parentOfCurrency");
    std::vector<eng::GameObject*> copies;
    for (size_t i = 0; i < holder->transform().childCount(); ++i) copies.push_back(&holder->transform().GetChild(i)->gameObject());
    ASSERT_EQ(copies.size(), 6u);
    for (eng::GameObject* copy : copies) {
        EXPECT_LT(Distance(At(*copy), start), 0.01f);
        std::vector<eng::Graphic*> graphics;
        copy->GetComponentsInChildren(graphics, true);
        for (eng::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget()) << "a copy must not take touches";
    }

    // 0.35 s lies between the end of the scattering at 0.3 s and the end of the last copy's rest
    // at 0.4 s, the one stretch where the two behaviours can be told apart.
    RunFor(kBoom + 0.05);
    for (size_t i = 0; i + 1 < copies.size(); ++i) EXPECT_LE(Distance(At(*copies[i]), start), kRange + 0.01f);
    EXPECT_LT(Distance(At(*copies.back()), start), 0.01f) << "the last copy waits before it scatters";

    // This brings the clock to 1.15 s. A burst lasts 0.3 + 0.4 + 0.5 = 1.2 s, so it is nearly over
    // but its holder still exists. The next 0.1 s carries it past the end.
    RunFor(kStop + kCollect - 0.1);
    ASSERT_NE(rain.parentOfCurrency.get(), nullptr) << "still flying";
    // The flight eases out, so near its end every copy is all but on the counter.
    for (eng::GameObject* copy : copies) EXPECT_LT(Distance(At(*copy), counter), 20) << "flying into the counter";
    RunFor(0.1);
    EXPECT_EQ(rain.parentOfCurrency.get(), nullptr);
    EXPECT_TRUE(Holders().empty());
}

TEST_F(UICurrencyCollectTest, OverlappingBurstsKeepTheirOwnCopiesAndEachEndsOnItsOwn) {
    UICurrencyCollect& rain = Build(3, 4);
    rain.CollectFX({0, 0, 0}, nullptr);
    // The next burst overwrites parentOfCurrency, so the handle is copied. Unlike a plain pointer,
    // it reads as null once the holder has been destroyed, and the checks below rely on that.
    eng::Handle<eng::GameObject> first = rain.parentOfCurrency;
    RunFor(0.1);
    rain.CollectFX({0, 0, 0}, nullptr);
    eng::Handle<eng::GameObject> second = rain.parentOfCurrency;
    EXPECT_EQ(Holders().size(), 2u);
    EXPECT_EQ(first.get()->transform().childCount(), 3u);
    EXPECT_EQ(second.get()->transform().childCount(), 3u);

    // The first burst is now 1.25 s old and past its 1.2 s, while the second, started 0.1 s later,
    // is at 1.15 s.
    RunFor(kStop + kBoom + kCollect - 0.05);
    EXPECT_EQ(first.get(), nullptr) << "the first burst has landed";
    EXPECT_NE(second.get(), nullptr) << "the second is still on its way";
    RunFor(0.15);
    EXPECT_TRUE(Holders().empty()) << "no holder is left behind";
}

TEST_F(UICurrencyCollectTest, AGivenIconBecomesTheTargetAndAMissingOneIsReported) {
    UICurrencyCollect& rain = Build(2, 3);
    eng::GameObject* other = engine.world().Instantiate(std::make_shared<const nlohmann::json>(nlohmann::json{
        {"name", "Gem"},
        {"transform", {{"rect", {{"anchoredPosition", {300, 800}}, {"sizeDelta", {80, 80}}}}}},
        {"components", {{{"type", "Image"}}}}}), &ui->transform());
    // Passing an icon replaces the target from the template for good, not for this burst alone.
    rain.CollectFX({0, 0, 0}, other->GetComponent<eng::Image>());
    EXPECT_EQ(rain.iconImage.get(), other->GetComponent<eng::Image>()) << "later bursts fly there too";
    RunFor(kStop + kBoom + kCollect + 0.2);
    EXPECT_TRUE(Holders().empty());

    // Destroying the current target empties the handle to it. The burst below passes no icon
    // either and does not go back to the template's Counter, so it has nowhere to fly and must
    // start nothing.
    engine.world().Destroy(other);
    engine.StepFixed();
    eng::log::Capture capture;
    rain.CollectFX({0, 0, 0}, nullptr);
    EXPECT_TRUE(capture.Contains("Collect: no icon to collect into")) << capture.text();
    EXPECT_TRUE(Holders().empty());
}

TEST_F(UICurrencyCollectTest, TuningThatCannotWorkStopsTheTemplateNamingTheKey) {
    struct Case {
        int minIcon, maxIcon;
        const char* key;
    };
    // Zero copies and an upper limit below the lower one are the two refused settings. The error
    // has to name the offending key, so that whoever edits the template can find it.
    for (const Case& c : {Case{0, 3, "minIcon"}, Case{5, 4, "maxIcon"}}) {
        try {
            engine.world().Instantiate(Bed(c.minIcon, c.maxIcon));
            // Reached when nothing was thrown. Without it, a template that wrongly loads would
            // pass unnoticed.
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
