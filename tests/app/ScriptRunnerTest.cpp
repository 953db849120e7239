#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/sdk/AdNetwork.h"

namespace brindlewick {
namespace {

TEST(ScriptRunnerTest, RejectsMalformedLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 tap 1 2\n\nsoon tap 1 2", "line 3: 'soon' is not a time"},
        {"# comment\n1 jump", "line 2: unknown command 'jump'"},
        {"1 tap 100", "line 1: tap takes 2 argument(s), not 1"},
        {"1 tap 100 up", "line 1: 'up' is not a number"},
        {"1 down 12 5 5", "line 1: '12' is not a finger id"},
        {"2 pause\n1 resume", "line 2: times must not go backwards"},
        {"3", "line 1: a command must follow the time"},
        {"-1 quit", "line 1: '-1' is not a time"},
        {"0 tap 1 2\n1 ads sometimes", "line 2: 'sometimes' is not an ad mode (fill, nofill, fail or close-early)"},
        {"1 ads", "line 1: ads takes 1 argument(s), not 0"},
    };
    for (const auto& c : cases) {
        try {
            ScriptRunner::Parse(c.text, "s.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("script s.txt ") + c.message), std::string::npos)
                << e.what();
        }
    }
    auto ok = ScriptRunner::Parse("0 tap 540 960  # centre\n  \n0.5 down 1 10 20\n0.5 move 1 30 40\n1 up 1\n2 pause\n2 resume\n2.5 ads close-early\n3 quit\n", "ok");
    EXPECT_EQ(ok.commands().size(), 8u);
}

class ScriptPlayTest : public ::testing::Test {
protected:
    ScriptPlayTest() : engine({}) { eng::log::SetQuiet(true); }
    // Runs frames the way the launcher does: due commands, then the frame.
    void Frames(ScriptRunner& script, int n) {
        for (int i = 0; i < n; ++i) {
            script.RunDue(engine);
            engine.StepFixed();
            seen.push_back(engine.input().touchCount() ? engine.input().GetTouch(0).phase : eng::TouchPhase::Canceled);
        }
    }
    eng::Engine engine;
    std::vector<eng::TouchPhase> seen;
};

TEST_F(ScriptPlayTest, TapsGoDownAndLiftOnTheNextFrameAtTheirTime) {
    auto script = ScriptRunner::Parse("0.1 tap 540 960\n", "tap");
    Frames(script, 6);
    using P = eng::TouchPhase;
    // Frames end at 1/30, 2/30, 3/30...: the tap is due before the frame that starts at 0.1 s.
    EXPECT_EQ(seen, (std::vector<P>{P::Canceled, P::Canceled, P::Canceled, P::Began, P::Ended, P::Canceled}));
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptPlayTest, PauseResumeAndQuitReachTheEngine) {
    auto script = ScriptRunner::Parse("0 pause\n0.5 resume\n1 quit\n", "life");
    Frames(script, 1);
    EXPECT_TRUE(engine.paused());
    Frames(script, 15);
    EXPECT_FALSE(engine.paused());
    EXPECT_FALSE(engine.quitRequested());
    Frames(script, 15);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ScriptPlayTest, AdsChangesTheAdNetworksModeAtItsTime) {
    auto script = ScriptRunner::Parse("0 ads nofill\n0.5 ads close-early\n", "ads");
    Frames(script, 1);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::NoFill);
    Frames(script, 14);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::NoFill);
    Frames(script, 1);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::CloseEarly);
}

}  // namespace
}  // namespace brindlewick
