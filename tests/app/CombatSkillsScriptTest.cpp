// Combat skills through the launcher on the shipped content: learnt by script, burning the walls
// near the hero, kept over a restart; and the pick page of a stage milestone, taken through its
// button once and not offered again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/Prefs.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;

class CombatSkillsScriptTest : public ::testing::Test {
protected:
    // stderr goes to the log's neighbour name.err.
    Outcome Play(const std::string& name, const std::string& script, double seconds) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << script;
        return RunCommand(std::string(BRINDLEWICK_BINARY) + " --headless --seconds " + std::to_string(seconds) +
                          " --now 1798000000 --seed 1 --status --data-dir " + (dir / "data").string() + " --log " +
                          (dir / (name + ".log")).string() + " --script " + file.string() + " 2>" +
                          (dir / (name + ".err")).string());
    }
    std::string Log(const std::string& name, const char* ext = ".log") {
        std::ifstream in(dir / (name + ext));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir dir;
};

TEST_F(CombatSkillsScriptTest, LearntSkillsActAndComeBackAfterARestart) {
    const Outcome first = Play("first", "3 skill 2004\n3 skill 1004\n3 skill 1030\n", 12);
    ASSERT_EQ(first.status, 0) << Log("first");
    EXPECT_EQ(nlohmann::json::parse(first.out)["combat_skills"], (std::vector<int>{2004, 1030}))
        << "the arrow took the crushing blow's place as the attack skill";
    // The acid cloud's burn lands on the walls by the hero: its lasting buff runs its duration.
    EXPECT_NE(Log("first").find("持续时间 3s  触发间隔1s"), std::string::npos);

    const Outcome second = Play("second", "", 12);
    ASSERT_EQ(second.status, 0) << Log("second");
    EXPECT_EQ(nlohmann::json::parse(second.out)["combat_skills"], (std::vector<int>{2004, 1030}));
    EXPECT_NE(Log("second").find("持续时间 3s  触发间隔1s"), std::string::npos) << "the cloud burns again";

    const Outcome unknown = Play("unknown", "3 skill 999\n", 5);
    EXPECT_EQ(unknown.status, 3);
    EXPECT_NE(Log("unknown", ".err").find("line 1: the Skill table has no row 999"), std::string::npos) << Log("unknown", ".err");
}

TEST_F(CombatSkillsScriptTest, AMilestoneOffersAPickOnceAndItsButtonLearnsTheSkill) {
    // A player past the first milestone who has not picked yet.
    fs::create_directories(dir / "data");
    eng::Prefs::Open(dir / "data" / "prefs.sqlite3")
        ->SetString("_characterData", nlohmann::json{{"Gold", "0"}, {"CurStageLevel", 12}}.dump());
    const Outcome pick = Play("pick", "5 click Offer1/btn_learn\n", 7);
    ASSERT_EQ(pick.status, 0) << Log("pick");
    const auto status = nlohmann::json::parse(pick.out);
    ASSERT_EQ(status["combat_skills"].size(), 1u);
    EXPECT_EQ(status["open_pages"], (std::vector<int>{4})) << "the page closed with the pick";

    const Outcome again = Play("again", "", 7);
    ASSERT_EQ(again.status, 0) << Log("again");
    const auto later = nlohmann::json::parse(again.out);
    EXPECT_EQ(later["combat_skills"], status["combat_skills"]);
    EXPECT_EQ(later["open_pages"], (std::vector<int>{4})) << "the milestone's pick was made";
}

}  // namespace
