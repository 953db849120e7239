#include <filesystem>
#include <fstream>

#include "engine/tween/GraphicTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

static_assert(Fadable<Image> && Fillable<Image> && Fadable<Label> && Fadable<CanvasGroup> && Fadable<RichLabel>,
              "the fade and fill tweens drive the widgets");

json Sprite(const std::string& name) { return {{"type", "Image"}, {"sprite", name}}; }
json Group(float alpha) { return {{"type", "CanvasGroup"}, {"alpha", alpha}}; }

class UiRendererTest : public UiFixture {
protected:
    RecordingRenderer renderer;

    std::vector<RecordingRenderer::Call> Draw() {
        renderer.Begin(Color::Black());
        UiRenderer::Draw(*world, renderer);
        return renderer.calls;
    }
};

TEST_F(UiRendererTest, CanvasesBySortingOrderThenHierarchyParentsFirst) {
    Make(CanvasOf({Element("Top", At(.5f, .5f, 10, 10), {Sprite("top")})}, 5, "Upper"));
    Make(CanvasOf({Element("A", At(.5f, .5f, 10, 10), {Sprite("a")},
                           {Element("A1", At(.5f, .5f, 10, 10), {Sprite("a1")})}),
                   Element("B", At(.5f, .5f, 10, 10), {Sprite("b")})},
                  1, "Lower"));
    Make(CanvasOf({Element("Hidden", At(.5f, .5f, 10, 10), {Sprite("hidden")})}, 9, "Off"))->SetActive(false);
    Draw();
    EXPECT_EQ(renderer.Names(),
              (std::vector<std::string>{"content/a", "content/a1", "content/b", "content/top"}));
}

TEST_F(UiRendererTest, CanvasGroupAlphasMultiplyDownTheTree) {
    Make(CanvasOf({Element("Page", At(.5f, .5f, 10, 10), {Group(0.5f), Sprite("page")},
                           {Element("Inner", At(.5f, .5f, 10, 10), {Group(0.5f)},
                                    {Element("Icon", At(.5f, .5f, 10, 10), {{{"type", "Image"}, {"sprite", "icon"},
                                                                             {"color", "#FFFFFF80"}}})})})}));
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color.a, 128);
    EXPECT_EQ(calls[1].color.a, 32);  // 128 of its own, halved twice

    world->Find("Canvas/Page")->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(Draw().empty());
}

struct FillCase {
    const char* name;
    json image;
    std::string kind;  // the draw call expected, empty: none
    RectF dst;
    RectF source;
    float amount;  // radial fill or panel radius
    float angle;
};

// The element is 200x100 with its top-left corner at (100, 200) in drawing coordinates.
const FillCase kFills[] = {
    {"whole sprite", {{"sprite", "bar"}}, "sprite", {100, 200, 200, 100}, {0, 0, 1, 1}, 0, 0},
    {"horizontal from the left",
     {{"sprite", "bar"}, {"fillMethod", "Horizontal"}, {"fillAmount", 0.25}},
     "sprite", {100, 200, 50, 100}, {0, 0, 0.25f, 1}, 0, 0},
    {"horizontal from the right",
     {{"sprite", "bar"}, {"fillMethod", "Horizontal"}, {"fillOrigin", 1}, {"fillAmount", 0.25}},
     "sprite", {250, 200, 50, 100}, {0.75f, 0, 0.25f, 1}, 0, 0},
    {"vertical from the bottom",
     {{"sprite", "bar"}, {"fillMethod", "Vertical"}, {"fillAmount", 0.25}},
     "sprite", {100, 275, 200, 25}, {0, 0.75f, 1, 0.25f}, 0, 0},
    {"vertical from the top",
     {{"sprite", "bar"}, {"fillMethod", "Vertical"}, {"fillOrigin", 1}, {"fillAmount", 0.25}},
     "sprite", {100, 200, 200, 25}, {0, 0, 1, 0.25f}, 0, 0},
    {"radial from the top",
     {{"sprite", "bar"}, {"fillMethod", "Radial360"}, {"fillOrigin", 2}, {"fillAmount", 0.3}},
     "radial", {100, 200, 200, 100}, {0, 0, 1, 1}, 0.3f, 0},
    {"radial from the left",
     {{"sprite", "bar"}, {"fillMethod", "Radial360"}, {"fillOrigin", 3}, {"fillAmount", 0.3}},
     "radial", {100, 200, 200, 100}, {0, 0, 1, 1}, 0.3f, 270},
    {"empty fill draws nothing", {{"sprite", "bar"}, {"fillMethod", "Horizontal"}, {"fillAmount", 0}}, "", {}, {}, 0, 0},
    {"plain rounded panel", {{"radius", 28}}, "rounded", {100, 200, 200, 100}, {0, 0, 1, 1}, 28, 0},
    {"plain panel filled halfway", {{"radius", 28}, {"fillMethod", "Horizontal"}, {"fillAmount", 0.5}},
     "rounded", {100, 200, 100, 100}, {0, 0, 1, 1}, 28, 0},
    {"radius larger than the panel is capped", {{"radius", 80}}, "rounded", {100, 200, 200, 100}, {0, 0, 1, 1}, 50, 0},
    {"plain square panel", json::object(), "rect", {100, 200, 200, 100}, {0, 0, 1, 1}, 0, 0},
};

TEST_F(UiRendererTest, ImageFillsCropOrSweepTheirSprite) {
    for (const auto& c : kFills) {
        SCOPED_TRACE(c.name);
        json image = c.image;
        image["type"] = "Image";
        json rect = {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
                     {"anchoredPosition", {100, -200}}, {"sizeDelta", {200, 100}}};
        GameObject* page = Make(CanvasOf({Element("Bar", rect, {image})}));
        auto calls = Draw();
        world->Destroy(page);
        Frame();
        if (c.kind.empty()) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.kind);
        ExpectRectNear(calls[0].rect, c.dst);
        ExpectRectNear(calls[0].source, c.source);
        EXPECT_NEAR(calls[0].amount, c.amount, 1e-5f);
        EXPECT_EQ(calls[0].angle, c.angle);
    }
}

TEST_F(UiRendererTest, FillAmountIsClampedForTheFillTween) {
    Image image;
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.fillAmount(), 0);
}

TEST_F(UiRendererTest, LabelsDrawTheirTextInTheirRect) {
    Make(CanvasOf({Element("Title", At(.5f, .5f, 400, 80),
                           {{{"type", "Label"}, {"text", "Gold"}, {"color", "#FFD54A"}, {"align", "center"}}})}));
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "Gold");
    EXPECT_EQ(calls[0].color, Color::Hex("#FFD54A"));
    ExpectRectNear(calls[0].rect, {340, 920, 400, 80});
}

struct ParseCase {
    const char* text;
    std::vector<RichLabel::Run> runs;
};

const ParseCase kParses[] = {
    {"<sprite name=\"1\"><sprite name=\"2\"><sprite name=\"5\">", {{true, "1"}, {true, "2"}, {true, "5"}}},
    {"x<sprite name=\"crit\">y", {{false, "x"}, {true, "crit"}, {false, "y"}}},
    {"<sprite name=7>", {{true, "7"}}},
    {"<sprite> and <sprite name=\"", {{false, "<sprite> and <sprite name=\""}}},
    {"", {}},
};

TEST_F(UiRendererTest, RichTextSplitsIntoTextAndGlyphRuns) {
    for (const auto& c : kParses) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichLabel::Parse(c.text), c.runs);
    }
}

TEST_F(UiRendererTest, RichLabelsLineUpGlyphsAndTextCentred) {
    auto dir = std::filesystem::temp_directory_path() / "brindlewick_ui_glyphs";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "1.svg") << "<svg/>";
    std::ofstream(dir / "2.png") << "png";
    context.resolveSprite = [&](const std::string& s) { return (dir / s).string(); };
    Make(CanvasOf({Element("Damage", At(.5f, .5f, 400, 100),
                           {{{"type", "RichLabel"}, {"text", "<sprite name=\"1\">x<sprite name=\"2\">"},
                             {"spriteAsset", "."}, {"size", 40}, {"glyphAspect", 0.5},
                             {"align", "center"}, {"valign", "middle"}}})}));
    auto calls = Draw();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(calls.size(), 3u);
    // 20 + 20 (one character) + 20 wide, centred in 400 from x = 340.
    EXPECT_EQ(calls[0].kind, "sprite");
    EXPECT_EQ(std::filesystem::path(calls[0].what).filename(), "1.svg");
    ExpectRectNear(calls[0].rect, {510, 940, 20, 40});
    EXPECT_EQ(calls[1].what, "x");
    ExpectRectNear(calls[1].rect, {530, 940, 20, 40});
    EXPECT_EQ(std::filesystem::path(calls[2].what).filename(), "2.png");
    ExpectRectNear(calls[2].rect, {550, 940, 20, 40});
}

}  // namespace
}  // namespace eng
