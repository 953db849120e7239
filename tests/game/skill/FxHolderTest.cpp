/*
 * Drives one effect holder through its life: playing for its Duration, stopped while the last
 * particles fade, then recycled. The fixture builds the effect from a template, and its two
 * callbacks record the engine time at which the stop and the end are reported. Tests set the
 * holder's fields first, then start it with OnSpawn or ActiveFx and step the engine, since nothing
 * advances between steps.
 */
#include "game/skill/FxHolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/world/ParticleEmitter.h"

namespace Skill {
namespace {

// An effect as its template builds it: a holder over a looping emitter whose particles live 1 s.
class FxHolderTest : public ::testing::Test {
protected:
    FxHolderTest() : engine(eng::Engine::Options{}) {
        eng::log::SetQuiet(true);
        // The template names its component by type, so the type has to be registered before
        // Instantiate builds it.
        engine.registry().Register<FxHolder>(FxHolder::kTypeName);
        nlohmann::json t = {{"name", "Fx_Skill_ArrowHit"},
                            {"components", {{{"type", "FxHolder"}}}},
                            {"children",
                             {{{"name", "Sparks"},
                               {"components",
                                {{{"type", "ParticleEmitter"}, {"rate", 20}, {"lifetime", 1}, {"loop", true}}}}}}}};
        fx = engine.world().Instantiate(t);
        holder = fx->GetComponent<FxHolder>();
        holder->OnStartDispear = [this](eng::GameObject* o) {
            EXPECT_EQ(o, fx);
            startTimes.push_back(engine.time().time());
        };
        holder->OnEndDispearHandler = [this](eng::GameObject* o) {
            EXPECT_EQ(o, fx);
            endTimes.push_back(engine.time().time());
        };
    }
    void RunFor(double seconds) {
        // The small margin absorbs rounding in the summed step times. Without it a clock a hair
        // short of the end would run one step too many.
        for (double end = engine.time().time() + seconds; engine.time().time() < end - 1e-9;) engine.StepFixed();
    }

    eng::log::Capture capture;
    eng::Engine engine;
    eng::GameObject* fx = nullptr;
    FxHolder* holder = nullptr;
    std::vector<double> startTimes, endTimes;
};

TEST_F(FxHolderTest, PlaysItsDurationThenFadesAndReturnsOnceAfterAboutThreeSeconds) {
    holder->Duration = 2;
    holder->OnSpawn();
    RunFor(1.9);
    EXPECT_EQ(holder->fxState, FX_STATE::playing);
    RunFor(0.2);
    ASSERT_EQ(startTimes.size(), 1u);
    EXPECT_NEAR(startTimes[0], 2.0, 0.1) << "the frame after the time runs below 0";
    EXPECT_EQ(holder->fxState, FX_STATE::stopped);
    EXPECT_TRUE(holder->CheckPlaying()) << "the last particles are still fading";
    // Particles emitted just before the stop at 2 s live 1 s more, so the end is due near 3 s,
    // well inside this run to about 4.1 s.
    RunFor(2);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_NEAR(endTimes[0], 3.0, 0.1);
    EXPECT_EQ(holder->fxState, FX_STATE::recyced);
    EXPECT_EQ(startTimes.size(), 1u) << "each callback once";
}

TEST_F(FxHolderTest, ANegativeDurationEndsOnTheFirstUpdateAndUnlimitedNeverEndsByTime) {
    holder->Duration = -1;
    holder->ActiveFx();
    engine.StepFixed();
    EXPECT_EQ(startTimes.size(), 1u);
    EXPECT_EQ(holder->fxState, FX_STATE::stopped);

    // The unlimited value is told apart from an ordinary negative duration, which has just ended
    // at once. The count of starts stays at 1 because 30 s of play add no second stop.
    holder->Duration = FxHolder::kUnlimited;
    holder->OnSpawn();
    RunFor(30);
    EXPECT_EQ(holder->fxState, FX_STATE::playing);
    EXPECT_EQ(startTimes.size(), 1u);
}

TEST_F(FxHolderTest, AnEffectHandedOutAgainFromItsEndCallbackPlaysAgain) {
    holder->Duration = 0.1f;
    // Respawning inside the callback means the holder must not write its recycled state after the
    // callback returns, or the new run would be lost. The first run ends at about 1.1 s (0.1 s of
    // play plus the 1 s fade), so at 1.5 s the 5 s run is still going.
    holder->OnEndDispearHandler = [this](eng::GameObject*) {
        endTimes.push_back(engine.time().time());
        holder->Duration = 5;
        holder->OnSpawn();  // what a pool that hands the instance straight out again does
    };
    holder->OnSpawn();
    RunFor(1.5);
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_EQ(holder->fxState, FX_STATE::playing);
}

TEST_F(FxHolderTest, FollowingSticksOrClosesInAndLocksOnOnce) {
    eng::GameObject* target = engine.world().CreateObject("Enemy");
    target->transform().SetPosition({3, 1, 0});
    holder->Duration = FxHolder::kUnlimited;
    holder->FollowTarget = target;
    holder->OnSpawn();
    engine.StepFixed();
    EXPECT_EQ(fx->transform().position(), (eng::Vec3{3, 1, 0})) << "speed 0 sticks to the target";

    std::vector<eng::Vec3> lockOns;
    // Set only after the sticking step above, so the list holds lock-ons from the approach alone.
    holder->OnLockOnHandler = [&](eng::Vec3 at) { lockOns.push_back(at); };
    holder->FollowSpeed = 3;
    fx->transform().SetPosition({0, 1, 0});
    RunFor(0.5);
    EXPECT_NEAR(fx->transform().position().x, 1.5f, 0.01f) << "3 units a second towards the target";
    EXPECT_TRUE(lockOns.empty());
    // The gap of 3 units at speed 3 closes after 1 s, so this run goes on for about half a second
    // past the arrival, and a lock-on repeated on each update would show in the count.
    RunFor(1);
    EXPECT_EQ(fx->transform().position(), (eng::Vec3{3, 1, 0})) << "lands on the target without overshooting";
    ASSERT_EQ(lockOns.size(), 1u);
    // The reported position may lie slightly short of the target, hence a tolerance here and an
    // exact match for the effect itself.
    EXPECT_LT(eng::Distance(lockOns[0], {3, 1, 0}), 0.2f);
}

}  // namespace
}  // namespace Skill
