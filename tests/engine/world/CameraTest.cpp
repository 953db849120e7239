/*
 * Drives a Camera in a small world and checks its projection, damped following, shake, choice of
 * main camera and loading from JSON. Projection tests ask the camera directly, while follow and
 * shake tests call Step so that the component lifecycle moves the view. Cameras made by MakeCamera
 * go through the registry, which hands them the fixture's clock and random source. Tests that loop
 * over cases destroy their objects and flush before the next case, so an earlier camera never
 * lingers.
 */
#include "engine/world/Camera.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"

namespace eng::test {
namespace {

class CameraTest : public WorldFixture {
protected:
    // The world owns the result, so the pointer is good until its object is destroyed and flushed.
    Camera* MakeCamera(Vec3 at, float size) {
        auto* cam = Add<Camera>(world.CreateObject("Camera"), "Camera");
        cam->transform().SetPosition(at);
        cam->orthographicSize = size;
        return cam;
    }
};

// Screen points here count y upwards from the bottom edge: the top of the view is 1920 and the
// bottom is 0.
struct Projection {
    Vec3 camera;
    float size;
    Vec3 world;
    Vec2 screen;
};

TEST_F(CameraTest, WorldToScreenAndBack) {
    // Size 5 shows 10 units over 1920 px: 192 px a unit, 2.8125 units either side.
    const Projection cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {540, 960}},         // centre is the camera position
        {{0, 0, -10}, 5, {0, 5, 0}, {540, 1920}},        // top edge
        {{0, 0, -10}, 5, {2.8125f, -5, 0}, {1080, 0}},   // bottom-right corner
        {{10, 3, -10}, 10, {10, 3, 4}, {540, 960}},      // z does not move the point
        {{10, 3, -10}, 10, {4.375f, -7, 0}, {0, 0}},     // bottom-left corner
        {{-4, 0, -10}, 2.5f, {-3, 0.5f, 0}, {924, 1152}},
    };
    // Last case traced: size 2.5 shows 5 units over 1920 px, so 384 px a unit. The point lies 1
    // right and 0.5 above the camera, giving 540 + 384 = 924 and 960 + 192 = 1152.
    for (const auto& c : cases) {
        Camera* cam = MakeCamera(c.camera, c.size);
        Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
        // Starts from the expected screen point, not from s, so an error in the forward direction
        // cannot cancel one in the way back. The depth is lost: a point at z 4 comes back at z 0.
        Vec3 back = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_EQ(back.z, 0);
        world.Destroy(&cam->gameObject());
        world.FlushDestroyed();
    }
}

// The resting place is the hero plus the offset: 10 + 1 = 11 in x and 4 + 0.5 = 4.5 in y. With
// followY off, y must stay at the camera's own 0.
TEST_F(CameraTest, FollowWithDampingConvergesOnTheTarget) {
    struct Case {
        float damping;
        bool followY;
    };
    for (Case c : {Case{0.3f, false}, Case{0.3f, true}, Case{0, true}}) {
        Camera* cam = MakeCamera({0, 0, -10}, 5);
        GameObject* hero = world.CreateObject("Hero");
        hero->transform().SetPosition({10, 4, 0});
        cam->followDamping = c.damping;
        cam->followY = c.followY;
        cam->followOffset = {1, 0.5f, 0};
        cam->SetFollow(hero);

        Step();
        float first = cam->transform().position().x;
        // Zero damping may land on 11 in the first frame, so the strict bounds hold just for the
        // damped cases.
        if (c.damping > 0) {
            EXPECT_GT(first, 0);
            EXPECT_LT(first, 11);
        }
        float previous = first;
        for (int i = 0; i < 90; ++i) {
            Step();
            // The camera may stand still but must not swing back, which rules out overshooting.
            // The 90 frames are 3 s, ten times the longest damping.
            EXPECT_GE(cam->transform().position().x, previous);
            previous = cam->transform().position().x;
        }
        Vec3 p = cam->transform().position();
        EXPECT_NEAR(p.x, 11, 1e-3);
        EXPECT_NEAR(p.y, c.followY ? 4.5f : 0.0f, 1e-3);
        // Neither the hero's z of 0 nor the offset's may pull the camera off its own depth.
        EXPECT_EQ(p.z, -10);
        world.Destroy(&cam->gameObject());
        world.Destroy(hero);
        world.FlushDestroyed();
    }
}

// The share of the gap closed each frame is kept while frames are alike; a new damping takes hold
// at once.
TEST_F(CameraTest, ChangingTheDampingTakesHoldOnTheNextFrame) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    GameObject* hero = world.CreateObject("Hero");
    hero->transform().SetPosition({8, 0, 0});
    cam->followDamping = 0.3f;
    cam->SetFollow(hero);
    // Two like frames put a kept share in use before the damping changes; a stale one would leave
    // the camera short of 8 below.
    Step(2);
    EXPECT_LT(cam->transform().position().x, 8);
    cam->followDamping = 0;
    Step();
    EXPECT_EQ(cam->transform().position().x, 8);
}

TEST_F(CameraTest, FollowStopsWhenTheTargetIsDestroyed) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    GameObject* hero = world.CreateObject("Hero");
    hero->transform().SetPosition({3, 0, 0});
    cam->SetFollow(hero);
    Step();
    world.Destroy(hero);
    // The hero is flushed at the end of the first of these frames, so the camera also runs two
    // frames with its target gone.
    Step(3);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 3);
}

TEST_F(CameraTest, ShakeDisplacesThenSettlesBackToZero) {
    Camera* cam = MakeCamera({2, 1, -10}, 5);
    cam->Shake(0.5f, 0.4f, 25);
    float largest = 0;
    // Eleven frames are about 0.367 s, still inside the 0.4 s shake. The largest offset is
    // gathered over all of them because a single frame's may be close to zero.
    for (int i = 0; i < 11; ++i) {
        Step();
        Vec2 o = cam->shakeOffset();
        largest = std::max(largest, std::max(std::abs(o.x), std::abs(o.y)));
        Vec2 centre = cam->WorldToScreenPoint({2, 1, 0});
        // The view moves with the shake, so a fixed point shifts the opposite way: an offset of
        // 0.1 at 192 px a unit puts it at 540 - 19.2 = 520.8.
        EXPECT_NEAR(centre.x, 540 - o.x * cam->pixelsPerUnit(), 1e-2);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.5f);
    Step(2);  // past 0.4 s
    EXPECT_EQ(cam->shakeOffset(), Vec2(0, 0));
    EXPECT_EQ(cam->viewPosition(), Vec3(2, 1, -10));
    EXPECT_EQ(cam->transform().position(), Vec3(2, 1, -10));  // the shake never moved the transform
}

// Without a tag the first camera made is chosen. The steps build on each other: the tagged camera
// is still inactive when the first is disabled, which leaves none to return.
TEST_F(CameraTest, MainPrefersTheActiveTaggedCamera) {
    Camera* first = MakeCamera({}, 5);
    Camera* tagged = MakeCamera({}, 5);
    EXPECT_EQ(Camera::main(world), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, LoadsItsPropertiesAndRejectsBadOnes) {
    GameObject* go = world.Instantiate(nlohmann::json::parse(R"({"name": "Cam", "components": [
        {"type": "Camera", "orthographicSize": 8, "backgroundColor": "#7EC8F2", "followOffset": [1, 2, 0],
         "followDamping": 0.25, "followY": true}]})"));
    auto* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->orthographicSize, 8);
    EXPECT_EQ(cam->backgroundColor, Color::Hex("#7EC8F2"));
    EXPECT_EQ(cam->followOffset, Vec3(1, 2, 0));
    EXPECT_TRUE(cam->followY);

    // Each pair holds a component and the property name its error message must contain.
    const char* bad[][2] = {
        {R"({"type": "Camera", "orthographicSize": 0})", "orthographicSize"},
        {R"({"type": "Camera", "backgroundColor": "blue"})", "backgroundColor"},
        {R"({"type": "Camera", "followOffset": [1, 2]})", "followOffset"},
    };
    for (auto& [props, key] : bad) {
        auto t = nlohmann::json{{"name", "Cam"}, {"components", {nlohmann::json::parse(props)}}};
        try {
            world.Instantiate(t);
            // Reached when Instantiate accepted the bad value without throwing.
            ADD_FAILURE() << props;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng::test
