/*
 * Builds particle emitters from JSON, steps the world in fixed frames and checks how many
 * particles live, where they are and how they look. Emitter sends the properties through
 * World::Instantiate, so the tests also exercise parsing, and bad values surface as exceptions.
 * Expected counts follow from rate, bursts and cycle length, with lifetimes chosen either to
 * outlast the run or to end within it. Time and random numbers come from the fixture, which makes
 * runs repeatable.
 */
#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"

namespace eng::test {
namespace {

class ParticleEmitterTest : public WorldFixture {
protected:
    // Takes the properties by value because it writes the type and sprite into them, replacing any
    // the caller gave. Throws what Instantiate throws on a bad property.
    ParticleEmitter* Emitter(nlohmann::json props) {
        props["type"] = "ParticleEmitter";
        props["sprite"] = "spark.svg";
        GameObject* go = world.Instantiate({{"name", "Sparks"}, {"components", {props}}});
        return go->GetComponent<ParticleEmitter>();
    }
};

// A lifetime of 10 s outlasts the longest run, so nothing dies and the live count equals the
// number emitted. At a rate of 7 a frame is worth about 0.23 particles, so the fraction has to
// carry over between frames to reach 14 in 2 s.
TEST_F(ParticleEmitterTest, EmitsRateTimesTime) {
    struct Case {
        float rate;
        double seconds;
        bool loop;
        int maxParticles;
        size_t expected;
    };
    const Case cases[] = {
        {10, 1, true, 100, 10},
        {30, 0.5, true, 100, 15},
        {7, 2, true, 100, 14},    // across a cycle boundary
        {10, 3, false, 100, 10},  // one 1 s cycle, then it stops emitting
        {100, 1, true, 20, 20},   // capped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleEmitter* e = Emitter({{"rate", c.rate}, {"lifetime", 10}, {"duration", 1}, {"loop", c.loop},
                                      {"maxParticles", c.maxParticles}});
        StepSeconds(c.seconds);
        EXPECT_EQ(e->particleCount(), c.expected);
        // A looping emitter still counts as emitting when it is held at its cap; the one that does
        // not loop is past its 1 s cycle by now.
        EXPECT_EQ(e->isEmitting(), c.loop);
        world.Destroy(&e->gameObject());
    }
}

// The bursts are listed out of time order on purpose. With 1 s cycles the total runs 5 at 0 s, 8
// at 0.5, 13 at 1, 16 at 1.5, 21 at 2 and 24 at 2.5.
TEST_F(ParticleEmitterTest, BurstsFireOncePerCycle) {
    struct Case {
        double seconds;
        size_t expected;
    };
    ParticleEmitter* e = Emitter({{"rate", 0}, {"lifetime", 10}, {"duration", 1},
                                  {"bursts", {{{"time", 0.5}, {"count", 3}}, {{"time", 0}, {"count", 5}}}}});
    double at = 0;
    for (Case c : {Case{0.1, 5}, Case{0.6, 8}, Case{1.1, 13}, Case{2.6, 24}}) {
        // The case times count from the start, so just the difference is stepped. Each check sits
        // 0.1 s, or three frames, after a burst, clear of rounding at the boundary.
        StepSeconds(c.seconds - at);
        at = c.seconds;
        EXPECT_EQ(e->particleCount(), c.expected) << "at " << c.seconds << " s";
    }
}

TEST_F(ParticleEmitterTest, StopLetsLiveParticlesFadeOut) {
    ParticleEmitter* e = Emitter({{"rate", 20}, {"lifetime", {0.5, 1.0}}, {"startColor", "#FFFFFFFF"},
                                  {"endColor", "#FFFFFF00"}});
    StepSeconds(1);
    size_t alive = e->particleCount();
    ASSERT_GT(alive, 0u);
    e->Stop();
    // Stop ends emission, not playing: the emitter plays on until its last particle has died.
    EXPECT_TRUE(e->isPlaying());
    // These 29 frames are about 0.967 s, just under the longest lifetime of 1 s. The count may
    // fall but not rise.
    for (int i = 0; i < 29; ++i) {
        Step();
        EXPECT_LE(e->particleCount(), alive);
        alive = e->particleCount();
        // The step above has aged even the newest particle, so its alpha has left 255: one frame
        // into a 1 s life it is about 246.
        for (size_t i = 0; i < alive; ++i) EXPECT_LT(e->ColorOf(e->particle(i)).a, 255);
    }
    Step(2);  // past the longest lifetime
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_FALSE(e->isPlaying());
    Step(30);  // a spent emitter rests
    e->Play();
    EXPECT_TRUE(e->isPlaying());
    StepSeconds(1);
    EXPECT_GT(e->particleCount(), 0u) << "played again, it emits again";
}

// At age 1 of 2 every channel is halfway: red (255 + 0) / 2 = 127.5, green (128 + 192) / 2 = 160.
// The tolerance of 1 allows rounding either way. The size is 0.4 times 0.5, the middle of the 1 to
// 0 ramp.
TEST_F(ParticleEmitterTest, ColourAndSizeFollowTheParticlesLife) {
    ParticleEmitter* e = Emitter({{"rate", 0}, {"bursts", {{{"time", 0}, {"count", 1}}}}, {"lifetime", 2},
                                  {"startColor", "#FF804000"}, {"endColor", "#00C0FFFF"}, {"startSize", 0.4},
                                  {"sizeOverLife", {1, 0}}, {"loop", false}, {"duration", 5}});
    Step();  // born this frame, age 0
    StepSeconds(1);
    ASSERT_EQ(e->particleCount(), 1u);
    const ParticleEmitter::Particle p = e->particle(0);
    EXPECT_NEAR(p.age, 1, 1e-4);
    Color c = e->ColorOf(p);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 160, 1);
    EXPECT_NEAR(c.b, 160, 1);
    EXPECT_NEAR(c.a, 128, 1);
    EXPECT_NEAR(e->SizeOf(p), 0.2f, 1e-4);
}

// A negative x scale turns the flight to the left, but gravity still pulls down. In 1 s the exact
// fall is 0.5; thirty frames give about 0.517 or 0.483, depending on whether speed or position is
// stepped first, and 0.02 covers both.
TEST_F(ParticleEmitterTest, MovesAlongItsDirectionUnderGravityAndMirrorsWithItsObject) {
    struct Case {
        float scaleX;
        Vec2 expected;
    };
    for (Case c : {Case{1, {2, -0.5f}}, Case{-1, {-2, -0.5f}}}) {
        ParticleEmitter* e = Emitter({{"rate", 0}, {"bursts", {{{"time", 0}, {"count", 1}}}}, {"lifetime", 5},
                                      {"speed", 2}, {"direction", 0}, {"gravity", 1}, {"loop", false}, {"duration", 5}});
        // Must come before the first Step, which fires the burst at time 0 and fixes the
        // particle's direction.
        e->transform().SetLocalScale({c.scaleX, 1, 1});
        Step();
        StepSeconds(1);
        ASSERT_EQ(e->particleCount(), 1u);
        Vec2 at = e->particle(0).position;
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 0.02);  // stepped, not integrated exactly
        world.Destroy(&e->gameObject());
    }
}

// Particles die out of birth order and the emitter refills at its cap, over and over: each one
// left must keep its own fields together, and the order they were born in.
TEST_F(ParticleEmitterTest, SurvivorsKeepTheirOwnStateAndBirthOrder) {
    // Three births a frame with lives of 0.05 to 0.8 s would average about 38 particles, so the
    // cap of 30 is really reached while short lives end among longer ones.
    ParticleEmitter* e = Emitter({{"rate", 90}, {"maxParticles", 30}, {"lifetime", {0.05, 0.8}}, {"speed", {1, 3}},
                                  {"direction", 0}});
    size_t most = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        most = std::max(most, e->particleCount());
        for (size_t i = 0; i < e->particleCount(); ++i) {
            const ParticleEmitter::Particle p = e->particle(i);
            ASSERT_LT(p.age, p.lifetime) << "frame " << frame << ", particle " << i;
            // Born at the origin: it has flown at its own speed for its own age.
            ASSERT_NEAR(p.position.x, p.velocity.x * p.age, 1e-4f)
                << "frame " << frame << ", particle " << i;
            // A lower index means born earlier. Equal ages are allowed because several particles
            // are born in one frame.
            if (i > 0) {
                ASSERT_LE(p.age, e->particle(i - 1).age) << "frame " << frame << ", particle " << i;
            }
        }
    }
    EXPECT_EQ(most, 30u);
}

// Without a cone every particle flies one way; turning the emitter turns the next ones.
TEST_F(ParticleEmitterTest, ANewDirectionTakesEffectAtTheNextParticle) {
    ParticleEmitter* e = Emitter({{"rate", 0}, {"bursts", {{{"time", 0}, {"count", 1}}}}, {"lifetime", 5},
                                  {"speed", 2}, {"loop", false}, {"duration", 0.1}, {"maxParticles", 10}});
    // The repeated 180 covers an unchanged direction between two changes, and the final 0 a return
    // to an earlier one.
    const std::pair<float, Vec2> cases[] = {{0, {2, 0}}, {90, {0, 2}}, {180, {-2, 0}}, {180, {-2, 0}}, {0, {2, 0}}};
    for (size_t n = 0; n < std::size(cases); ++n) {
        e->direction = cases[n].first;
        // Starts the cycle again, so the burst at time 0 gives one more particle. The first call
        // comes before any frame has run and must not double the burst.
        e->Play();
        Step();
        ASSERT_EQ(e->particleCount(), n + 1);
        // Particles keep birth order, and 5 s of life outlasts these few frames, so index n is the
        // one just born.
        const Vec2 v = e->particle(n).velocity;
        EXPECT_NEAR(v.x, cases[n].second.x, 1e-5f) << cases[n].first;
        EXPECT_NEAR(v.y, cases[n].second.y, 1e-5f) << cases[n].first;
    }
}

TEST_F(ParticleEmitterTest, TheSameSeedRepeatsARun) {
    auto run = [this] {
        // Reseeds the generator the emitter shares with the fixture; without this the second run
        // would carry on from where the first left it.
        random.Seed(42);
        ParticleEmitter* e = Emitter({{"rate", 30}, {"lifetime", {0.5, 2}}, {"speed", {1, 3}}, {"coneAngle", 40}});
        StepSeconds(0.5);
        std::vector<float> xs;
        for (size_t i = 0; i < e->particleCount(); ++i) {
            const ParticleEmitter::Particle p = e->particle(i);
            // Folds position and lifetime into one number with unequal weights, so a change in any
            // of them shows up in the comparison.
            xs.push_back(p.position.x + p.position.y * 7 + p.lifetime * 13);
        }
        world.Destroy(&e->gameObject());
        // Flushes the destroyed emitter so that it draws no numbers during the next run. Those it
        // may draw in this frame do not matter, as the next run seeds first.
        Step();
        return xs;
    };
    auto first = run();
    EXPECT_EQ(first.size(), 15u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleEmitterTest, RejectsBadProperties) {
    // The keys keep their quotes, so the message must name the property as quoted text; the burst
    // case must also say which list it is in.
    const char* bad[][2] = {
        {R"({"lifetime": [2, 1]})", "\"lifetime\""},
        {R"({"duration": 0})", "\"duration\""},
        {R"({"bursts": [{"time": 0}]})", "bursts: \"count\""},
        {R"({"startColor": "#12"})", "\"startColor\""},
    };
    for (auto& [props, key] : bad) {
        try {
            Emitter(nlohmann::json::parse(props));
            ADD_FAILURE() << props;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng::test
