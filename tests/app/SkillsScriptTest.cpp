// The skills screen played through the launcher: opened from the main menu's power button, an
// upgrade of the first row, ten levels at once, and the second ability learnt over its hour with two
// videos. The player starts rich at a stage whose walls outlast the run, so only purchases move gold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptRunner.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/SkillsBed.h"
#include "tests/game/ui/screens/SkillsContent.h"

namespace {

namespace fs = std::filesystem;

class SkillsScriptTest : public ::testing::Test {
protected:
    SkillsScriptTest() { SkillsContent::SeedPlayer(dir / "data" / "prefs.sqlite3", "1000000", 30); }

    Outcome Play(const std::string& name, const std::string& script, double seconds) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << script;
        return RunCommand(std::string(BRINDLEWICK_BINARY) + " --headless --seconds " + std::to_string(seconds) +
                          " --status --data-dir " + (dir / "data").string() + " --content " +
                          SkillsContent::Dir().string() + " --log " + (dir / (name + ".log")).string() + " --script " +
                          file.string() + " 2>/dev/null");
    }
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + ".log"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    nlohmann::json Skill(int id) {
        std::ifstream in(dir / "data" / "documents" / "SkillDic.json");
        return nlohmann::json::parse(in)["SkillDic"][std::to_string(id)];
    }

    TempDir dir;
};

TEST_F(SkillsScriptTest, UpgradesTenLevelsAndALearningWithVideosAllThroughTheScreen) {
    const Outcome first = Play("first",
                               "3 click JN/power\n"
                               "4 click Scroll View#0/SkillInfo/UpgradeBtn\n"
                               "5 quit\n",
                               7);
    // The main menu opens once the battle scene has loaded (about 2 s in).
    ASSERT_EQ(first.status, 0) << Log("first");
    EXPECT_EQ(Skill(1001)["skillLv"], 2);
    auto status = nlohmann::json::parse(first.out);
    EXPECT_EQ(status["gold"], "999996") << "level 2 costs 4";
    EXPECT_EQ(status["skills"]["1001"], 2);

    const Outcome second = Play("second",
                                "3 click JN/power\n"
                                "4 click BgImg/tempImg/tenBtn\n"
                                "4.5 click Scroll View#0/SkillInfo/UpgradeBtn\n"
                                "5.5 click GetDiamond/Selectbtn/btn_gray_1\n"  // level 11 starts a tier
                                "6.5 click Scroll View#1/SkillFirst/LearnBtn\n"
                                "7.5 screenshot " + (dir / "countdown.png").string() + "\n"
                                "8 click Scroll View#1/SkillFirst/TimeCount/AccelerateBtn\n"
                                "18 click Scroll View#1/SkillFirst/TimeCount/AccelerateBtn\n"
                                "28 click Scroll View#1/SkillFirst/TimeCount/UnlockBtn\n"
                                "29 click GetDiamond/Selectbtn/btn_gray_1\n"  // level 1 starts a tier too
                                "30 quit\n",
                                32);
    ASSERT_EQ(second.status, 0) << Log("second");
    status = nlohmann::json::parse(second.out);
    EXPECT_EQ(status["skills"]["1001"], 12);
    EXPECT_EQ(status["skills"]["1002"], 1);
    // Levels 3..12 cost 16376, paid as 16.4 K; 1002's first level 20.
    EXPECT_EQ(status["gold"], "983576");
    EXPECT_EQ(status["diamonds"], 5 + 7 + 5) << "the first skill's 5, then the two tier bonuses";
    EXPECT_EQ(Skill(1002)["learnTime"], 0);
    EXPECT_TRUE(fs::exists(dir / "countdown.png"));
}

// The script's cell paths played on the page opened directly, in the same process: "Scroll View#N"
// reaches the cell of row N, blanks and all.
TEST(SkillsScriptPathsTest, ScriptClicksReachTheCellsOfTheSkillsList) {
    SkillsBed bed("1000000");
    FrameWork::UIMgr::Instance().Open(FrameWork::EUIPageID::UISkills);
    bed.RunFor(1);
    // Script times are game seconds, and the start-up has taken some already.
    const double t = bed.engine().time().time();
    auto at = [t](double s) { return std::to_string(t + s) + " click "; };
    auto script = brindlewick::ScriptRunner::Parse(at(0.1) + "Scroll View#0/SkillInfo/UpgradeBtn\n" +
                                                       at(0.5) + "BgImg/tempImg/tenBtn\n" +
                                                       at(1.0) + "Scroll View#0/SkillInfo/UpgradeBtn\n" +
                                                       at(2.0) + "GetDiamond/Selectbtn/btn_gray_1\n" +
                                                       at(3.0) + "Scroll View#1/SkillFirst/LearnBtn\n",
                                                   "skills");
    for (int frame = 0; frame < 30 * 4; ++frame) {
        script.RunDue(bed.engine());
        bed.Frames(1);
    }
    EXPECT_EQ(bed.skills().getSkillInfo(1001).skillLv, 12);
    EXPECT_EQ(bed.data().GoldValue().get_str(), "983596");
    EXPECT_FALSE(FrameWork::UIMgr::Instance().GetPageIsOpened(FrameWork::EUIPageID::UIGetDiamond));
    EXPECT_GT(bed.skills().getSkillInfo(1002).learnTime, 0) << "the learning has started";
}

}  // namespace
