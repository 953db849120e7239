// The main menu driven through the real binary: the battle it starts, the boost buttons with the
// ad network's modes, the offline reward across runs, the chest and the energy drink.

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "game/data/OfflineDate.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

constexpr int64_t kStart = 1'700'000'000;

struct RunResult {
    int status = -1;
    nlohmann::json state;  // --status
    nlohmann::json prefs;  // --dump-prefs
};

class MainMenuRunTest : public ::testing::Test {
protected:
    // One run on the shipped content in this test's data folder; the status and the stored values
    // at its end.
    RunResult Launch(const std::string& args, const std::string& script = "") {
        std::string command = std::string(BRINDLEWICK_BINARY) + " --headless --seed 3 --status --dump-prefs --data-dir " +
                              (dir / "data").string() + " --content " BRINDLEWICK_CONTENT_DIR " " + args;
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            command += " --script " + (dir / "script.txt").string();
        }
        const Outcome out = RunCommand(command + " 2>/dev/null");
        RunResult r;
        r.status = out.status;
        std::istringstream lines(out.out);
        std::string line;
        if (std::getline(lines, line) && !line.empty()) r.state = nlohmann::json::parse(line);
        if (std::getline(lines, line) && !line.empty()) r.prefs = nlohmann::json::parse(line);
        return r;
    }
    std::string Log() { return ReadBytes(dir / "data" / "brindlewick.log"); }
    // Epoch seconds of the last save of the run.
    static double SavedAt(const RunResult& r) {
        const auto character = nlohmann::json::parse(r.prefs["_characterData"].get<std::string>());
        const std::optional<double> at = OfflineDate::Parse(character["OfflineRecord"].get<std::string>());
        if (!at) throw std::runtime_error("no OfflineRecord");
        return *at;
    }
    static std::string Now(double epoch) { return " --now " + std::to_string(static_cast<int64_t>(epoch)); }

    TempDir dir;
};

TEST_F(MainMenuRunTest, AFreshGameFightsUnderTheMainMenu) {
    const RunResult r = Launch("--seconds 120" + Now(kStart));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.state["open_pages"], nlohmann::json::array({4}));
    EXPECT_GT(r.state["stage"].get<int>(), 1);
    EXPECT_GT(mpz_class(r.state["gold"].get<std::string>()), 0);
    EXPECT_FALSE(r.prefs.contains("SKILL_AUTOCLICK")) << "no boost bought";
}

TEST_F(MainMenuRunTest, ABoostBoughtWithAVideoRunsOnAcrossARestart) {
    const RunResult bought = Launch("--seconds 15 --ads fill" + Now(kStart), "4 click SKILLTWO\n");
    ASSERT_EQ(bought.status, 0);
    const int64_t start = std::stoll(bought.prefs["SKILL_POWERUP"].get<std::string>());
    EXPECT_GE(start, kStart + 4);
    EXPECT_LE(start, kStart + 11);
    EXPECT_EQ(bought.prefs["SKILL_POWERUP_Mutiple"], 1);
    ASSERT_TRUE(bought.state["boosts"].contains("102")) << bought.state;
    const int period = bought.state["boosts"]["102"].get<int>() + static_cast<int>(kStart + 15 - start);

    // A minute later the boost is still running, a minute shorter.
    const RunResult later = Launch("--seconds 5" + Now(kStart + 75));
    ASSERT_EQ(later.status, 0);
    EXPECT_EQ(later.prefs["SKILL_POWERUP"], bought.prefs["SKILL_POWERUP"]);
    EXPECT_NEAR(later.state["boosts"]["102"].get<int>(), period - (kStart + 80 - start), 2);
}

TEST_F(MainMenuRunTest, WithoutAVideoTheBoostButtonOpensThePleaseWaitTip) {
    const RunResult r = Launch("--seconds 5 --ads nofill" + Now(kStart), "4 click SKILLONE\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.state["open_pages"], nlohmann::json::array({4, 10}));
    EXPECT_FALSE(r.prefs.contains("SKILL_AUTOCLICK"));
}

TEST_F(MainMenuRunTest, TheOfflineRewardComesAfterSixMinutesAwayAndItsCloseButtonPaysIt) {
    const RunResult first = Launch("--seconds 60" + Now(kStart));
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.state["open_pages"], nlohmann::json::array({4}));

    // The menu looks about two seconds into a run: this one finds 5 min 58 s away.
    const RunResult soon = Launch("--seconds 4" + Now(SavedAt(first) + 356));
    ASSERT_EQ(soon.status, 0);
    EXPECT_EQ(soon.state["open_pages"], nlohmann::json::array({4}));

    const RunResult hour = Launch("--seconds 4" + Now(SavedAt(soon) + 3600));
    ASSERT_EQ(hour.status, 0);
    EXPECT_EQ(hour.state["open_pages"], nlohmann::json::array({4, 12}));

    // Ten hours away: the cap; the close button pays attack x cap, and the page goes.
    const std::string dps = hour.state["dps"];
    const RunResult away = Launch("--seconds 3.6" + Now(SavedAt(hour) + 10 * 3600), "3.5 click btn_guanbi_3\n");
    ASSERT_EQ(away.status, 0);
    EXPECT_EQ(away.state["open_pages"], nlohmann::json::array({4}));
    const mpz_class gained = mpz_class(away.state["gold"].get<std::string>()) - mpz_class(hour.state["gold"].get<std::string>());
    EXPECT_EQ(gained, mpz_class(dps) * 28800) << "no wall falls in the first seconds of a run";
}

TEST_F(MainMenuRunTest, TheChestAndTheDrinkComeAfterAMinuteAndTheirTapsOpenTheirPages) {
    EXPECT_EQ(Launch("--seconds 40" + Now(kStart), "30 click energy\n").status, 3) << "no drink yet";
    const RunResult r = Launch("--seconds 70" + Now(kStart), "64 click DSBX\n65 click NormalCollect/btn_gray_9\n66 click energy\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(Log().find("UITreasureRewardPanel.Close"), std::string::npos) << "the chest's page paid and closed";
    EXPECT_EQ(r.state["open_pages"], nlohmann::json::array({4, 8})) << "the drink's page is up";
}

}  // namespace
