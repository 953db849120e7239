// The daily sign-in and the battle overlay played through the launcher with a set clock: a claim on
// the first day, the next one a day later, and the overlay opened by a script.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SignInScriptTest : public ::testing::Test {
protected:
    using Run = StatusRun;
    Run Play(const std::string& name, long now, const std::string& script, double seconds) {
        const fs::path file = dir.path() / (name + ".txt");
        std::ofstream(file) << script;
        const Outcome out = RunCommand(std::string(BRINDLEWICK_BINARY) + " --headless --seconds " +
                                       std::to_string(seconds) + " --now " + std::to_string(now) +
                                       " --status --dump-prefs --data-dir " + (dir.path() / "data").string() +
                                       " --log " + (dir.path() / (name + ".log")).string() + " --script " +
                                       file.string() + " 2>/dev/null");
        return ReadStatusAndPrefs(out);
    }
    std::string Log(const std::string& name) {
        std::ifstream in(dir.path() / (name + ".log"));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir dir;
};

TEST_F(SignInScriptTest, TheMainMenuButtonOpensTheCalendarAndADayLaterTheNextDayPays) {
    // The main menu is up after about 2 s and shows the sign-in button a second later.
    const std::string claim = "4 click MainMenuPanel/QD\n5 click BgImg/SignBtn\n6 click TipPanel/bg/SureBtn\n";
    const Run first = Play("first", 1000, claim, 8);
    ASSERT_EQ(first.status, 0) << Log("first");
    EXPECT_EQ(first.prefs["AlreadySignDay"], 1);
    const long claimedAt = std::stol(first.prefs["SignTime"].get<std::string>());
    EXPECT_NEAR(claimedAt, 1005, 1);

    // Too early: the button stays hidden, so the click finds nothing to press.
    const Run early = Play("early", claimedAt + 86400 - 60, claim, 8);
    EXPECT_EQ(early.status, 3) << "the sign-in button is hidden";

    const Run next = Play("next", claimedAt + 86400, claim, 8);
    ASSERT_EQ(next.status, 0) << Log("next");
    EXPECT_EQ(next.prefs["AlreadySignDay"], 2);
    EXPECT_EQ(next.state["diamonds"].get<int>() - first.state["diamonds"].get<int>(), 10) << "day 2 pays 10 diamonds";
}

TEST_F(SignInScriptTest, OpenShowsTheBattleOverlayWhoseControlButtonsTakePresses) {
    const Run run = Play("hud", 1000, "3 open 2\n4 click Joystick/LeftStick\n4.5 click Joystick/RightStick\n", 6);
    ASSERT_EQ(run.status, 0) << Log("hud");
    EXPECT_EQ(run.state["open_pages"], nlohmann::json::array({4, 2}));
    EXPECT_EQ(Log("hud").find("is covered"), std::string::npos) << "the presses reached the buttons";
}

}  // namespace
