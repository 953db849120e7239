/*
 * Checks what the UI renderer draws for images, labels, rich labels and canvas groups. The first
 * group of tests draws into a RecordingRenderer and compares the list of calls: their order,
 * rectangles, colours and crops. The second draws with the SDL software renderer and measures lit
 * pixels, for what a call list can't show, such as real text size, fading and tilt. In both,
 * templates are instantiated in the fixture's world and drawn directly; Frame() is run mainly to
 * clear away a destroyed page before the next case.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/tween/GraphicTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Label.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

// Checked while compiling, so a widget that loses the members a tween works through stops the
// build here and not at some distant use.
static_assert(Fadable<Image> && Fillable<Image> && Fadable<Label> && Fadable<CanvasGroup> && Fadable<RichLabel>,
              "the fade and fill tweens drive the widgets");

// The fixture's resolver puts "content/" in front, so Sprite("a") is drawn as "content/a".
json Sprite(const std::string& name) { return {{"type", "Image"}, {"sprite", name}}; }
json Group(float alpha) { return {{"type", "CanvasGroup"}, {"alpha", alpha}}; }

class UiRendererTest : public UiFixture {
protected:
    RecordingRenderer renderer;

    // Returns a copy, so a result stays readable after a later Draw() has cleared the renderer's
    // own list.
    std::vector<RecordingRenderer::Call> Draw() {
        renderer.Begin(Color::Black());
        UiRenderer::Draw(*world, renderer);
        return renderer.calls;
    }
};

// The canvas of order 5 is made before the one of order 1, so creation order alone would fail. A1
// has to come after its parent A but before A's sibling B.
TEST_F(UiRendererTest, CanvasesBySortingOrderThenHierarchyParentsFirst) {
    Make(CanvasOf({Element("Top", At(.5f, .5f, 10, 10), {Sprite("top")})}, 5, "Upper"));
    Make(CanvasOf({Element("A", At(.5f, .5f, 10, 10), {Sprite("a")},
                           {Element("A1", At(.5f, .5f, 10, 10), {Sprite("a1")})}),
                   Element("B", At(.5f, .5f, 10, 10), {Sprite("b")})},
                  1, "Lower"));
    // Given the highest order, this one would be drawn last if inactive canvases were not skipped.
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
    // Half of 255 is 127.5, rounded up.
    EXPECT_EQ(calls[0].color.a, 128);
    EXPECT_EQ(calls[1].color.a, 32);  // 128 of its own, halved twice

    world->Find("Canvas/Page")->GetComponent<CanvasGroup>()->SetAlpha(0);
    // At zero alpha the whole branch issues no calls at all, rather than invisible ones.
    EXPECT_TRUE(Draw().empty());
}

struct FillCase {
    const char* name;
    json image;
    std::string kind;  // the draw call expected, empty: none
    RectF dst;
    // In fractions of the sprite from its top-left corner. It shrinks along with dst, so a partial
    // fill crops the picture instead of squeezing it: a quarter from the right is 50 of 200 pixels
    // wide at x = 100 + 150 = 250 and shows the sprite from 0.75 on.
    RectF source;
    float amount;  // radial fill or panel radius
    // Start of a radial sweep in degrees, with 0 at the top and 270 at the left.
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

// Plain panels have no picture to crop, so a fill only shortens them and their source stays whole.
// A radius is held to half the shorter side: 80 on a panel 100 high becomes 50.
TEST_F(UiRendererTest, ImageFillsCropOrSweepTheirSprite) {
    for (const auto& c : kFills) {
        SCOPED_TRACE(c.name);
        json image = c.image;
        image["type"] = "Image";
        // Anchored and pivoted at the top-left corner with y up, so -200 puts the top edge 200
        // pixels down.
        json rect = {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
                     {"anchoredPosition", {100, -200}}, {"sizeDelta", {200, 100}}};
        GameObject* page = Make(CanvasOf({Element("Bar", rect, {image})}));
        auto calls = Draw();
        // Done before the checks, so that the page is gone for the next case even when this one
        // leaves early through the continue below.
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

// A tween whose curve overshoots can hand over values beyond 0 and 1. The image needs no world for
// this.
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
    // The call gets the element's whole box, 540 - 400 / 2 = 340 and 960 - 80 / 2 = 920, and not
    // the bounds of the text.
    ExpectRectNear(calls[0].rect, {340, 920, 400, 80});
}

// A fitting label that would run out of its box is drawn smaller to fill its width exactly; one
// that fits, or one that wraps, keeps its size.
TEST_F(UiRendererTest, AFittingLabelShrinksOnlyATextWiderThanItsBox) {
    // The long text has 19 characters and measures 380 pixels in a box of 200, so it is drawn at
    // 44 * 200 / 380, about 23.2. "+1500" measures 100 and fits. The templates give no size, so 44
    // is the label's default.
    struct Case {
        const char* text;
        bool fit, wrap;
        float size;  // as drawn; the fixture measures 20 px a character
    } cases[] = {
        {"ATK:812.3ab/s+6.6ab", true, false, 44 * 200.0f / (20 * 19)},
        {"+1500", true, false, 44},
        {"ATK:812.3ab/s+6.6ab", false, false, 44},
        {"ATK:812.3ab/s+6.6ab", true, true, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* canvas = Make(CanvasOf({Element(
            "Atk", At(.5f, .5f, 200, 60), {{{"type", "Label"}, {"text", c.text}, {"fit", c.fit}, {"wrap", c.wrap}}})}));
        renderer.calls.clear();
        auto calls = Draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].textSize, c.size, 0.01f);
        // Switched off rather than destroyed, which is enough to keep it out of the next case's
        // draw without running a frame.
        canvas->SetActive(false);
    }
}

struct ParseCase {
    const char* text;
    // A run is a flag, true for a glyph, followed by the glyph's name or the plain text.
    std::vector<RichLabel::Run> runs;
};

// Quotes around a name are optional, and neighbouring glyphs have no empty text run between them.
// A tag without a name or without its end stays in the text as written.
const ParseCase kParses[] = {
    {"<sprite name=\"1\"><sprite name=\"2\"><sprite name=\"5\">", {{true, "1"}, {true, "2"}, {true, "5"}}},
    {"x<sprite name=\"crit\">y", {{false, "x"}, {true, "crit"}, {false, "y"}}},
    {"<sprite name=7>", {{true, "7"}}},
    {"<sprite> and <sprite name=\"", {{false, "<sprite> and <sprite name=\""}}},
    {"", {}},
};

TEST_F(UiRendererTest, RichTextSplitsIntoTextAndGlyphRuns) {
    // One label given each text in turn writes its runs over those of the text before.
    RichLabel reused;
    for (const auto& c : kParses) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichLabel::Parse(c.text), c.runs);
        reused.SetText(c.text);
        // The run counts go 3, 3, 1, 1, 0, so runs left over from a longer text would show up
        // here.
        EXPECT_EQ(reused.runs(), c.runs);
    }
}

TEST_F(UiRendererTest, RichLabelsLineUpGlyphsAndTextCentredAtTheirPanelsScale) {
    auto dir = std::filesystem::temp_directory_path() / "brindlewick_ui_glyphs";
    std::filesystem::create_directories(dir);
    // One glyph is an SVG and the other a PNG, so the label has to find each by the name without
    // its extension. The contents don't matter, as the recording renderer never opens the files.
    std::ofstream(dir / "1.svg") << "<svg/>";
    std::ofstream(dir / "2.png") << "png";
    // The lambda refers to the local dir, so it must not be called once this test body has
    // returned.
    context.resolveSprite = [&](const std::string& s) { return (dir / s).string(); };
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        json panel = Element("Panel", At(.5f, .5f, 400, 100), json::array(),
                             {Element("Damage", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                      {{{"type", "RichLabel"}, {"text", "<sprite name=\"1\">x<sprite name=\"2\">"},
                                        {"spriteAsset", "."}, {"size", 40}, {"glyphAspect", 0.5},
                                        {"align", "center"}, {"valign", "middle"}}})});
        panel["transform"]["scale"] = {scale, scale, 1};
        GameObject* page = Make(CanvasOf({panel}));
        auto calls = Draw();
        world->Destroy(page);
        Frame();
        ASSERT_EQ(calls.size(), 3u);
        // At scale 1: 20 + 20 (one character) + 20 wide, centred in 400 from x = 340. Scaled about
        // the panel's centre (540, 960).
        auto scaled = [scale](RectF r) {
            // At half scale the first glyph goes from {510, 940, 20, 40} to {525, 950, 10, 20}.
            return RectF{540 + (r.x - 540) * scale, 960 + (r.y - 960) * scale, r.w * scale, r.h * scale};
        };
        EXPECT_EQ(calls[0].kind, "sprite");
        // Only the file name is compared, since the folder part may still carry the "." given as
        // spriteAsset.
        EXPECT_EQ(std::filesystem::path(calls[0].what).filename(), "1.svg");
        ExpectRectNear(calls[0].rect, scaled({510, 940, 20, 40}));
        EXPECT_EQ(calls[1].what, "x");
        ExpectRectNear(calls[1].rect, scaled({530, 940, 20, 40}));
        // The box is already scaled; the scale is passed as well so that the letters shrink with
        // it.
        EXPECT_EQ(calls[1].textScale, (Vec2{scale, scale}));
        EXPECT_EQ(std::filesystem::path(calls[2].what).filename(), "2.png");
        ExpectRectNear(calls[2].rect, scaled({550, 940, 20, 40}));
    }
    std::filesystem::remove_all(dir);
}

// The UI drawn by the software renderer, on black.
class UiPictureTest : public UiFixture {
protected:
    UiPictureTest() {
        // Keeps whatever creating the renderer logs out of the test output; logging is turned on
        // again before the test body runs.
        log::SetQuiet(true);
        renderer = SdlRenderer::CreateSoftware({});
        log::SetQuiet(false);
    }

    // The pixels are copied before End(), because SDL does not keep a frame's contents valid once
    // it is presented. The type is written eng::Frame because plain Frame means the fixture's
    // method here.
    eng::Frame Shot() {
        renderer->Begin(Color::Black());
        UiRenderer::Draw(*world, *renderer);
        eng::Frame frame(*renderer);
        renderer->End();
        return frame;
    }

    // The threshold passes white at half alpha, about 128, but drops the faint pixels at smoothed
    // edges. Measured bounds can therefore be a little tight, which the tolerances allow for.
    static bool Lit(Color c) { return c.r > 100 || c.g > 100 || c.b > 100; }

    std::unique_ptr<SdlRenderer> renderer;
};

json Stretched(std::string name, json components) {
    return Element(std::move(name), {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                   std::move(components));
}

// White on black makes any one colour channel a direct reading of the text's alpha.
json WhiteText(const std::string& text, float size) {
    return {{"type", "Label"}, {"text", text}, {"size", size}, {"color", "#FFFFFF"}, {"align", "center"},
            {"valign", "middle"}};
}

// "Coming soon!" in a bubble popping in: the text shrinks with the bubble about its centre, fades
// with its group and is gone when the bubble is.
TEST_F(UiPictureTest, TextIsSetAtItsPanelsScaleAndFadesWithIt) {
    json bubble = Element("Bubble", At(.5f, .5f, 600, 120), {{{"type", "CanvasGroup"}}},
                          {Stretched("Text", {WhiteText("Coming soon!", 44)})});
    GameObject* page = Make(CanvasOf({bubble}));
    Transform& t = page->transform().Find("Bubble")->gameObject().transform();
    // The bounds at full scale, which the later shots are measured against.
    const RectF rest = Shot().Bounds(Lit);
    // Stops here if hardly any text was drawn; otherwise the ratios below would compare nearly
    // empty pictures.
    ASSERT_GT(rest.w, 200);
    for (float scale : {0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        t.SetLocalScale({scale, scale, 1});
        const RectF r = Shot().Bounds(Lit);
        EXPECT_NEAR(r.w, rest.w * scale, 4);
        EXPECT_NEAR(r.h, rest.h * scale, 4);
        EXPECT_NEAR(r.x + r.w / 2, rest.x + rest.w / 2, 3) << "shrunk about the bubble's centre";
    }
    t.SetLocalScale({0, 0, 1});
    EXPECT_EQ(Shot().Bounds(Lit), RectF{}) << "nothing left once the bubble is gone";

    // Back to full size first, so that the resting bounds cover the text again for the scan below.
    t.SetLocalScale({1, 1, 1});
    t.gameObject().GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    int brightest = 0;
    eng::Frame faded = Shot();
    for (int y = static_cast<int>(rest.y); y < rest.y + rest.h; ++y)
        for (int x = static_cast<int>(rest.x); x < rest.x + rest.w; ++x) brightest = std::max<int>(brightest, faded.At(x, y).r);
    // The strokes' solid pixels are 255 at full alpha, so half the group's alpha leaves about 128.
    EXPECT_NEAR(brightest, 128, 8);
}

// Setting text anew for every step of an animation is costly, so neighbouring scales have to share
// a raster: 61 frames may add at most 10.
TEST_F(UiPictureTest, APopInSetsItsTextAtAFewSizesOnly) {
    GameObject* page = Make(CanvasOf({Element("Bubble", At(.5f, .5f, 600, 120), json::array(),
                                              {Stretched("Text", {WhiteText("Coming soon!", 44)})})}));
    Transform& t = page->transform().Find("Bubble")->gameObject().transform();
    // Taken as a baseline, since only the rasters made during the animation count.
    const size_t before = renderer->textRasterCount();
    for (int frame = 0; frame <= 60; ++frame) {
        // Out to 1.1 and back to 1, as an OutBack pop-in overshoots.
        const float s = frame <= 40 ? 1.1f * static_cast<float>(frame) / 40 : 1.1f - 0.1f * static_cast<float>(frame - 40) / 20;
        t.SetLocalScale({s, s, 1});
        Shot();
    }
    EXPECT_LE(renderer->textRasterCount() - before, 10u);
}

struct TurnCase {
    const char* name;
    json graphic;
    bool edgeAtItsPlace;  // the graphic's top edge is the bar's (text sits inside it)
};

// A 600x60 bar pivoted at its left end, tilted 8 degrees clockwise (z = -8), with one full-size
// child graphic: the child swings about the bar's pivot, not its own centre.
TEST_F(UiPictureTest, TiltedGraphicsAreDrawnTurnedAboutTheirParentsPivot) {
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "brindlewick_ui_white.png";
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    // A null rectangle fills the whole surface.
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(white.get(), png.c_str()), 0);
    // The sprite is named by its full path, so the fixture's "content/" prefix must not be added.
    context.resolveSprite = [](const std::string& s) { return s; };
    // The text is a row of long dashes, which gives a nearly unbroken line to measure in both
    // columns; ordinary letters would leave gaps and uneven tops.
    const TurnCase cases[] = {
        {"plain panel", PlainImage(), true},
        {"rounded panel", {{"type", "Image"}, {"radius", 8}}, true},
        {"sprite", {{"type", "Image"}, {"sprite", png.string()}}, true},
        {"text", WhiteText("\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014", 60), false},
    };
    const float tan8 = std::tan(8 * std::numbers::pi_v<float> / 180), cos8 = std::cos(8 * std::numbers::pi_v<float> / 180);
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The anchor at 0.2 of 1080 puts the pivot at x = 216. With the pivot at its left end, the
        // bar reaches from there to 816 before it is tilted.
        json bar = Element("Bar", At(.2f, .5f, 600, 60), json::array(), {Stretched("Face", {c.graphic})});
        bar["transform"]["rect"]["pivot"] = {0, 0.5};
        bar["transform"]["rotation"] = {0, 0, -8};
        GameObject* page = Make(CanvasOf({bar}));
        eng::Frame shot = Shot();
        world->Destroy(page);
        Frame();
        // The topmost lit pixel of a column.
        auto top = [&](int x) {
            for (int y = 0; y < Renderer::kReferenceHeight; ++y)
                if (Lit(shot.At(x, y))) return static_cast<float>(y);
            // Means the column is blank; the assertion on the left column catches it there.
            return -1.0f;
        };
        // The pivot is at (216, 960) in drawing coordinates; the right end goes down.
        const float left = top(316), right = top(716);
        ASSERT_GE(left, 0);
        // The columns are 400 pixels apart, so the edge drops 400 * tan 8, about 56 pixels,
        // between them. This slope would be the same about any pivot.
        EXPECT_NEAR(right - left, 400 * tan8, 4);
        if (c.edgeAtItsPlace) {
            // Here the pivot itself is tested. Column 316 is 100 pixels from it, so the centre
            // line is 14 lower there, and the edge lies 30 / cos 8, about 30.3, straight above
            // that line: y is about 943.8. Turned about its own centre, 300 pixels from the pivot,
            // the graphic would sit about 42 pixels higher.
            EXPECT_NEAR(left, 960 + 100 * tan8 - 30 / cos8, 3);
        }
    }
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace eng
