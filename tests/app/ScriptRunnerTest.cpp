/*
 * Checks that script text becomes timed commands and that these reach an engine at the right
 * frame. The parsing tests call Parse alone; the others alternate RunDue and StepFixed, so a
 * command acts on the frame that follows it, and frame counts stand for times at 30 frames a
 * second. Clicks are tried on a small canvas whose listeners record what reacted, next to a
 * capture of the log. A malformed line or a missing or hidden target throws ScriptError, while a
 * disabled or covered target only logs a warning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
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
        {"1 open battle", "line 1: 'battle' is not a page id (1 to 999)"},
        {"1 open 0", "line 1: '0' is not a page id"},
        {"1 skill acid", "line 1: 'acid' is not a combat skill id"},
        {"1 skill -4", "line 1: '-4' is not a combat skill id"},
        {"1 skill", "line 1: skill takes 1 argument(s), not 0"},
    };
    // A line that parses falls through to ADD_FAILURE, and an exception of another type leaves the
    // loop and fails the test.
    for (const auto& c : cases) {
        try {
            ScriptRunner::Parse(c.text, "s.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("script s.txt ") + c.message), std::string::npos)
                << e.what();
        }
    }
    // Ten lines, one of them only blanks, give nine commands. Equal times are accepted, as with
    // the two at 0.5, the two at 2 and the two at 2.5; only a step backwards is refused.
    auto ok = ScriptRunner::Parse("0 tap 540 960  # centre\n  \n0.5 down 1 10 20\n0.5 move 1 30 40\n1 up 1\n2 pause\n2 resume\n2.5 ads close-early\n2.5 skill 2004\n3 quit\n", "ok");
    EXPECT_EQ(ok.commands().size(), 9u);
}

// List cells are named "List#N" and element names may hold blanks: a path runs to the end of the
// line, and only a '#' after a blank opens a comment.
TEST(ScriptRunnerTest, APathRunsToTheEndOfTheLineAndKeepsItsCellNumbers) {
    // The first line is a comment although "#0" looks like a cell number, because nothing stands
    // before it. The blanks ahead of "# first row" are dropped from the path, and the double blank
    // in "Scroll  View" comes out as one.
    auto script = ScriptRunner::Parse("#0 a comment\n0 click Scroll View#0/SkillInfo/UpgradeBtn  # first row\n"
                                      "1 click Scroll  View#12/Face\n",
                                      "paths");
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].args, (std::vector<std::string>{"Scroll View#0/SkillInfo/UpgradeBtn"}));
    EXPECT_EQ(script.commands()[1].args, (std::vector<std::string>{"Scroll View#12/Face"}));
}

class ScriptPlayTest : public ::testing::Test {
protected:
    ScriptPlayTest() : engine({}) { eng::log::SetQuiet(true); }
    // Runs frames the way the launcher does: due commands, then the frame.
    void Frames(ScriptRunner& script, int n) {
        // RunDue must come before StepFixed: the other way round, a command due at a frame's start
        // would act one frame late. One phase is recorded per frame, with Canceled standing for no
        // touch at all.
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
    // The script's time runs on while the engine is paused, or resume would never come due. These
    // frames bring the total to 16, and the 16th starts at 15/30 = 0.5 s; the next 15 reach quit
    // the same way at 30/30 = 1 s.
    Frames(script, 15);
    EXPECT_FALSE(engine.paused());
    EXPECT_FALSE(engine.quitRequested());
    Frames(script, 15);
    EXPECT_TRUE(engine.quitRequested());
}

// A canvas with a button, a hidden one, a disabled one and one under a cover.
class ScriptClickTest : public ScriptPlayTest {
protected:
    // The elements are 150 high and 200 apart, so none overlap except Under and Cover, which share
    // one position. Cover comes later among the children and so lies on top.
    ScriptClickTest() {
        auto element = [](const char* name, int x, int y, nlohmann::json components, bool active = true) {
            return nlohmann::json{{"name", name},
                                  {"active", active},
                                  {"transform", {{"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {300, 150}}}}}},
                                  {"components", components}};
        };
        const nlohmann::json image = {{"type", "Image"}};
        const nlohmann::json button = {{"type", "Button"}};
        nlohmann::json ui = {{"name", "UI"},
                             {"components", {{{"type", "Canvas"}}}},
                             {"children",
                              {{{"name", "Panel"}, {"children", {element("Ok", 0, 400, {image, button})}}},
                               element("Hidden", 0, 200, {image, button}, false),
                               element("Locked", 0, 0, {image, {{"type", "Button"}, {"interactable", false}}}),
                               element("Under", 0, -200, {image, button}),
                               element("Cover", 0, -200, {image})}}};
        engine.world().Instantiate(ui);
        for (const char* name : {"Ok", "Locked", "Under"}) {
            eng::GameObject* go = engine.world().Find(std::string(name) == "Ok" ? "UI/Panel/Ok" : "UI/" + std::string(name));
            // The listener copies the pointer to a string literal, which outlives the loop. The
            // trailing blank separates names, so a second click or a wrong one would show in the
            // text.
            go->GetComponent<eng::Button>()->AddListener([this, name] { clicked += std::string(name) + " "; });
        }
    }
    std::string clicked;
    // Receives the warnings even though the base constructor has set the log quiet.
    eng::log::Capture capture;
};

TEST_F(ScriptClickTest, AClickTouchesTheElementsCentreThroughTheNormalInput) {
    auto script = ScriptRunner::Parse("0 click Panel/Ok\n0.1 click Locked\n0.2 click Under\n", "clicks");
    // The last of ten frames starts at 9/30 = 0.3 s, after the click at 0.2 s and its lift one
    // frame later. The clicks are three frames apart, so one touch is over before the next begins.
    Frames(script, 10);
    EXPECT_EQ(clicked, "Ok ") << "a disabled or covered element does not react";
    EXPECT_FALSE(capture.Contains("click Panel/Ok"));
    EXPECT_TRUE(capture.Contains("[W] script clicks line 2: click Locked: 'Locked' is disabled\n")) << capture.text();
    EXPECT_TRUE(capture.Contains("[W] script clicks line 3: click Under: 'Under' is covered by 'Cover'\n"));
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptClickTest, AClickOnAMissingOrHiddenElementFailsItsLine) {
    // "UI/Ok" fails because the button sits under UI/Panel: a path may leave out the root, as
    // "Panel/Ok" does, but not a parent in between.
    for (const char* path : {"Hidden", "Nowhere", "UI/Ok"}) {
        auto script = ScriptRunner::Parse(std::string("# first\n0 click ") + path + "\n", "bad");
        try {
            Frames(script, 1);
            ADD_FAILURE() << path << " was clicked";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("script bad line 2: click " + std::string(path)), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(clicked, "");
}

TEST_F(ScriptPlayTest, AdsChangesTheAdNetworksModeAtItsTime) {
    auto script = ScriptRunner::Parse("0 ads nofill\n0.5 ads close-early\n", "ads");
    Frames(script, 1);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::NoFill);
    // These bring the total to 15 frames, the last starting at 14/30 s, just short of 0.5 s. The
    // single frame after them starts at 15/30 s, so the mode must change exactly there.
    Frames(script, 14);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::NoFill);
    Frames(script, 1);
    EXPECT_EQ(engine.ads().mode(), eng::AdMode::CloseEarly);
}

}  // namespace
}  // namespace brindlewick
