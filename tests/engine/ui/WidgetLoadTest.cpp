/*
 * Loads UI widgets from JSON component descriptions and checks what comes out of them: the error
 * for a bad property, the field values after a good load, and finally the pixels drawn. The tests
 * build their trees through the fixture, mostly by wrapping elements in a canvas and passing it to
 * Make(), then look the widgets up with GetComponentInChildren. One test instantiates the same
 * shared template twice, to show that changes to a built copy do not leak into the next. The last
 * test sends the built world through UiRenderer into a software SDL renderer and reads single
 * pixels back.
 */
#include <SDL.h>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PathWaypoints.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

// One component that must fail to load, paired with the text its error has to contain.
struct BadProp {
    json component;
    // A fragment looked up inside the whole error text, so wording around it may change without
    // breaking the row.
    const char* message;
};

// Each row breaks one rule: a wrong type, an unknown choice, a value out of range or a malformed
// list. The limit on "fillOrigin" depends on the fill method: 2 is refused here for Horizontal,
// while the Radial360 image further down loads with 3.
const BadProp kBadProps[] = {
    {{{"type", "Canvas"}, {"sortingOrder", "top"}}, "component Canvas: \"sortingOrder\" must be a whole number"},
    {{{"type", "CanvasGroup"}, {"alpha", 2}}, "component CanvasGroup: \"alpha\" must lie between"},
    {{{"type", "Image"}, {"color", "red"}}, "component Image: \"color\" bad colour \"red\""},
    {{{"type", "Image"}, {"fillMethod", "Diagonal"}}, "\"fillMethod\" is \"Diagonal\", expected one of None, Horizontal"},
    {{{"type", "Image"}, {"fillMethod", "Horizontal"}, {"fillOrigin", 2}}, "\"fillOrigin\" must lie between 0 and 1"},
    {{{"type", "Image"}, {"fillAmount", 1.5}}, "\"fillAmount\" must lie between"},
    {{{"type", "Label"}, {"align", "justify"}}, "component Label: \"align\" is \"justify\""},
    {{{"type", "Label"}, {"size", 0}}, "\"size\" must be greater than 0"},
    {{{"type", "RichLabel"}, {"glyphAspect", -1}}, "\"glyphAspect\" must be greater than 0"},
    {{{"type", "Button"}, {"interactable", 1}}, "component Button: \"interactable\" must be true or false"},
    {{{"type", "Slider"}, {"minValue", 5}, {"maxValue", 1}}, "\"maxValue\" must not be below \"minValue\""},
    {{{"type", "HorizontalLayoutGroup"}, {"padding", {1, 2}}}, "\"padding\" must be an array of four numbers"},
    {{{"type", "ScrollList"}, {"itemHeight", 0}}, "component ScrollList: \"itemHeight\" must be greater than 0"},
    {{{"type", "ScrollList"}, {"cellTemplate", "Cell"}}, "\"cellTemplate\" must be an object template"},
    {{{"type", "PathWaypoints"}, {"waypoints", {{1, 2}, {3}}}}, "component PathWaypoints: \"waypoints\" must be a list"},
    {{{"type", "PathWaypoints"}, {"waypoints", {{1, "up"}}}}, "\"waypoints\" must be a list of [x, y, z] points"},
    {{{"type", "PathWaypoints"}, {"duration", -1}}, "\"duration\" must lie between"},
};

TEST_F(UiFixture, BadWidgetPropertiesAreNamedInTheError) {
    for (const auto& c : kBadProps) {
        SCOPED_TRACE(c.component.dump());
        // Make() has to throw for the row to pass; the line after it runs only when nothing was
        // thrown. ADD_FAILURE does not stop the test, so the remaining rows are still tried.
        try {
            Make(CanvasOf({Element("Widget", At(.5f, .5f, 10, 10), {c.component})}));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The error must also name the object that holds the component, not just the component
            // and property.
            EXPECT_NE(std::string(e.what()).find("Widget"), std::string::npos) << e.what();
        }
    }
}

TEST_F(UiFixture, EveryWidgetIsRegisteredUnderItsTypeName) {
    for (const char* name : {"Canvas", "CanvasGroup", "Image", "Label", "RichLabel", "Button", "Slider",
                             "HorizontalLayoutGroup", "ScrollList", "PathWaypoints"})
        EXPECT_TRUE(registry.Has(name)) << name;
    // The sprite name in the JSON is relative: "coin.svg" is held as "content/coin.svg" once
    // loaded.
    GameObject* page = Make(CanvasOf({Element("Coin", At(.5f, .5f, 10, 10), {{{"type", "Image"}, {"sprite", "coin.svg"}}})}));
    EXPECT_EQ(page->GetComponentInChildren<Image>()->spriteFile(), "content/coin.svg");
}

// A template built again takes the properties its first build read, not what that copy became.
TEST_F(UiFixture, ASecondBuildOfATemplateLoadsWhatTheFirstRead) {
    const json cell = CanvasOf({Element(
        "Cell", At(.5f, .5f, 100, 100),
        {{{"type", "Image"}, {"sprite", "cell.svg"}, {"color", "#102030C0"}, {"radius", 12}, {"fillMethod", "Radial360"},
          {"fillOrigin", 3}, {"fillAmount", 0.25}, {"fillClockwise", false}, {"raycastTarget", false}},
         {{"type", "Button"}, {"interactable", false}, {"targetGraphic", "Caption"}, {"normalColor", "#FF0000"},
          {"pressedColor", "#00FF00"}, {"disabledColor", "#0000FF"}}},
        {Element("Caption", At(.5f, .5f, 80, 40),
                 {{{"type", "Label"}, {"text", "Buy"}, {"size", 32}, {"color", "#FFD54A"}, {"outline", 4},
                   {"outlineColor", "#5A3A00"}, {"align", "right"}, {"valign", "bottom"}, {"wrap", true},
                   {"fit", true}}})})});
    // Both Instantiate calls get this same pointer, which makes the second one a repeat build of
    // one template. The copy called fresh is made from the plain json value and serves as the
    // comparison.
    const auto shared = std::make_shared<const json>(cell);
    GameObject* first = world->Instantiate(shared);
    // What the game does to a copy once it is built.
    auto* firstImage = first->GetComponentInChildren<Image>();
    // These writes touch only the first copy. If they reached the template's remembered
    // properties, the next build would show "other.svg", "Sold" or size 60.
    firstImage->SetSprite("other.svg");
    firstImage->SetColor(Color::White());
    firstImage->SetFillAmount(1);
    first->GetComponentInChildren<Label>()->text = "Sold";
    first->GetComponentInChildren<Label>()->style.size = 60;
    first->GetComponentInChildren<Button>()->SetInteractable(true);

    GameObject* again = world->Instantiate(shared);
    GameObject* fresh = Make(cell);
    Frame();
    for (GameObject* copy : {again, fresh}) {
        const auto* image = copy->GetComponentInChildren<Image>();
        EXPECT_EQ(image->spriteFile(), "content/cell.svg");
        EXPECT_EQ(image->color(), Color::Hex("#102030C0"));
        EXPECT_FLOAT_EQ(image->radius, 12);
        EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
        EXPECT_EQ(image->fillOrigin, 3);
        EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
        EXPECT_FALSE(image->fillClockwise);
        EXPECT_FALSE(image->raycastTarget());
        const auto* label = copy->GetComponentInChildren<Label>();
        EXPECT_EQ(label->text, "Buy");
        EXPECT_FLOAT_EQ(label->style.size, 32);
        EXPECT_EQ(label->color(), Color::Hex("#FFD54A"));
        EXPECT_FLOAT_EQ(label->style.outline, 4);
        EXPECT_EQ(label->style.outlineColor, Color::Hex("#5A3A00"));
        EXPECT_EQ(label->style.align, TextStyle::Right);
        EXPECT_EQ(label->style.valign, TextStyle::Bottom);
        EXPECT_TRUE(label->style.wrap);
        EXPECT_TRUE(label->fit);
        const auto* button = copy->GetComponentInChildren<Button>();
        EXPECT_FALSE(button->interactable());
        // "targetGraphic" is given as an object name and resolves to the label on the child
        // Caption, not to the image beside the button.
        EXPECT_EQ(button->targetGraphic(), label);
        // The button loads with interactable false, so its blue disabled colour applies. It lands
        // in the label's tint, while color() keeps the loaded #FFD54A.
        EXPECT_EQ(label->tint(), Color::Hex("#0000FF")) << "the disabled colour, on the target graphic";
    }
}

// A route keeps its points in order; a point without z lies at z 0.
TEST_F(UiFixture, APathKeepsItsWaypointsAndDuration) {
    GameObject* page = Make(CanvasOf({Element("Route", At(.5f, .5f, 10, 10),
                                              {{{"type", "PathWaypoints"}, {"duration", 2.5},
                                                {"waypoints", {{1080, 1200, 3}, {500, 1400}}}}})}));
    auto* path = page->GetComponentInChildren<PathWaypoints>();
    ASSERT_NE(path, nullptr);
    EXPECT_FLOAT_EQ(path->duration, 2.5f);
    // ASSERT stops the test here on a wrong count, so the indexing below stays within the list.
    ASSERT_EQ(path->waypoints.size(), 2u);
    EXPECT_FLOAT_EQ(path->waypoints[0].z, 3);
    EXPECT_FLOAT_EQ(path->waypoints[1].x, 500);
    EXPECT_FLOAT_EQ(path->waypoints[1].y, 1400);
    EXPECT_FLOAT_EQ(path->waypoints[1].z, 0);
}

// The real software renderer: a rounded green panel under a half-faded canvas group, on black.
TEST_F(UiFixture, PanelsReachThePixelsOfTheSoftwareRenderer) {
    log::SetQuiet(true);
    auto renderer = SdlRenderer::CreateSoftware({});
    log::SetQuiet(false);
    // The page stretches over its whole parent, with anchors from 0 to 1 and no size delta. The
    // alpha sits on the page and the image on its child, so the fade has to be passed down the
    // tree.
    Make(CanvasOf({Element("Page", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                           {{{"type", "CanvasGroup"}, {"alpha", 0.5}}},
                           {Element("Panel", At(.5f, .5f, 400, 200),
                                    {{{"type", "Image"}, {"color", "#00FF00"}, {"radius", 28}}})})}));
    renderer->Begin(Color::Black());
    UiRenderer::Draw(*world, *renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer->sdl(), &w, &h);
    // The sample points below are in reference units, so they match output pixels only if the
    // target is exactly that wide.
    ASSERT_EQ(w, Renderer::kReferenceWidth);
    auto pixel = [&](int x, int y) {
        uint32_t p = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        // ARGB8888 packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Alpha is set
        // to 255 rather than read, so comparisons depend on the visible colour alone.
        return Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    };
    // The 400 by 200 panel centred on (540, 960) spans x 340 to 740 and y 860 to 1060. The corner
    // sample lies inside that box but about 37 pixels from the rounding centre (368, 888), beyond
    // the radius of 28; x 300 is 40 pixels left of the panel.
    Color centre = pixel(540, 960), corner = pixel(342, 862), outside = pixel(300, 960);
    renderer->End();
    // Full green at alpha 0.5 over black gives 255 * 0.5 = 127.5; the tolerance absorbs rounding
    // in the blend.
    EXPECT_NEAR(centre.g, 128, 3);
    EXPECT_EQ(centre.r, 0);
    EXPECT_LT(corner.g, 20) << "the corner is rounded off";
    EXPECT_EQ(outside, Color::Black());
}

}  // namespace
}  // namespace eng
