/*
 * Draws small worlds through WorldRenderer into a recording renderer and checks which sprites come
 * out, in what order and with what rectangle, turn and pivot. The fixture holds one camera, and
 * Sprite adds objects named after their files so that a recorded list reads as object names.
 * Sprites can be drawn as soon as they are made, whereas particles need a Step first to be born.
 * Drawing points count y downwards from the top, the opposite of the camera's screen points.
 */
#include "engine/world/WorldRenderer.h"

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"

namespace eng::test {
namespace {

// Camera at the origin with size 5: 192 px a world unit, the origin at drawing point (540, 960).
class WorldRendererTest : public WorldFixture {
protected:
    WorldRendererTest() {
        camera = Add<Camera>(world.CreateObject("Camera"), "Camera");
        camera->transform().SetPosition({0, 0, -10});
    }

    // Uses one string as both object name and sprite file. Without a parent the object is a root.
    SpriteRenderer* Sprite(const std::string& file, Transform* parent = nullptr) {
        auto* s = Add<SpriteRenderer>(world.CreateObject(file, parent), "SpriteRenderer");
        s->sprite = file;
        return s;
    }

    // The recorder lives for this call alone, so the fills are copied to the member and the
    // sprites returned by value.
    std::vector<RecordingRenderer::Sprite> Draw() {
        RecordingRenderer r;
        drawer.Draw(world, r, *camera);
        fills = r.fills;
        return r.sprites;
    }

    Camera* camera = nullptr;
    // Made without a content folder, so recorded file names are the ones the sprites were given.
    WorldRenderer drawer;
    std::vector<std::pair<RectF, Color>> fills;
};

// Sorting order beats depth: "back" is nearer than "far" but has order -1 and so comes first.
// Within order 0 the larger z is drawn earlier, so "far" at 5 precedes the two under the group at
// 1. Those two tie and keep their order in the hierarchy.
TEST_F(WorldRendererTest, SortsByOrderThenFartherFirstThenHierarchy) {
    Sprite("front")->sortingOrder = 1;
    Sprite("far")->transform().SetPosition({0, 0, 5});
    GameObject* group = world.CreateObject("group");
    group->transform().SetPosition({0, 0, 1});
    Sprite("mid-a", &group->transform());
    Sprite("mid-b", &group->transform());
    Sprite("back")->sortingOrder = -1;

    RecordingRenderer r;
    drawer.Draw(world, r, *camera);
    EXPECT_EQ(r.files(), (std::vector<std::string>{"back", "far", "mid-a", "mid-b", "front"}));
}

TEST_F(WorldRendererTest, SkipsInactiveDisabledAndOffscreenSprites) {
    Sprite("shown");
    Sprite("inactive")->gameObject().SetActive(false);
    Sprite("disabled")->SetEnabled(false);
    Sprite("clear")->color = Color::Clear();
    // The view reaches 2.8125 units to either side, so a sprite at x 40 is well outside it.
    Sprite("far right")->transform().SetPosition({40, 0, 0});
    RecordingRenderer r;
    drawer.Draw(world, r, *camera);
    EXPECT_EQ(r.files(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(drawer.drawCount(), 1u);
}

// The rectangle is the one before turning; the rotation is applied about drawPivot. That pivot is
// a fraction of the rectangle with y downwards, so a sprite pivot of y 0, its bottom edge, becomes
// 1.
struct Placement {
    const char* name;
    Vec3 parentEuler;
    Vec3 parentScale;
    Vec3 childEuler;
    Vec2 pivot;
    bool spriteFlip;
    RectF rect;
    float rotation;  // clockwise on screen
    bool flipped;
    Vec2 drawPivot;
};

// A 1 x 0.5 sprite at local (1, 2) under a parent at the origin.
TEST_F(WorldRendererTest, PlacesSpritesThroughTheFlattenedHierarchy) {
    // "plain" traced: (1, 2) lands at 540 + 192 = 732 and 960 - 384 = 576. The sprite is 192 by 96
    // px with its pivot at bottom centre, so the corner is 732 - 96 = 636 and 576 - 96 = 480.
    // Under the mirror the point moves to 540 - 192 = 348, the pivot's 0.25 becomes 0.75, and the
    // left edge is 348 - 144 = 204. Turns about x and y leave the plain result unchanged.
    const Placement cases[] = {
        {"plain", {}, {1, 1, 1}, {}, {0.5f, 0}, false, {636, 480, 192, 96}, 0, false, {0.5f, 1}},
        {"scaled parent", {}, {2, 2, 1}, {}, {0.5f, 0}, false, {732, 0, 384, 192}, 0, false, {0.5f, 1}},
        {"mirrored parent", {}, {-1, 1, 1}, {}, {0.25f, 0}, false, {204, 480, 192, 96}, 0, true, {0.75f, 1}},
        {"turned about z", {0, 0, 90}, {1, 1, 1}, {}, {0.5f, 0.5f}, false, {60, 720, 192, 96}, -90, false, {0.5f, 0.5f}},
        {"model turned about y", {0, 90, 0}, {1, 1, 1}, {}, {0.5f, 0}, false, {636, 480, 192, 96}, 0, false, {0.5f, 1}},
        {"turned about x and y", {30, 90, 0}, {1, 1, 1}, {}, {0.5f, 0}, false, {636, 480, 192, 96}, 0, false, {0.5f, 1}},
        {"mirror turns the other way", {}, {-1, 1, 1}, {0, 0, 30}, {0.5f, 0}, false, {252, 480, 192, 96}, 30, true, {0.5f, 1}},
        {"sprite flip", {}, {1, 1, 1}, {}, {0.25f, 0}, true, {588, 480, 192, 96}, 0, true, {0.75f, 1}},
        {"flip under a mirror cancels", {}, {-1, 1, 1}, {}, {0.25f, 0}, true, {300, 480, 192, 96}, 0, false, {0.25f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grand = world.CreateObject("grand");
        GameObject* parent = world.CreateObject("parent", &grand->transform());
        grand->transform().SetLocalScale(c.parentScale);  // from two levels up
        parent->transform().SetLocalEulerAngles(c.parentEuler);
        SpriteRenderer* s = Sprite("s", &parent->transform());
        s->transform().SetLocalPosition({1, 2, 0});
        s->transform().SetLocalEulerAngles(c.childEuler);
        s->size = {1, 0.5f};
        s->pivot = c.pivot;
        s->flipX = c.spriteFlip;

        auto drawn = Draw();
        ASSERT_EQ(drawn.size(), 1u);
        const auto& d = drawn[0];
        EXPECT_NEAR(d.dst.x, c.rect.x, 1e-2);
        EXPECT_NEAR(d.dst.y, c.rect.y, 1e-2);
        EXPECT_NEAR(d.dst.w, c.rect.w, 1e-2);
        EXPECT_NEAR(d.dst.h, c.rect.h, 1e-2);
        // Object angles run anticlockwise and drawn ones clockwise, so a parent turned by 90 gives
        // -90. A mirror reverses the sense once more, which is why a child at 30 draws at 30.
        EXPECT_NEAR(d.how.rotation, c.rotation, 1e-3);
        EXPECT_EQ(d.how.flipX, c.flipped);
        EXPECT_NEAR(d.how.pivot.x, c.drawPivot.x, 1e-6);
        EXPECT_NEAR(d.how.pivot.y, c.drawPivot.y, 1e-6);
        // Destroying the top object takes the parent and sprite with it; a sprite left behind
        // would break the next case's count of one.
        world.Destroy(grand);
        world.FlushDestroyed();
    }
}

TEST_F(WorldRendererTest, FollowsTheCameraAndFillsItsBackground) {
    Sprite("s")->transform().SetPosition({3, 1, 0});
    camera->transform().SetPosition({3, 1, -10});
    // Size 10 shows 20 units over 1920 px, so 96 px a unit. The sprite, 1 unit wide and centred on
    // the camera, reaches 48 px each way from the middle.
    camera->orthographicSize = 10;
    camera->backgroundColor = Color::Hex("#7EC8F2");
    auto drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].dst, (RectF{540 - 48, 960 - 48, 96, 96}));
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].first, (RectF{0, 0, 1080, 1920}));
    EXPECT_EQ(fills[0].second, Color::Hex("#7EC8F2"));
}

TEST_F(WorldRendererTest, ResolvesFilesUnderTheContentFolder) {
    Sprite("sprites/hero.svg");
    RecordingRenderer r;
    WorldRenderer withContent(ContentRoots("/content"));
    withContent.Draw(world, r, *camera);
    EXPECT_EQ(r.files(), (std::vector<std::string>{"/content/sprites/hero.svg"}));
}

// One name climbs out of the folder and the other is absolute. Each is skipped with a log line of
// its own, and the sprite after them is still drawn.
TEST_F(WorldRendererTest, ASpriteNamedOutsideTheContentFolderIsNotDrawn) {
    Sprite("../../etc/passwd");
    Sprite("/etc/passwd");
    Sprite("sprites/hero.svg");
    RecordingRenderer r;
    // Has to exist before Draw so that it catches the lines logged there.
    log::Capture capture;
    WorldRenderer withContent(ContentRoots("/content"));
    withContent.Draw(world, r, *camera);
    EXPECT_EQ(r.files(), (std::vector<std::string>{"/content/sprites/hero.svg"}));
    EXPECT_EQ(capture.Count("is not drawn"), 2u) << capture.text();
}

TEST_F(WorldRendererTest, DrawsLiveParticlesAmongSprites) {
    Sprite("ground")->sortingOrder = 0;
    Sprite("hero")->sortingOrder = 2;
    GameObject* go = world.Instantiate(nlohmann::json::parse(R"({"name": "Sparks", "components": [
        {"type": "ParticleEmitter", "sprite": "spark", "rate": 0, "bursts": [{"time": 0, "count": 3}],
         "lifetime": 2, "speed": 0, "startSize": 0.5, "sortingOrder": 1}]})"));
    // Moved before the Step, because the burst at time 0 fires in that first frame and the
    // particles are born where the emitter then stands.
    go->transform().SetPosition({1, 0, 0});
    Step();
    auto drawn = Draw();
    std::vector<std::string> files;
    for (auto& d : drawn) files.push_back(d.file);
    EXPECT_EQ(files, (std::vector<std::string>{"ground", "spark", "spark", "spark", "hero"}));
    // Index 1 is the first particle, after the ground. At speed 0 it stays at x 1, which is 540 +
    // 192 = 732, and its size of 0.5 covers 96 px.
    EXPECT_EQ(drawn[1].dst, (RectF{732 - 48, 960 - 48, 96, 96}));
}

}  // namespace
}  // namespace eng::test
