// The greedy bot on the shipped game for half an hour of play from a fresh start: the pacing the
// content is tuned for, reached through taps and clicks alone. The clock starts on a whole second, so
// the run repeats exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

// Seconds of the first log line that matches, or -1.
double SecondsOf(const std::string& log, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex(what + " after ([0-9.]+) s"))) return -1;
    return std::stod(m[1]);
}

TEST(GreedyBotTest, AFreshStartBuysWithinAMinuteAndReachesStageTenAndTwentyFive) {
    TempDir dir;
    const std::filesystem::path log = dir / "bot.log";
    const Outcome r = RunCommand(std::string(BRINDLEWICK_BINARY) +
                                 " --headless --seconds 1800 --bot greedy --seed 7 --now 1798000000 --status --data-dir " +
                                 (dir / "data").string() + " --log " + log.string() + " 2>/dev/null");
    ASSERT_EQ(r.status, 0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), {});

    const double firstPurchase = SecondsOf(text, "bot: first purchase");
    EXPECT_GE(firstPurchase, 0) << text;
    EXPECT_LE(firstPurchase, 60);
    const double stage10 = SecondsOf(text, "bot: stage 10");
    EXPECT_GE(stage10, 0);
    EXPECT_LE(stage10, 300);
    EXPECT_GE(SecondsOf(text, "bot: stage 25"), 0) << "stage 25 within 30 minutes";

    const auto status = nlohmann::json::parse(r.out);
    EXPECT_EQ(status["gold"].get<std::string>().find('-'), std::string::npos) << "gold never goes below zero";
    EXPECT_GT(status["skills"].size(), 2u) << "new abilities were learnt";
    EXPECT_NE(text.find("buyItem shopInfo.Price = "), std::string::npos) << "diamonds were spent in the shop";
    EXPECT_FALSE(status["boosts"].empty());
    std::smatch quiet;
    ASSERT_TRUE(std::regex_search(text, quiet, std::regex("longest stretch without a kill or a purchase ([0-9.]+) s")));
    EXPECT_LT(std::stod(quiet[1]), 300);
}

}  // namespace
