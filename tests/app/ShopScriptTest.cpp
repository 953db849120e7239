// The shop and the boost reward panel played through the launcher with videos that always pay:
// a fixed boost bought and bought again, gold for diamonds, too few diamonds, six videos on the
// panel, and the boosts screen's choice kept in the store. The player starts rich in gold at a
// stage whose walls outlast the runs, so only purchases move gold and diamonds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gmpxx.h>

#include "engine/storage/Prefs.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/SkillsContent.h"

namespace {

namespace fs = std::filesystem;

class ShopScriptTest : public ::testing::Test {
protected:
    ShopScriptTest() {
        const fs::path prefs = dir / "data" / "prefs.sqlite3";
        SkillsContent::SeedPlayer(prefs, "1000000", 30);
        eng::Prefs::Open(prefs)->SetString("_accountData", R"({"FreeDiamond":100})");
    }

    nlohmann::json Play(const std::string& name, const std::string& script, double seconds) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << script;
        const Outcome run = RunCommand(std::string(BRINDLEWICK_BINARY) + " --headless --ads fill --now 1700000000 --seconds " +
                                       std::to_string(seconds) + " --status --data-dir " +
                                       (dir / "data").string() + " --content " + SkillsContent::Dir().string() +
                                       " --log " + (dir / (name + ".log")).string() + " --script " + file.string() +
                                       " 2>/dev/null");
        EXPECT_EQ(run.status, 0) << Log(name);
        return nlohmann::json::parse(run.out);
    }
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + ".log"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static mpz_class Gold(const nlohmann::json& status) { return mpz_class(status["gold"].get<std::string>()); }
    static mpz_class Dps(const nlohmann::json& status) { return mpz_class(status["dps"].get<std::string>()); }

    TempDir dir;
};

TEST_F(ShopScriptTest, BoostsAndGoldAreBoughtWithDiamondsAndTooFewBuyNothing) {
    // The main menu opens once the battle scene has loaded (about 2 s in).
    const std::string buyTriple = "3 click SD\n4 click Item3/BuyBtn\n5 click TipPanel/PurchaseBtn\n6 quit\n";
    const nlohmann::json plain = Play("plain", "3 quit\n", 4);
    const nlohmann::json first = Play("first", buyTriple, 7);
    EXPECT_EQ(first["diamonds"], plain["diamonds"].get<int>() - 40);
    ASSERT_TRUE(first["boosts"].contains("104")) << first.dump();
    EXPECT_NEAR(first["boosts"]["104"].get<int>(), 1800 - 1, 1) << "started at 5 s, the run ended at 6 s";
    EXPECT_EQ(Dps(first), 3 * Dps(plain));

    // The next run's clock starts at the same second, before the boost started: the boost counts
    // from the start of the run (a clock that moves back never lengthens it), and at 5 s it gains
    // another 1800 s.
    const nlohmann::json again = Play("again", buyTriple, 7);
    EXPECT_EQ(again["diamonds"], plain["diamonds"].get<int>() - 80);
    EXPECT_EQ(again["boosts"].size(), 1u);
    EXPECT_NEAR(again["boosts"]["104"].get<int>(), 3600 - 6, 1);
    EXPECT_EQ(Dps(again), 3 * Dps(plain)) << "lengthened, not stacked";

    const nlohmann::json gold = Play("gold", "3 click SD\n4 click Item6/BuyBtn\n5 click TipPanel/PurchaseBtn\n6 quit\n", 7);
    EXPECT_EQ(Gold(gold) - Gold(again), Dps(again) * 600) << "the pouch: 600 s of the boosted attack";
    EXPECT_EQ(gold["diamonds"], again["diamonds"].get<int>() - 10);

    const nlohmann::json poor = Play("poor", "3 click SD\n4 click Item8/BuyBtn\n6 quit\n", 7);
    EXPECT_EQ(poor["diamonds"], gold["diamonds"]) << "10 diamonds do not pay 200";
    EXPECT_EQ(poor["gold"], gold["gold"]);
    EXPECT_EQ(poor["boosts"].size(), 1u);
    EXPECT_NE(Log("poor").find("Buy Item Chest of Gold"), std::string::npos);
    EXPECT_EQ(Log("poor").find("buyItem"), std::string::npos);
}

TEST_F(ShopScriptTest, SixVideosOnTheRewardPanelPayTheDiamondsOnceAndTheChosenBoostIsKept) {
    std::string script = "3 click KSP\n";
    for (int video = 0; video < 6; ++video) script += std::to_string(4 + 12 * video) + " click Get_btn\n";
    script += "80 click close_btn\n81 click DJ\n82 click Scroll View#0/BlackImg\n83 quit\n";
    const nlohmann::json status = Play("videos", script, 84);
    EXPECT_EQ(status["diamonds"], 100 + 5 + 30) << "the first skill's 5 and one reward";
    ASSERT_TRUE(status["boosts"].contains("103"));
    EXPECT_NEAR(status["boosts"]["103"].get<int>(), 6 * 1800 - (83 - 9), 2) << "the first video paid at about 9 s";

    const auto prefs = eng::Prefs::Open(dir / "data" / "prefs.sqlite3");
    EXPECT_EQ(prefs->GetInt("ActivatedItemID", 0), 103);
    const auto character = nlohmann::json::parse(prefs->GetString("_characterData", "{}"));
    EXPECT_EQ(character["WatchVideoTime"], 6);
}

}  // namespace
