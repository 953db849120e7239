/*
 * Drives tweens on real Transforms in a small World and checks where they end, when they read
 * their start and what happens when their object is destroyed. The fixture puts the hero under a
 * moved and scaled parent, so mixing up world and local space gives wrong numbers. Paths are
 * checked for position at given times and for even speed. The lifetime tests call Destroy and then
 * FlushDestroyed, and tick on afterwards to see that nothing more is written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 30;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A hero under a moved, doubled parent, so world and local values differ.
class TransformTweensTest : public ::testing::Test {
protected:
    TransformTweensTest() {
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        // In world space this is 10 + 2 * 1 = 12 on x, and 2 on y and z.
        hero.SetLocalPosition({1, 1, 1});
    }
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) tweens.Tick(dt);
    }

    // Fields are built in this order and each may use those above it: world takes registry, hero
    // needs parent. Being last, tweens is destroyed first, while the transforms still exist.
    ComponentRegistry registry;
    World world{registry};
    GameObject* parent = world.CreateObject("parent");
    Transform& hero = world.CreateObject("hero", &parent->transform())->transform();
    TweenManager tweens;
};

TEST_F(TransformTweensTest, ScaleLandsExactlyOnItsFrameAndCompletesOnce) {
    hero.SetLocalScale({0.5f, 0.5f, 0.5f});
    int completed = 0;
    tweens.Scale(hero, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    Run(8);
    // Not equal rather than less, because OutBack passes above 1 before it settles. The 0.3
    // seconds take 9 frames, so frame 8 is the last one before the end.
    EXPECT_NE(hero.localScale(), Vec3::One());
    EXPECT_EQ(completed, 0);
    Run(1);
    EXPECT_EQ(hero.localScale(), Vec3::One());
    EXPECT_EQ(completed, 1);
    Run(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TransformTweensTest, MovesEndExactlyInTheirSpace) {
    struct Case {
        const char* name;
        std::function<TweenHandle(TweenManager&, Transform&)> make;
        Vec3 local;  // where the hero ends, in its parent's space
    };
    // World targets are turned into the parent's space by subtracting its position and halving.
    // Move to (14, 4, 6) gives ((14 - 10) / 2, 4 / 2, 6 / 2) = (2, 2, 3), and MoveX to 20 gives 5
    // while y and z stay at 1.
    const Case cases[] = {
        {"Move",
         [](auto& m, auto& t) {
             return m.Move(t, {14, 4, 6}, 0.5f);
         },
         {2, 2, 3}},
        {"LocalMove",
         [](auto& m, auto& t) {
             return m.LocalMove(t, {3, 4, 5}, 0.5f);
         },
         {3, 4, 5}},
        {"MoveX", [](auto& m, auto& t) { return m.MoveX(t, 20, 0.5f); }, {5, 1, 1}},
        {"MoveY", [](auto& m, auto& t) { return m.MoveY(t, -4, 0.5f); }, {1, -2, 1}},
        {"LocalMoveX", [](auto& m, auto& t) { return m.LocalMoveX(t, 7, 0.5f); }, {7, 1, 1}},
        {"LocalMoveY", [](auto& m, auto& t) { return m.LocalMoveY(t, 7, 0.5f); }, {1, 7, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's move, so each case starts from the same place.
        hero.SetLocalPosition({1, 1, 1});
        c.make(tweens, hero);
        // 7 and then 8 frames make the 15 frames of half a second.
        Run(7);
        EXPECT_NE(hero.localPosition(), c.local);
        Run(8);
        EXPECT_EQ(hero.localPosition(), c.local);
    }
}

TEST_F(TransformTweensTest, TwoAxisTweensShareATarget) {
    tweens.LocalMoveX(hero, 5, 0.5f);
    tweens.LocalMoveY(hero, -5, 1.f);
    // The x tween ends on frame 15; the y tween runs 15 frames longer and must leave x at 5, so
    // each one may write just its own axis.
    Run(30);
    EXPECT_EQ(hero.localPosition(), Vec3(5, -5, 1));
}

TEST_F(TransformTweensTest, StartIsReadWhenTheDelayEnds) {
    tweens.LocalMove(hero, {10, 1, 1}, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(10);
    // Frame 10 is still inside the 15-frame delay, so the tween must pick up this position. Half
    // way it stands at 6 + 4 * 0.5 = 8; a start read at creation would give 5.5.
    hero.SetLocalPosition({6, 1, 1});
    Run(20);  // half way through the tween
    ExpectNear(hero.localPosition(), {8, 1, 1});
}

TEST_F(TransformTweensTest, LinearPathRunsAtConstantSpeedAlongItsSegments) {
    hero.SetLocalPosition({0, 0, 0});
    // The segments are 3 and 1 long. Time is shared out by length, not per segment: at 0.5 seconds
    // 2 units are covered, and at 0.875 seconds 3.5, which is half way up the second segment.
    tweens.LocalPath(hero, {{3, 0, 0}, {3, 1, 0}}, 1.f).SetEase(Ease::Linear);
    Run(4, 0.125f);  // half of the length 4
    ExpectNear(hero.localPosition(), {2, 0, 0});
    Run(3, 0.125f);
    ExpectNear(hero.localPosition(), {3, 0.5f, 0});
    Run(1, 0.125f);
    EXPECT_EQ(hero.localPosition(), Vec3(3, 1, 0));
}

TEST_F(TransformTweensTest, CurvedPathPassesThroughItsWaypointsAtEvenSpeed) {
    // A parent without offset or scale makes world and local positions the same here.
    parent->transform().SetLocalScale({1, 1, 1});
    parent->transform().SetLocalPosition({0, 0, 0});
    hero.SetLocalPosition({0, 0, 0});
    tweens.Path(hero, {{1, 1, 0}, {2, 0, 0}}, 1.f, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<Vec3> points{hero.position()};
    for (int i = 0; i < 20; ++i) {
        tweens.Tick(0.05f);
        points.push_back(hero.position());
    }
    ExpectNear(points[10], {1, 1, 0}, 1e-3f);  // the middle waypoint, by symmetry
    EXPECT_GT(points[5].y, points[5].x) << "bends outside the straight line from the start";
    EXPECT_EQ(points.back(), Vec3(2, 0, 0));
    // Starts at 2 because the first step is the reference for the others. Straight distances
    // between points on a curve vary a little with its bend, hence the wide tolerance.
    for (size_t i = 2; i < points.size(); ++i)
        EXPECT_NEAR(Distance(points[i], points[i - 1]), Distance(points[1], points[0]), 0.01f) << i;
}

// A point kept outside any transform (as a UI element's screen point is): read once at the start,
// written every step, and each restarted loop begins again where the first one began.
TEST_F(TransformTweensTest, APathThroughGetterAndSetterLoopsFromItsStart) {
    Vec3 point{0, 0, 0};
    int reads = 0;
    tweens.Path([&] { ++reads; return point; }, [&](Vec3 p) { point = p; }, {{2, 0, 0}, {2, 2, 0}}, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    // The path is 4 long and a loop takes 1 second, so each tick covers 1 unit: 2 units reach the
    // corner, 3 are half way up.
    Run(2, 0.25f);
    ExpectNear(point, {2, 0, 0});
    Run(1, 0.25f);
    ExpectNear(point, {2, 1, 0});
    Run(2, 0.25f);  // one loop and a quarter
    ExpectNear(point, {1, 0, 0});
    // A second read at the loop's restart would find the point at (2, 2, 0) and start the path
    // from there.
    EXPECT_EQ(reads, 1);
}

TEST_F(TransformTweensTest, PathWithoutWaypointsIsRefused) {
    log::SetQuiet(true);
    log::Capture capture;
    auto h = tweens.Path(hero, {}, 1.f).SetEase(Ease::Linear);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(capture.Contains("[W] tween: a path for 'hero' needs at least one waypoint"));
    log::SetQuiet(false);
}

// ASan reports it if a tween touches the destroyed transform.
TEST_F(TransformTweensTest, ATweenOnADestroyedObjectStopsSilently) {
    int completed = 0;
    auto h = tweens.Scale(hero, {3, 3, 3}, 1.f).OnComplete([&] { ++completed; });
    auto sequence = tweens.Sequence().Append(tweens.LocalMoveX(hero, 4, 0.5f)).AppendInterval(1);
    Run(3);
    // FlushDestroyed frees the hero, so the reference dangles from there on and the test does not
    // use it again.
    world.Destroy(&hero.gameObject());
    world.FlushDestroyed();
    h.Kill(true);  // must not write the end value into freed memory either
    Run(60);
    EXPECT_FALSE(h.IsActive());
    // Kill(true) on a tween whose target is gone does not count as a completion.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TransformTweensTest, SetLinkBindsATweenToAnotherObject) {
    float value = 0;
    // A value tween has no object of its own to follow; the link ties it to the parent's lifetime.
    auto h = tweens.Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetLink(*parent);
    Run(3);
    const float before = value;
    world.Destroy(parent);
    world.FlushDestroyed();
    Run(3);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TransformTweensTest, ACallbackThatDestroysTheTargetEndsTheTween) {
    int updates = 0;
    GameObject* victim = world.CreateObject("victim");
    // Three loops of 1 second would give an update in each of the 40 frames, so a count of 1 shows
    // that the tween ended in the frame that destroyed its target.
    auto h = tweens.Scale(victim->transform(), {2, 2, 2}, 1.f).SetLoops(3).OnUpdate([&] {
        ++updates;
        world.Destroy(victim);
        world.FlushDestroyed();
    });
    Run(40);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace eng
