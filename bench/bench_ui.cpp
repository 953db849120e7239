// Layout and drawing of a UI page of 100 elements through a renderer that draws nothing: the UI's
// own cost per frame, without the backend's.
#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiFinder.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"

namespace {

using nlohmann::json;

json Rect(float x, float y, float w, float h) {
    return {{"rect", {{"anchorMin", {x, y}}, {"anchorMax", {x, y}}, {"sizeDelta", {w, h}}}}};
}

// One canvas, a page with a group, 11 rows of a rounded panel holding a label, a sprite icon, a
// button with its image and a rich-text number, plus a few more images: 100 elements in all.
json Page() {
    json rows = json::array();
    for (int r = 0; r < 11; ++r) {
        float y = 0.05f + 0.085f * static_cast<float>(r);
        json children = json::array();
        children.push_back({{"name", "Title"}, {"transform", Rect(0.3f, 0.5f, 400, 60)},
                            {"components", {{{"type", "Label"}, {"text", "Row " + std::to_string(r)}}}}});
        children.push_back({{"name", "Icon"}, {"transform", Rect(0.08f, 0.5f, 100, 100)},
                            {"components", {{{"type", "Image"}, {"sprite", "sprites/coin.svg"}}}}});
        children.push_back({{"name", "Buy"}, {"transform", Rect(0.85f, 0.5f, 200, 120)},
                            {"components", {{{"type", "Image"}, {"color", "#4CAF50"}, {"radius", 28}}, {{"type", "Button"}}}},
                            {"children", {{{"name", "Price"}, {"transform", Rect(0.5f, 0.5f, 180, 60)},
                                           {"components", {{{"type", "RichLabel"}, {"spriteAsset", "sprites/digits"},
                                                            {"text", "<sprite name=\"1\"><sprite name=\"2\"><sprite name=\"5\">"}}}}}}}});
        children.push_back({{"name", "Bar"}, {"transform", Rect(0.5f, 0.2f, 500, 20)},
                            {"components", {{{"type", "Image"}, {"sprite", "sprites/bar.svg"}, {"fillMethod", "Horizontal"},
                                             {"fillAmount", 0.6}}}}});
        children.push_back({{"name", "Badge"}, {"transform", Rect(0.95f, 0.9f, 50, 50)},
                            {"components", {{{"type", "Image"}, {"radius", 25}}}}});
        children.push_back({{"name", "Spacer"}, {"transform", Rect(0.5f, 0.5f, 10, 10)}});
        children.push_back({{"name", "Tick"}, {"transform", Rect(0.7f, 0.5f, 40, 40)},
                            {"components", {{{"type", "Image"}, {"sprite", "sprites/tick.svg"}}}}});
        rows.push_back({{"name", "Row" + std::to_string(r)}, {"transform", Rect(0.5f, y, 1000, 150)},
                        {"components", {{{"type", "Image"}, {"color", "#FFF4D6"}, {"radius", 28}}}},
                        {"children", children}});
    }
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}}},
            {"children", {{{"name", "Page"}, {"components", {{{"type", "CanvasGroup"}, {"alpha", 0.9}}}},
                           {"children", rows}}}}};
}

struct Fixture {
    eng::ComponentRegistry registry;
    eng::UiContext context;
    eng::World world{registry};

    Fixture() {
        eng::RegisterUiComponents(registry, context);
        world.Instantiate(Page());
    }
};

void BM_LayoutAndDraw100(benchmark::State& state) {
    Fixture f;
    eng::NullRenderer renderer;
    for (auto _ : state) eng::UiRenderer::Draw(f.world, renderer);
    state.SetLabel(std::to_string(f.world.objectCount() - 1) + " elements");
}
BENCHMARK(BM_LayoutAndDraw100);

// A pick asked again in the same frame with nothing changed: everyone after the first asker shares it.
void BM_HitTest100(benchmark::State& state) {
    Fixture f;
    eng::UiHitTest hits(f.world);
    for (auto _ : state) benchmark::DoNotOptimize(hits.Pick({540, 1800}));
}
BENCHMARK(BM_HitTest100);

// Runs pick after moving a row each time: the walk over the page that a changed layout costs.
template <class Pick>
void AfterEachMove(benchmark::State& state, Pick pick) {
    Fixture f;
    eng::UiHitTest hits(f.world);
    eng::Transform& row = f.world.Find("Canvas/Page/Row10")->transform();
    float x = 0;
    for (auto _ : state) {
        row.rect()->anchoredPosition.x = x = x == 0 ? 1 : 0;
        pick(hits);
    }
}

void BM_HitTestAfterAMove100(benchmark::State& state) {
    AfterEachMove(state, [](const eng::UiHitTest& hits) { benchmark::DoNotOptimize(hits.Pick({540, 1800})); });
}
BENCHMARK(BM_HitTestAfterAMove100);

// Six points asked after a row moved, as the bot looks for a free spot of the field: one at a time,
// and all in one walk.
constexpr std::array<eng::Vec2, 6> kSixPoints{{{540, 1800}, {540, 1000}, {300, 600}, {800, 400}, {540, 100}, {100, 1900}}};

void BM_HitTestSixPointsOneByOne100(benchmark::State& state) {
    AfterEachMove(state, [](const eng::UiHitTest& hits) {
        for (const eng::Vec2& at : kSixPoints) benchmark::DoNotOptimize(hits.Pick(at));
    });
}
BENCHMARK(BM_HitTestSixPointsOneByOne100);

void BM_HitTestSixPointsInOneWalk100(benchmark::State& state) {
    std::array<eng::GameObject*, kSixPoints.size()> found;
    AfterEachMove(state, [&](const eng::UiHitTest& hits) {
        hits.Pick(kSixPoints, found);
        benchmark::DoNotOptimize(found);
    });
}
BENCHMARK(BM_HitTestSixPointsInOneWalk100);

// A pick after the tree changed (a row moved among its siblings, as a damage number does when it
// comes on top): the canvas list is worked out again before the walk.
void BM_HitTestAfterATreeChange100(benchmark::State& state) {
    Fixture f;
    eng::UiHitTest hits(f.world);
    eng::Transform& row = f.world.Find("Canvas/Page/Row10")->transform();
    for (auto _ : state) {
        row.SetAsFirstSibling();
        row.SetAsLastSibling();
        benchmark::DoNotOptimize(hits.Pick({540, 1800}));
    }
}
BENCHMARK(BM_HitTestAfterATreeChange100);

// Every child of a row sent somewhere on screen, one after another, as coins fly in a batch.
void BM_MoveSiblings100(benchmark::State& state) {
    Fixture f;
    eng::Transform& row = f.world.Find("Canvas/Page/Row5")->transform();
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1 : 0;
        for (size_t i = 0; i < row.childCount(); ++i)
            eng::UiLayout::SetWorldPosition(*row.GetChild(i), {100 + x + 10.0f * static_cast<float>(i), 700, 0});
    }
}
BENCHMARK(BM_MoveSiblings100);

// A main menu over the battle: a bar across the top and columns down the sides of round buttons,
// each with a badge, an icon and two labels that take no touches, plus panels of decoration; the
// bot's six points on the free field in the middle, asked after something moved. 120 elements, 16
// of them buttons.
json Menu() {
    const json off = {{"type", "Image"}, {"raycastTarget", false}};
    const json label = {{"type", "Label"}, {"text", "12.3k"}, {"raycastTarget", false}};
    auto button = [&](const std::string& name, float x, float y) {
        json parts = json::array();
        for (const char* part : {"Badge", "Icon", "Count", "Title"})
            parts.push_back({{"name", part}, {"transform", Rect(0.5f, 0.5f, 100, 40)}, {"components", {part[0] == 'C' || part[0] == 'T' ? label : off}}});
        return json{{"name", name}, {"transform", Rect(x, y, 150, 150)},
                    {"components", {{{"type", "Image"}, {"radius", 75}}, {{"type", "Button"}}}}, {"children", parts}};
    };
    auto column = [&](const std::string& name, float x, float y0, float dx, float dy) {
        json buttons = json::array();
        for (int i = 0; i < 4; ++i)
            buttons.push_back(button(name + std::to_string(i), x + dx * static_cast<float>(i), y0 + dy * static_cast<float>(i)));
        return json{{"name", name}, {"transform", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}},
                    {"children", buttons}};
    };
    json decor = json::array();
    for (int i = 0; i < 40; ++i)
        decor.push_back({{"name", "Leaf"}, {"transform", Rect(0.1f + 0.02f * static_cast<float>(i), 0.05f, 20, 20)}, {"components", {off}}});
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}}},
            {"children", {column("Top", 0.15f, 0.95f, 0.23f, 0), column("Left", 0.08f, 0.3f, 0, 0.1f),
                          column("Right", 0.92f, 0.3f, 0, 0.1f), column("Bottom", 0.2f, 0.1f, 0.2f, 0),
                          {{"name", "Decor"}, {"children", decor}}}}};
}

void BM_HitTestFieldOfAMenu(benchmark::State& state) {
    eng::ComponentRegistry registry;
    eng::UiContext context;
    eng::World world{registry};
    eng::RegisterUiComponents(registry, context);
    world.Instantiate(Menu());
    constexpr std::array<eng::Vec2, 6> field{{{540, 1000}, {700, 1100}, {380, 900}, {540, 1250}, {800, 850}, {300, 1200}}};
    std::array<eng::GameObject*, field.size()> found;
    eng::Transform& moving = world.Find("Canvas/Top/Top0")->transform();
    float x = 0;
    for (auto _ : state) {
        moving.rect()->anchoredPosition.x = x = x == 0 ? 1 : 0;
        eng::UiHitTest(world).Pick(field, found);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::to_string(world.objectCount()) + " elements");
}
BENCHMARK(BM_HitTestFieldOfAMenu);

// A script's or the bot's path lookup over the page.
void BM_FindByPathSuffix100(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(eng::UiFinder::FindByPathSuffix(f.world, "Row7/Buy/Price"));
}
BENCHMARK(BM_FindByPathSuffix100);

// A path lookup after a coin came or went under another child of the canvas, as coins fly to the
// gold counter beside the page that is looked into.
void BM_FindByPathSuffixAfterACoinElsewhere100(benchmark::State& state) {
    Fixture f;
    eng::Transform& counter = f.world.CreateObject("Counter", &f.world.Find("Canvas")->transform())->transform();
    eng::Transform& coin = f.world.CreateObject("Coin")->transform();
    bool in = false;
    for (auto _ : state) {
        coin.SetParent((in = !in) ? &counter : nullptr, false);
        benchmark::DoNotOptimize(eng::UiFinder::FindByPathSuffix(f.world, "Row7/Buy/Price"));
    }
}
BENCHMARK(BM_FindByPathSuffixAfterACoinElsewhere100);

// Runs ask after a damage number came on top of the others on a canvas of its own below the page,
// as one does a few times a second in battle: the tree changed, the page did not.
template <class Ask>
void AfterADamageNumber(benchmark::State& state, Ask ask) {
    Fixture f;
    json numbers = json::array();
    for (int i = 0; i < 8; ++i) numbers.push_back({{"name", "Number"}, {"components", {{{"type", "Label"}, {"raycastTarget", false}}}}});
    f.world.Instantiate({{"name", "Hud"}, {"components", {{{"type", "Canvas"}, {"sortingOrder", -1}}}}, {"children", numbers}});
    eng::Transform& hud = f.world.Find("Hud")->transform();
    for (auto _ : state) {
        hud.GetChild(0)->SetAsLastSibling();
        ask(f.world);
    }
}

void BM_FindByPathSuffixAfterADamageNumber100(benchmark::State& state) {
    AfterADamageNumber(state, [](const eng::World& w) { benchmark::DoNotOptimize(eng::UiFinder::FindByPathSuffix(w, "Row7/Buy/Price")); });
}
BENCHMARK(BM_FindByPathSuffixAfterADamageNumber100);

void BM_HitTestSixPointsAfterADamageNumber100(benchmark::State& state) {
    std::array<eng::GameObject*, kSixPoints.size()> found;
    AfterADamageNumber(state, [&](const eng::World& w) {
        eng::UiHitTest(w).Pick(kSixPoints, found);
        benchmark::DoNotOptimize(found);
    });
}
BENCHMARK(BM_HitTestSixPointsAfterADamageNumber100);

}  // namespace
