/*
 * Runs the small visual components on a bare engine, stepping it in fixed frames of 1/30 s and
 * reading the transform, colour, particles or camera offset they change. Most components are added
 * to objects made in the test, while the particle effect is built from a JSON template and so
 * needs its type registered first. Components get a step to start before a test takes its
 * reference values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "game/skill/ColorAnimate.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/MotionVertexController.h"
#include "game/skill/ParticleMoveToTarget.h"
#include "game/skill/Rotate.h"

namespace Skill {
namespace {

class VisualBehavioursTest : public ::testing::Test {
protected:
    VisualBehavioursTest() : engine(eng::Engine::Options{}) {
        eng::log::SetQuiet(true);
        // The coin effect's template names this component by its type string, which the registry
        // must know before Instantiate is called. The other behaviours are added directly and need
        // no entry.
        engine.registry().Register<ParticleMoveToTarget>(ParticleMoveToTarget::kTypeName);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    eng::World& world() { return engine.world(); }

    // Declared before the engine, so it is destroyed after it and still catches what the engine
    // logs while shutting down.
    eng::log::Capture capture;
    eng::Engine engine;
};

TEST_F(VisualBehavioursTest, RotateTurnsAHundredDegreesASecondAboutYWhateverItsStart) {
    for (eng::Vec3 start : {eng::Vec3{0, 0, 0}, eng::Vec3{0, 170, 0}, eng::Vec3{20, -45, 10}}) {
        eng::GameObject* coin = world().CreateObject("Coin");
        coin->transform().SetEulerAngles(start);
        coin->AddComponent<Rotate>();
        Run(1);
        const eng::Quat before = coin->transform().rotation();
        // Thirty steps are one second, hence the 100 degrees expected below.
        Run(30);
        // The angle about y is applied last, so a turn about y comes on top of what was there.
        const eng::Vec3 ahead{1, 0.5f, 0.25f};
        const eng::Vec3 got = coin->transform().rotation().Rotate(ahead);
        const eng::Vec3 want = (eng::Quat::AxisAngle({0, 1, 0}, 100) * before).Rotate(ahead);
        EXPECT_LT(eng::Distance(got, want), 1e-3f) << start.y;
        world().Destroy(coin);
    }
}

TEST_F(VisualBehavioursTest, ColorAnimateFlashesWhiteToBlackAndRestartsWhenEnabledAgain) {
    eng::GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* glow = world().CreateObject("Glow", &canvas->transform());
    auto* image = glow->AddComponent<eng::Image>();
    image->SetColor(eng::Color::White().WithAlpha(128));
    glow->AddComponent<ColorAnimate>();
    // Three steps stop partway through the flash, where red is neither 255 nor 0.
    Run(3);
    const uint8_t mid = image->color().r;
    EXPECT_LT(mid, 255);
    EXPECT_GT(mid, 0);
    EXPECT_EQ(image->color().a, 128) << "the graphic keeps its own alpha";

    glow->SetActive(false);
    glow->SetActive(true);
    // One step after the restart the glow must be brighter than it was after three, which fails if
    // the flash merely resumes.
    Run(1);
    EXPECT_GT(image->color().r, mid) << "enabled again within the flash: white again";
    Run(10);
    EXPECT_EQ(image->color(), eng::Color::Black().WithAlpha(128));
}

TEST_F(VisualBehavioursTest, MotionVertexControllerTrailsBehindAMovingObject) {
    eng::GameObject* missile = world().CreateObject("Missile");
    auto* trail = missile->AddComponent<MotionVertexController>();
    Run(1);
    for (int i = 0; i < 10; ++i) {
        missile->transform().SetPosition(missile->transform().position() + eng::Vec3{0.2f, 0, 0});
        Run(1);
    }
    EXPECT_LT(trail->direction().x, 0) << "moving right, it trails to the left";
    Run(60);
    EXPECT_LT(trail->direction().Length(), 1e-3f) << "standing still, the trail catches up";
}

TEST_F(VisualBehavioursTest, ParticleMoveToTargetDrawsParticlesInAndPlayRestartsOnlyAStoppedEffect) {
    // The particles have no speed of their own, so any movement comes from the mover. One burst of
    // five and a duration of 0.1 s mean emission is over within the five steps below, while the
    // particles live on for 2 s.
    nlohmann::json t = {{"name", "Coins"},
                        {"components",
                         {{{"type", "ParticleEmitter"}, {"rate", 0}, {"bursts", {{{"time", 0}, {"count", 5}}}},
                           {"lifetime", 2}, {"speed", 0}, {"loop", false}, {"duration", 0.1}},
                          {{"type", "ParticleMoveToTarget"}}}}};
    eng::GameObject* coins = world().Instantiate(t);
    auto* emitter = coins->GetComponent<eng::ParticleEmitter>();
    auto* mover = coins->GetComponent<ParticleMoveToTarget>();
    eng::GameObject* wallet = world().CreateObject("Wallet");
    wallet->transform().SetPosition({10, 0, 0});
    Run(5);
    ASSERT_GT(emitter->particleCount(), 0u);
    EXPECT_EQ(emitter->particle(0).position.x, 0) << "without a target nothing moves";
    EXPECT_FALSE(emitter->isEmitting());

    mover->Play(wallet);
    EXPECT_EQ(mover->target(), wallet);
    EXPECT_FALSE(emitter->isEmitting()) << "still playing its particles: not restarted";
    // Each step covers a tenth of the distance still left: from 0 towards 10 gives 1, then 1 + 0.1
    // x 9 = 1.9.
    Run(1);
    EXPECT_NEAR(emitter->particle(0).position.x, 1, 1e-4f) << "a tenth of the way";
    Run(1);
    EXPECT_NEAR(emitter->particle(0).position.x, 1.9f, 1e-4f);

    // With the seven steps before, this is more than 2.5 s, past the particles' life, so the
    // effect has fully stopped and Play may restart it.
    Run(70);
    ASSERT_FALSE(emitter->isPlaying());
    mover->Play();
    EXPECT_TRUE(emitter->isEmitting()) << "a stopped effect starts again";
}

TEST_F(VisualBehavioursTest, ImpulseSourceShakesTheMainCameraWhenThereIsOne) {
    eng::GameObject* shaker = world().CreateObject("Fx_GiantAttackShaker");
    auto* impulse = shaker->AddComponent<ImpulseSource>();
    // No camera exists yet, so the impulse has nothing to shake and reports false.
    EXPECT_FALSE(impulse->GenerateImpulse());
    auto* camera = world().CreateObject("Main Camera")->AddComponent<eng::Camera>();
    // The camera gets the engine's clock by hand, so that its shake advances with the steps run
    // below.
    camera->SetTime(&engine.time());
    EXPECT_TRUE(impulse->GenerateImpulse());
    Run(2);
    EXPECT_NE(camera->shakeOffset(), (eng::Vec2{0, 0}));
    Run(30);
    EXPECT_EQ(camera->shakeOffset(), (eng::Vec2{0, 0})) << "the shake has passed";
}

}  // namespace
}  // namespace Skill
