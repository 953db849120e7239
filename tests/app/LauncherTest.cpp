#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the real binary with a fresh data folder; stdout captured, stderr dropped.
class LauncherTest : public ::testing::Test {
protected:
    Outcome Launch(const std::string& args) {
        return RunCommand(std::string(BRINDLEWICK_BINARY) + " --data-dir " + (dir / "data").string() +
                          " --content " BRINDLEWICK_CONTENT_DIR " " + args + " 2>/dev/null");
    }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    TempDir dir;
};

TEST_F(LauncherTest, HeadlessMinuteReportsFramesAndSeconds) {
    Outcome r = Launch("--headless --seconds 60 --status");
    ASSERT_EQ(r.status, 0);
    auto status = nlohmann::json::parse(r.out);
    EXPECT_EQ(status["frames"], 1800);
    EXPECT_EQ(status["game_seconds"], 60);
    // A new player's profile after a minute of the battle the main menu started, and the pages
    // open at the end (bottom first).
    EXPECT_NE(status["gold"], "0");
    EXPECT_EQ(status["chapter"], 1001);
    EXPECT_GT(status["stage"], 1);
    EXPECT_EQ(status["skills"], (nlohmann::json{{"1001", 1}}));
    EXPECT_TRUE(status["boosts"].empty());
    EXPECT_TRUE(status["open_pages"].is_array());
    EXPECT_NE(r.out.find("\"frames\":1800"), std::string::npos);
    EXPECT_NE(r.out.find("\"game_seconds\":60"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "data" / "brindlewick.log"));
}

TEST_F(LauncherTest, ExitStatuses) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"--headless", 2},                                // headless needs --seconds
        {"--headless --seconds 1 --ads sometimes", 2},    // not a mode
        {"--headless --seconds -3", 2},
        {"--no-such-option", 2},
        {"--help", 0},
        {"--headless --seconds 1 --script " + Write("bad.txt", "0 tap 1\n").string(), 3},
        {"--headless --seconds 5 --script " + Write("quit.txt", "1 quit\n").string() + " --status", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Launch(c.args).status, c.status) << c.args;
}

TEST_F(LauncherTest, ScriptQuitEndsTheRunEarly) {
    Outcome r = Launch("--headless --seconds 5 --status --script " + Write("q.txt", "1 quit\n").string());
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 30);
}

TEST_F(LauncherTest, TheAdModeComesFromTheOptionsAndTheScript) {
    const auto script = Write("ads.txt", "0.5 ads nofill\n");
    Outcome r = Launch("--headless --seconds 1 --ads close-early --script " + script.string());
    ASSERT_EQ(r.status, 0);
    const std::string log = ReadBytes(dir / "data" / "brindlewick.log");
    const auto fromOption = log.find("ad network: mode close-early");
    const auto fromScript = log.find("ad network: mode nofill");
    ASSERT_NE(fromOption, std::string::npos) << log;
    ASSERT_NE(fromScript, std::string::npos) << log;
    EXPECT_LT(fromOption, fromScript);
}

TEST_F(LauncherTest, ScriptScreenshotsAreTakenHeadless) {
    const auto shot = dir / "mid.png";
    Outcome r = Launch("--headless --seconds 1 --script " + Write("shot.txt", "0.5 screenshot " + shot.string() + "\n").string());
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(LauncherTest, StartUpRunsTheChainInOrderOnTheShippedContent) {
    const auto logFile = dir / "start.log";
    ASSERT_EQ(Launch("--headless --seconds 5 --log " + logFile.string()).status, 0);
    std::ifstream in(logFile);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    // The config store starts inside the patch handler, before it reports the patch as over.
    const char* chain[] = {"!!!!!!!!!!!!", " [ConfigMgr] Awake Get ConfigSettings", "Patch over ok",
                           " [ConfigMgr] Awake Get Config Data", " [ConfigMgr] Global", " [ConfigMgr] Ability",
                           " [ConfigMgr] Monster", "Config ok"};
    size_t at = 0;
    for (const char* line : chain) {
        size_t next = log.find(std::string("] ") + line + "\n", at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: '" << line << "'\n" << log;
        at = next;
    }
    // The shipped content starts without a single error.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(LauncherTest, DamagedPrefsDatabaseIsReportedAndKept) {
    fs::create_directories(dir / "data");
    const std::string garbage = "this is not a database, and it must survive";
    std::ofstream(dir / "data" / "prefs.sqlite3") << garbage;
    Outcome r = Launch("--headless --seconds 1 --log " + (dir / "log.txt").string());
    EXPECT_EQ(r.status, 1);
    std::ifstream in(dir / "data" / "prefs.sqlite3");
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, garbage);
    std::ifstream logIn(dir / "log.txt");
    std::string log((std::istreambuf_iterator<char>(logIn)), {});
    EXPECT_NE(log.find("prefs.sqlite3"), std::string::npos) << log;
}

}  // namespace
