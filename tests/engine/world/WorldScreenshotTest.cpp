#include <SDL.h>

#include <fstream>

#include "WorldFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldRenderer.h"
#include "tests/engine/storage/TempDir.h"

namespace eng::test {
namespace {

Color PixelAt(SdlRenderer& renderer, int x, int y) {
    uint32_t p = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
}

class WorldScreenshotTest : public WorldFixture {};

// A sprite red on its left half and blue on its right, drawn as it is and under a mirrored parent,
// through the software renderer that headless screenshots use.
TEST_F(WorldScreenshotTest, MirroredSpritesLandMirroredOnScreen) {
    TempDir content;
    std::ofstream(content / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        << R"(<rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";

    auto* camera = Add<Camera>(world.CreateObject("Camera"), "Camera");
    camera->backgroundColor = Color::Black();
    auto* plain = Add<SpriteRenderer>(world.CreateObject("plain"), "SpriteRenderer");
    GameObject* mirror = world.CreateObject("mirror");
    mirror->transform().SetLocalScale({-1, 1, 1});
    mirror->transform().SetPosition({0, -2, 0});
    auto* mirrored = Add<SpriteRenderer>(world.CreateObject("mirrored", &mirror->transform()), "SpriteRenderer");
    for (auto* s : {plain, mirrored}) {
        s->sprite = "halves.svg";
        s->size = {2, 1};
    }

    auto renderer = SdlRenderer::CreateSoftware({});
    WorldRenderer drawer{ContentRoots(content.path())};
    renderer->Begin(Color::White());
    drawer.Draw(world, *renderer, *camera);
    renderer->End();

    // 192 px a unit: the sprites span x 348..732, centred on y 960 (plain) and 1344 (mirrored).
    const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(PixelAt(*renderer, 444, 960), red);
    EXPECT_EQ(PixelAt(*renderer, 636, 960), blue);
    EXPECT_EQ(PixelAt(*renderer, 444, 1344), blue);
    EXPECT_EQ(PixelAt(*renderer, 636, 1344), red);
    EXPECT_EQ(PixelAt(*renderer, 100, 200), Color::Black());
}

}  // namespace
}  // namespace eng::test
