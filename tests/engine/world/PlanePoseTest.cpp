#include "engine/world/PlanePose.h"

#include <functional>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"

namespace eng::test {
namespace {

class PlanePoseTest : public WorldFixture {};

// The pose walked down from the root, with nothing kept from an earlier question.
PlanePose Fresh(const Transform& t) { return PlanePose::Child(t.parent() ? Fresh(*t.parent()) : PlanePose{}, t); }

void ExpectSame(const PlanePose& a, const PlanePose& b) {
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.axisX, b.axisX);
    EXPECT_EQ(a.axisY, b.axisY);
}

// Each object keeps the pose it was last asked for; whatever moves it or any object above it,
// the next answer is the one a walk from the root gives.
TEST_F(PlanePoseTest, AKeptPoseFollowsEveryMoveUpTheChain) {
    Transform& root = world.CreateObject("root")->transform();
    Transform& mid = world.CreateObject("mid", &root)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Transform& other = world.CreateObject("other")->transform();
    root.SetLocalPosition({10, 0, 5});
    mid.SetLocalEulerAngles({0, 0, 30});
    leaf.SetLocalPosition({1, 2, 1});
    other.SetLocalPosition({-3, 4, 0});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"root moves", [&] { root.SetLocalPosition({12, 1, 5}); }},
        {"mid turns", [&] { mid.SetLocalEulerAngles({0, 0, 75}); }},
        {"root mirrors", [&] { root.SetLocalScale({-2, 1, 1}); }},
        {"mid turns by a quaternion", [&] { mid.SetLocalRotation(Quat::FromEuler({0, 0, -40})); }},
        {"leaf moves", [&] { leaf.SetLocalPosition({0, 3, 0}); }},
        {"leaf changes parent, keeping where it is", [&] { leaf.SetParent(&other); }},
        {"its old parent moves", [&] { mid.SetLocalPosition({5, 5, 0}); }},
        {"its new parent turns", [&] { other.SetLocalEulerAngles({0, 0, 10}); }},
        {"leaf changes parent as it is", [&] { leaf.SetParent(&root, false); }},
        {"root moves again", [&] { root.SetLocalPosition({0, 0, 0}); }},
    };
    ExpectSame(PlanePose::Of(leaf), Fresh(leaf));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        PlanePose::Of(mid);  // ancestors kept as well
        c.apply();
        ExpectSame(PlanePose::Of(leaf), Fresh(leaf));
        ExpectSame(PlanePose::Of(mid), Fresh(mid));
    }
}

}  // namespace
}  // namespace eng::test
