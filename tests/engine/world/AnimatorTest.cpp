#include "engine/world/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "engine/log/Log.h"
#include "engine/world/SpriteRenderer.h"

namespace eng::test {
namespace {

// A hero with an arm (keyframed) and a body (sprite frames). "Walk" loops over 2 s; "Hurt" plays
// once over 1 s, the way a wall's cracks are scrubbed by its lost hit points.
constexpr const char* kHero = R"({"name": "Hero", "components": [{"type": "Animator", "clips": [
  {"name": "Walk", "length": 2, "loop": true,
   "transforms": [{"path": "Arm", "keys": [
      {"time": 0, "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1], "alpha": 1},
      {"time": 1, "position": [2, 4, 0], "rotation": 90, "scale": [2, 2, 2], "alpha": 0},
      {"time": 2, "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1], "alpha": 1}]}],
   "sprites": [{"path": "Body", "keys": [[0, "walk_0.svg"], [1, "walk_1.svg"]]}]},
  {"name": "Hurt", "length": 1,
   "transforms": [{"path": "Arm", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [10, 0, 0]}]}],
   "sprites": [{"path": "Body", "keys": [[0, "wall_0.svg"], [0.5, "wall_1.svg"], [1, "wall_2.svg"]]}]}]}],
  "children": [
    {"name": "Arm", "transform": {"rotation": [0, 90, 0]}, "components": [{"type": "SpriteRenderer", "sprite": "arm.svg"}]},
    {"name": "Body", "components": [{"type": "SpriteRenderer"}]}]})";

class AnimatorTest : public WorldFixture {
protected:
    AnimatorTest() {
        hero = world.Instantiate(nlohmann::json::parse(kHero));
        animator = hero->GetComponent<Animator>();
        arm = &hero->Find("Arm")->transform();
        armSprite = arm->gameObject().GetComponent<SpriteRenderer>();
        body = hero->Find("Body")->GetComponent<SpriteRenderer>();
    }

    void ExpectArm(Vec3 position, float rotation, float scale, int alpha) {
        Vec3 p = arm->localPosition();
        EXPECT_NEAR(p.x, position.x, 1e-3);
        EXPECT_NEAR(p.y, position.y, 1e-3);
        EXPECT_NEAR(arm->localEulerAngles().z, rotation, 1e-2);
        EXPECT_NEAR(arm->localScale().x, scale, 1e-3);
        EXPECT_NEAR(armSprite->color.a, alpha, 1);
    }

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    Transform* arm = nullptr;
    SpriteRenderer* armSprite = nullptr;
    SpriteRenderer* body = nullptr;
};

TEST_F(AnimatorTest, PlayFromANormalisedTimePosesAtOnce) {
    struct Case {
        float normalizedTime;
        Vec3 position;
        float rotation, scale;
        int alpha;
        const char* sprite;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, 0, 1, 255, "walk_0.svg"},
        {0.25f, {1, 2, 0}, 45, 1.5f, 128, "walk_0.svg"},
        {0.5f, {2, 4, 0}, 90, 2, 0, "walk_1.svg"},  // the midpoint key
        {0.75f, {1, 2, 0}, 45, 1.5f, 128, "walk_1.svg"},
        {1.25f, {1, 2, 0}, 45, 1.5f, 128, "walk_0.svg"},  // wraps: it loops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalizedTime);
        animator->Play("Walk", 0, c.normalizedTime);
        ExpectArm(c.position, c.rotation, c.scale, c.alpha);
        EXPECT_EQ(body->sprite, c.sprite);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedTime);
    }
    // Only the z angle is animated: the arm's model orientation stays.
    EXPECT_NEAR(arm->localEulerAngles().y, 90, 1e-3);
}

TEST_F(AnimatorTest, SpeedZeroHoldsAScrubbedPose) {
    animator->speed = 0;
    animator->Play("Hurt", 0, 0.5f);
    StepSeconds(1);
    EXPECT_NEAR(arm->localPosition().x, 5, 1e-4);
    EXPECT_EQ(body->sprite, "wall_1.svg");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, LoopingWrapsWhileAOneShotClipHoldsItsEnd) {
    struct Case {
        const char* clip;
        float x;
        float normalizedTime;
        bool loop;
        float length;
    };
    for (Case c : {Case{"Walk", 1, 1.25f, true, 2}, Case{"Hurt", 10, 2.5f, false, 1}}) {
        SCOPED_TRACE(c.clip);
        animator->speed = 1;
        animator->Play(c.clip);
        StepSeconds(2.5);
        EXPECT_NEAR(arm->localPosition().x, c.x, 1e-3);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        EXPECT_TRUE(info.IsName(c.clip));
        EXPECT_FALSE(info.IsName("Idle"));
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-3);
        EXPECT_EQ(info.loop, c.loop);
        EXPECT_EQ(info.length, c.length);
    }
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    animator->speed = 2;
    animator->Play("Hurt");
    Step(6);  // 0.2 s, 0.4 s into the clip
    EXPECT_NEAR(arm->localPosition().x, 4, 1e-3);
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNewClipAndEndsOnIt) {
    animator->Play("Walk", 0, 0.5f);  // arm at (2, 4)
    animator->CrossFade("Hurt", 0.3f);  // of Walk's 2 s: 0.6 s
    EXPECT_TRUE(animator->isFading());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_NEAR(arm->localPosition().y, 4, 1e-4);  // starts from where the arm was

    Step(9);
    // Half way: between the old pose (2, 4) and Hurt at 0.3 s (3, 0).
    EXPECT_NEAR(arm->localPosition().x, 2.5f, 1e-3);
    EXPECT_NEAR(arm->localPosition().y, 2, 1e-3);

    Step(10);
    EXPECT_FALSE(animator->isFading());
    EXPECT_NEAR(arm->localPosition().x, 19 * 10 / 30.0f, 1e-3);
    EXPECT_NEAR(arm->localPosition().y, 0, 1e-4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hurt"));
}

// A track remembers where its last sample fell; wherever the next time lands (back, far ahead, on a
// repeated key time) and whatever the cursor holds, the answer is the one a fresh search gives.
TEST(AnimationClipTest, SamplingWithARememberedKeyFindsTheRightKeysAnywhere) {
    const AnimationClip clip = AnimationClip::Parse(nlohmann::json::parse(R"({"name": "A", "length": 3,
        "transforms": [{"path": "", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [10, 0, 0]},
                                             {"time": 1, "position": [20, 0, 0]}, {"time": 2, "position": [40, 0, 0]}]}],
        "sprites": [{"path": "", "keys": [[0, "a"], [1, "b"], [2, "c"]]}]})"));
    const auto& track = clip.transformTracks[0];
    struct Case {
        float t;
        float x;
        const char* sprite;
    };
    const Case cases[] = {{0.5f, 5, "a"},  {1.5f, 30, "b"}, {0.25f, 2.5f, "a"}, {2.5f, 40, "c"}, {1, 20, "b"},
                          {-1, 0, "a"},    {1.75f, 35, "b"}, {2, 40, "c"},      {0, 0, "a"},     {0.9f, 9, "a"}};
    auto x = [&](float t, size_t& cursor) {
        AnimationClip::Pose pose;
        track.PoseAt(AnimationClip::Locate(clip.timelines[track.timeline], t, cursor), pose);
        return pose.position.x;
    };
    size_t cursor = 0, spriteCursor = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(x(c.t, cursor), c.x, 1e-4);
        EXPECT_EQ(clip.spriteTracks[0].Sample(c.t, spriteCursor), c.sprite);
        size_t stray = 99;  // left over from a longer track
        EXPECT_NEAR(x(c.t, stray), c.x, 1e-4);
    }
}

// Tracks keyed at the same times share one search a frame; tracks keyed apart each keep their own.
TEST_F(AnimatorTest, TracksKeyedApartOrTogetherEachPoseAtTheirOwnKeys) {
    animator->AddClip(AnimationClip::Parse(nlohmann::json::parse(R"({"name": "Mixed", "length": 1, "transforms": [
        {"path": "Arm", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [4, 0, 0]}]},
        {"path": "Body", "keys": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 40}, {"time": 1, "rotation": 0}]},
        {"path": "", "keys": [{"time": 0, "scale": [1, 1, 1]}, {"time": 1, "scale": [3, 3, 3]}]}]})")));
    animator->speed = 0;
    Transform& bodyTransform = body->transform();
    for (float at : {0.25f, 0.75f}) {
        SCOPED_TRACE(at);
        animator->Play("Mixed", 0, at);
        EXPECT_NEAR(arm->localPosition().x, 4 * at, 1e-4);
        EXPECT_NEAR(bodyTransform.localEulerAngles().z, 20, 1e-3);
        EXPECT_NEAR(hero->transform().localScale().x, 1 + 2 * at, 1e-4);
    }
}

// Tracks find their objects once per clip; whatever changes which object a path names (a rename, a
// reorder, a reparent, just below or deep down) is seen at the next clip start.
TEST_F(AnimatorTest, AClipStartedAfterTheTreeChangedMovesTheObjectItsPathNamesNow) {
    animator->AddClip(AnimationClip::Parse(nlohmann::json::parse(R"({"name": "Reach", "length": 1, "transforms": [
        {"path": "Arm", "keys": [{"time": 0, "position": [5, 0, 0]}]},
        {"path": "Body/Hand", "keys": [{"time": 0, "position": [5, 0, 0]}]}]})")));
    Transform& heroTransform = hero->transform();
    Transform& bodyTransform = body->transform();
    GameObject* hand = world.CreateObject("Hand", &bodyTransform);
    GameObject *spare = nullptr, *extra = nullptr, *spareHand = nullptr;
    struct Case {
        const char* change;
        std::function<void()> prepare;       // before the clip is bound
        std::function<GameObject*()> apply;  // the change alone; returns the object the path names now
    };
    const Case cases[] = {
        {"rename just below", [&] { spare = world.CreateObject("Spare", &heroTransform); },
         [&] {
             arm->gameObject().SetName("OldArm");
             spare->SetName("Arm");
             return spare;
         }},
        {"reorder", [&] { extra = world.CreateObject("Arm", &heroTransform); },
         [&] {
             extra->transform().SetAsFirstSibling();
             return extra;
         }},
        {"reparent away", [] {},
         [&] {
             extra->transform().SetParent(nullptr);
             return spare;
         }},
        {"rename deep down", [&] { spareHand = world.CreateObject("SpareHand", &bodyTransform); },
         [&] {
             hand->SetName("OldHand");
             spareHand->SetName("Hand");
             return spareHand;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.prepare();
        animator->Play("Reach");
        GameObject* named = c.apply();
        named->transform().SetLocalPosition({0, 0, 0});
        animator->Play("Walk");
        animator->Play("Reach");
        EXPECT_EQ(named->transform().localPosition().x, 5);
    }
}

// A playing clip keeps moving the limb it found, wherever that limb goes, until the limb is
// destroyed (where it was, or with what it hangs from after leaving the animator): from then on the
// others go on without it.
TEST_F(AnimatorTest, ALimbDestroyedMidClipIsLeftOutWhereverItHung) {
    const char* const cases[] = {"in place", "with an object elsewhere it went to"};
    arm->gameObject().SetName("OldArm");
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        GameObject* limb = world.CreateObject("Arm", &hero->transform());
        GameObject* holder = c == cases[0] ? limb : world.CreateObject("Holder");
        animator->Play("Walk");
        if (holder != limb) limb->transform().SetParent(&holder->transform());
        Step(15);
        EXPECT_NEAR(limb->transform().localPosition().x, 1, 1e-3);  // half way to the midpoint key
        world.Destroy(holder);
        Step(15);  // the body's frame changes at the midpoint: the animator went on
        EXPECT_EQ(body->sprite, "walk_1.svg");
    }
}

// Clips added while one plays (the list grows under it) leave it playing on.
TEST_F(AnimatorTest, ClipsAddedWhileOnePlaysLeaveItPlaying) {
    animator->Play("Walk");
    for (int i = 0; i < 20; ++i) {
        AnimationClip extra = AnimationClip::Parse(nlohmann::json::parse(R"({"name": "Extra", "transforms": [
            {"path": "Arm", "keys": [{"time": 0, "position": [9, 9, 9]}]}]})"));
        extra.name += std::to_string(i);
        animator->AddClip(std::move(extra));
    }
    Step(15);
    ExpectArm({1, 2, 0}, 45, 1.5f, 128);
}

// The animator skips writing a frame the sprite already shows; one set from elsewhere in between is
// still put back.
TEST_F(AnimatorTest, AFrameChangedFromOutsideIsPutBackOnTheNextFrame) {
    animator->Play("Walk");
    EXPECT_EQ(body->sprite, "walk_0.svg");
    body->sprite = "other.svg";
    Step();
    EXPECT_EQ(body->sprite, "walk_0.svg");
}

// A pose that stands still (speed 0, or a one-shot clip past its end) is not sampled again, yet
// every frame still puts back what was moved from outside; a clip replaced under it is sampled anew.
TEST_F(AnimatorTest, AHeldPoseIsStillPutBackEveryFrame) {
    struct Case {
        const char* clip;
        float speed, normalizedTime;
        Vec3 position;
        float rotation, scale;
        int alpha;
    };
    const Case cases[] = {{"Walk", 0, 0.25f, {1, 2, 0}, 45, 1.5f, 128}, {"Hurt", 1, 1, {10, 0, 0}, 10, 3, 7}};  // Hurt moves the arm only
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        arm->SetLocalEulerAngles({0, 90, 0});
        arm->SetLocalScale(Vec3::One());
        armSprite->color.a = 255;
        animator->speed = c.speed;
        animator->Play(c.clip, 0, c.normalizedTime);
        Step();
        arm->SetLocalPosition({7, 7, 7});
        arm->SetLocalEulerAngles({0, 90, 10});
        arm->SetLocalScale({3, 3, 3});
        armSprite->color.a = 7;
        Step();
        ExpectArm(c.position, c.rotation, c.scale, c.alpha);
    }
    AnimationClip moved = AnimationClip::Parse(nlohmann::json::parse(
        R"({"name": "Hurt", "length": 1, "transforms": [{"path": "Arm", "keys": [{"time": 0, "position": [0, 3, 0]}]}]})"));
    animator->AddClip(std::move(moved));
    Step();
    EXPECT_NEAR(arm->localPosition().y, 3, 1e-4);
}

// Between two keys that hold the same pose the limb is not posed again, yet any write from outside
// (to any of its values, or through its world values) is put back on the next frame, and leaving the
// still stretch moves it on; a sprite renderer swapped on the limb is the one faded next.
TEST_F(AnimatorTest, AStillStretchStillPutsBackWhatMovedTheLimb) {
    animator->AddClip(AnimationClip::Parse(nlohmann::json::parse(R"({"name": "Rest", "length": 2, "transforms": [
        {"path": "Arm", "keys": [{"time": 0, "position": [1, 2, 0], "rotation": 30, "scale": [2, 2, 2], "alpha": 0.5},
                                 {"time": 1, "position": [1, 2, 0], "rotation": 30, "scale": [2, 2, 2], "alpha": 0.5},
                                 {"time": 2, "position": [3, 2, 0], "rotation": 30, "scale": [2, 2, 2], "alpha": 0.5}]}]})")));
    struct Case {
        const char* write;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"local position", [&] { arm->SetLocalPosition({7, 7, 7}); }},
        {"euler angles", [&] { arm->SetLocalEulerAngles({0, 90, 10}); }},
        {"rotation", [&] { arm->SetLocalRotation(Quat::FromEuler({0, 90, 10})); }},
        {"scale", [&] { arm->SetLocalScale({3, 3, 3}); }},
        {"world position", [&] { arm->SetPosition({-4, 0, 0}); }},
        {"alpha", [&] { armSprite->color.a = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        animator->Play("Rest");
        Step(3);
        c.apply();
        Step();
        ExpectArm({1, 2, 0}, 30, 2, 128);
    }
    world.Destroy(armSprite);
    Step();
    auto* fresh = Add<SpriteRenderer>(&arm->gameObject(), "SpriteRenderer");
    fresh->color.a = 255;
    Step(30);  // 35 frames in: past the still stretch
    EXPECT_NEAR(arm->localPosition().x, 1 + 2 * (35 / 30.0f - 1), 1e-3);
    EXPECT_EQ(fresh->color.a, 128);
}

// Whether a limb may stand is kept with its clip, and holds only while its keys stay the same: a clip
// played again between other keys moves on, even where the clip played between them just now sat
// between keys with the same numbers.
TEST_F(AnimatorTest, AClipPlayedAgainBetweenOtherKeysMovesOn) {
    animator->AddClip(AnimationClip::Parse(nlohmann::json::parse(R"({"name": "Rest", "length": 2, "transforms": [
        {"path": "Arm", "keys": [{"time": 0, "position": [1, 2, 0]}, {"time": 1, "position": [1, 2, 0]},
                                 {"time": 2, "position": [3, 2, 0]}]}]})")));
    animator->Play("Rest", 0, 0.25f);  // still between its first two keys
    Step();
    animator->Play("Walk", 0, 0.75f);  // between its second and third
    animator->Play("Rest", 0, 0.75f);  // between its second and third: moving
    EXPECT_NEAR(arm->localPosition().x, 2, 1e-4);
    Step();
    EXPECT_NEAR(arm->localPosition().x, 1 + 2 * (0.5f + 1 / 30.0f), 1e-4);
}

// Alpha becomes a byte as std::lround rounds it: halves away from zero, clamped to [0, 1] first.
TEST_F(AnimatorTest, AlphaRoundsToTheNearestByte) {
    const float alphas[] = {0, 0.5f, 0.49999997f, 0.50196081f, 1.0f / 255, 0.998f, 1, 1.5f, -0.25f};
    for (float alpha : alphas) {
        SCOPED_TRACE(alpha);
        auto clip = nlohmann::json::parse(
            R"({"name": "Fade", "length": 1, "transforms": [{"path": "Arm", "keys": [{"time": 0}]}]})");
        clip["transforms"][0]["keys"][0]["alpha"] = alpha;
        animator->AddClip(AnimationClip::Parse(clip));
        animator->Play("Fade");
        EXPECT_EQ(armSprite->color.a, std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
}

TEST_F(AnimatorTest, AnUnknownClipLogsOnceAndChangesNothing) {
    animator->Play("Walk", 0, 0.5f);
    log::Capture capture;
    animator->Play("Nope");
    animator->CrossFade("Gone", 0.1f);
    EXPECT_EQ(capture.Count("Animator on 'Hero' has no clip 'Nope'"), 1u);
    EXPECT_EQ(capture.Count("Animator on 'Hero' has no clip 'Gone'"), 1u);
    EXPECT_EQ(capture.Count("\n"), 2u);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    EXPECT_NEAR(arm->localPosition().x, 2, 1e-4);
}

TEST_F(AnimatorTest, NothingPlaysUntilAskedUnlessThereIsADefaultClip) {
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "");
    GameObject* idle = world.Instantiate(nlohmann::json::parse(R"({"name": "Idler", "components": [
        {"type": "Animator", "defaultClip": "Bob", "clips": [{"name": "Bob", "length": 1, "loop": true,
         "transforms": [{"path": "", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 1, 0]}]}]}]}]})"));
    StepSeconds(0.5);
    EXPECT_TRUE(idle->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Bob"));
    EXPECT_NEAR(idle->transform().localPosition().y, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, MalformedClipsNameTheirFault) {
    const char* bad[][2] = {
        {R"({"clips": [{"length": 1}]})", "needs a \"name\""},
        {R"({"clips": [{"name": "A", "length": 0}]})", "clip 'A': \"length\""},
        {R"({"clips": [{"name": "A", "transforms": [{"path": "X", "keys": [{"time": 0.5}, {"time": 0.2}]}]}]})",
         "clip 'A': transform track 'X': key 1: key times must rise"},
        {R"({"clips": [{"name": "A", "sprites": [{"path": "X", "keys": [[0, 3]]}]}]})",
         "sprite track 'X': a key must be [time, \"sprite file\"]"},
        {R"({"clips": [{"name": "A", "transforms": [{"path": "X", "keys": [{"time": 0, "position": [1]}]}]}]})",
         "key 0: \"position\" must be an array of three numbers"},
        {R"({"defaultClip": "B", "clips": [{"name": "A"}]})", "\"defaultClip\""},
    };
    for (auto& [props, message] : bad) {
        auto c = nlohmann::json::parse(props);
        c["type"] = "Animator";
        try {
            world.Instantiate({{"name", "X"}, {"components", {c}}});
            ADD_FAILURE() << props;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng::test
