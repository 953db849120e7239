#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() : world(registry) {}
    ComponentRegistry registry;
    World world;
};

TEST_F(TransformTest, EulerAnglesRoundTripInZXYOrder) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {0, 0, 180}, {45, 0, 90}};
    for (Vec3 e : cases) {
        Quat q = Quat::FromEuler(e);
        Quat back = Quat::FromEuler(q.ToEuler());
        // The same rotation: both turn every axis the same way.
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(q.Rotate(v), back.Rotate(v), "round trip");
    }
    // Turning (0, 90, 0) points +x at -z, as a model turned to face the side does.
    ExpectNear(Quat::FromEuler({0, 90, 0}).Rotate({1, 0, 0}), {0, 0, -1}, "yaw 90");
    // z applies before x: (90, 0, 90) takes +x to +y, then to +z.
    ExpectNear(Quat::FromEuler({90, 0, 90}).Rotate({1, 0, 0}), {0, 0, 1}, "order");
}

// A turn about z alone takes a shorter road to its quaternion; the result must stay bit for bit what
// the product of the three axis turns gives, signed zeros included (they reach atan2 later).
TEST_F(TransformTest, ATurnAboutZAloneMakesTheSameBitsAsTheFullProduct) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 0.5f, -37.25f, 90, 180, -180, 359.9f, 720, -1234.5f};
    auto bits = [](Quat q) {
        return std::array{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
                          std::bit_cast<uint32_t>(q.w)};
    };
    for (float z : angles) {
        SCOPED_TRACE(z);
        Quat product = Quat::AxisAngle({0, 1, 0}, 0) * Quat::AxisAngle({1, 0, 0}, 0) * Quat::AxisAngle({0, 0, 1}, z);
        EXPECT_EQ(bits(Quat::FromEuler({0, 0, z})), bits(product));
    }
    // Any other x or y (a -0 among them) takes the full product.
    for (Vec3 e : {Vec3{-0.0f, 0, 30}, Vec3{0, -0.0f, 30}, Vec3{10, 0, 30}}) {
        Quat product = Quat::AxisAngle({0, 1, 0}, e.y) * Quat::AxisAngle({1, 0, 0}, e.x) * Quat::AxisAngle({0, 0, 1}, e.z);
        EXPECT_EQ(bits(Quat::FromEuler(e)), bits(product));
    }
}

// Setting the angles a transform already has is skipped; after a rotation set as a quaternion the
// same angles still make their own quaternion, as they always did.
TEST_F(TransformTest, SettingTheAnglesItHasGivesTheRotationThoseAnglesMake) {
    Transform& t = world.CreateObject("t")->transform();
    const Vec3 angles{30, 45, 60};
    t.SetLocalRotation(Quat::FromEuler(angles) * Quat::FromEuler({0, 0, 1e-3f}));
    const Vec3 read = t.localEulerAngles();
    t.SetLocalEulerAngles(read);
    const Quat made = Quat::FromEuler(read), now = t.localRotation();
    EXPECT_EQ((Vec3{now.x, now.y, now.z}), (Vec3{made.x, made.y, made.z}));
    EXPECT_EQ(now.w, made.w);
}

// Angles make their quaternion only when it is read; whichever write came last, as angles or as a
// quaternion (directly or by a reparent that keeps the world pose), is what the readers see.
TEST_F(TransformTest, TheLastTurnWrittenIsTheOneRead) {
    auto bits = [](Quat q) {
        return std::array{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
                          std::bit_cast<uint32_t>(q.w)};
    };
    GameObject* holder = world.CreateObject("holder");
    holder->transform().SetLocalEulerAngles({0, 0, 90});
    Transform& t = world.CreateObject("t")->transform();
    const Quat q = Quat::FromEuler({30, 45, 60}) * Quat::FromEuler({0, 0, 1e-3f});

    t.SetLocalEulerAngles({0, 0, 20});
    t.SetLocalRotation(q);
    EXPECT_EQ(bits(t.localRotation()), bits(q)) << "a quaternion after unread angles";
    t.SetLocalEulerAngles({0, 0, 40});
    EXPECT_EQ(bits(t.rotation()), bits(Quat::FromEuler({0, 0, 40}))) << "angles after a quaternion";
    t.SetLocalEulerAngles({0, 0, 50});
    t.SetParent(&holder->transform());
    EXPECT_EQ(bits(t.localRotation()), bits(holder->transform().rotation().Inverse() * Quat::FromEuler({0, 0, 50})))
        << "a reparent keeping the world turn";
    ExpectNear(t.TransformPoint({1, 0, 0}), {std::cos(0.8726646f), std::sin(0.8726646f), 0}, "world matrix");
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", &parent->transform());
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform().position(), {10, 2, 0}, "rotated and scaled offset");
    ExpectNear(child->transform().lossyScale(), {2, 2, 2}, "scale");
    parent->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 2, 0}, "moving the parent moves the cached child");
    child->transform().SetPosition({0, 4, 0});
    ExpectNear(child->transform().localPosition(), {2, 0, 0}, "world position written back as local");
    // Mirroring by a negative x scale.
    parent->transform().SetLocalEulerAngles({0, 0, 0});
    parent->transform().SetLocalScale({-1, 1, 1});
    ExpectNear(child->transform().position(), {-2, 0, 0}, "mirrored");
}

// The world-to-local matrix is kept between asks; any move up the chain must show in the next one.
TEST_F(TransformTest, WorldToLocalFollowsEveryMoveUpTheChain) {
    GameObject* rig = world.CreateObject("rig");
    GameObject* arm = world.CreateObject("arm", &rig->transform());
    Transform& hand = world.CreateObject("hand", &arm->transform())->transform();
    auto fresh = [&](Vec3 p) { return hand.localToWorldMatrix().InverseAffine().TransformPoint(p); };
    const Vec3 point{3, -2, 1};
    for (auto move : {+[](Transform& r, Transform&) { r.SetLocalPosition({4, 0, 0}); },
                      +[](Transform&, Transform& a) { a.SetLocalEulerAngles({0, 0, 30}); },
                      +[](Transform& r, Transform&) { r.SetLocalScale({2, 1, 1}); },
                      +[](Transform&, Transform& a) { a.SetParent(nullptr); }}) {
        (void)hand.InverseTransformPoint(point);
        move(rig->transform(), arm->transform());
        EXPECT_EQ(hand.InverseTransformPoint(point), fresh(point));
    }
    hand.SetPosition({1, 1, 0});
    ExpectNear(hand.position(), {1, 1, 0}, "placed through the kept inverse");
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    GameObject* holder = world.CreateObject("holder");
    holder->transform().SetLocalPosition({5, 5, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    a->transform().SetLocalPosition({7, 5, 0});
    b->transform().SetLocalPosition({7, 5, 0});

    a->transform().SetParent(&holder->transform(), true);
    ExpectNear(a->transform().position(), {7, 5, 0}, "stays in place");
    ExpectNear(a->transform().localPosition(), {1, 0, 0}, "local rewritten");
    ExpectNear(a->transform().lossyScale(), {1, 1, 1}, "keeps its world scale");

    b->transform().SetParent(&holder->transform(), false);
    ExpectNear(b->transform().localPosition(), {7, 5, 0}, "local kept");
    ExpectNear(b->transform().position(), {19, 15, 0}, "moved with the parent");

    a->transform().SetParent(nullptr, true);
    ExpectNear(a->transform().position(), {7, 5, 0}, "back at the root, still in place");
    EXPECT_EQ(world.Find("a"), a);
    EXPECT_EQ(holder->transform().childCount(), 1u);
    EXPECT_THROW(holder->transform().SetParent(&b->transform()), std::logic_error) << "no cycles";
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
    GameObject* off = world.CreateObject("off");
    off->SetActive(false);
    GameObject* go = world.CreateObject("go");
    go->transform().SetParent(&off->transform());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
}

}  // namespace
}  // namespace eng
