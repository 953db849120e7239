#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/data/JsonFloat.h"
#include "tests/game/data/PlayerData.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;

// Damaged saves: each record and file has a current and a previous good copy. The run earns 40
// gold and saves, then 2 more and saves; skill 1001 goes from level 1 to 7; boost 3, then 2.
class DamagedSaveTest : public ::testing::Test {
protected:
    DamagedSaveTest() {
        eng::log::SetQuiet(true);
        DataMgr& data = run.Start();
        data.AddGold("40");
        data.SaveOnDevice();
        data.AddGold("2");
        data.SaveOnDevice();
        MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
        skill.skillLv = 7;
        data.GetSkillData().saveSkillInfo(1001, skill);
        data.AddShopItem(3);
        data.AddShopItem(2);
        run.End();
    }

    struct Damage {
        const char* what;
        std::function<void(PlayerData&, const std::string&)> put;  // stores text where the damage goes
        std::string where;                                        // what the log and the aside copy are named after
        std::string text;
        std::function<void(DataMgr&, bool)> check;  // with and without a previous copy
    };

    PlayerData run;
};

void PutPrefs(PlayerData& run, const std::string& key, const std::string& text) { run.prefs().SetString(key, text); }

TEST_F(DamagedSaveTest, AnUnreadableCopyIsSetAsideLoggedAndThePreviousOneLoaded) {
    const std::string skillFile = (run.documents() / "SkillDic.json").string();
    const std::string shopFile = (run.documents() / "ShopDic.json").string();
    const auto character = [](const std::string& text) {
        return [text](PlayerData& r, const std::string&) { PutPrefs(r, "_characterData", text); };
    };
    const auto file = [](const std::string& path) {
        return [path](PlayerData&, const std::string& text) { PlayerData::Write(path, text); };
    };
    const auto gold = [](DataMgr& d, bool previous) { EXPECT_EQ(d.GetCharacterData().Gold, previous ? "40" : "0"); };
    const auto skill = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetSkillData().getSkillInfo(1001).skillLv, 1) << (previous ? "the previous file" : "granted again");
    };
    const auto shop = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetShopData().shopDataDic().ShopDic.size(), previous ? 1u : 0u);
        EXPECT_EQ(d.atkMultiple, previous ? 3 : 1);
    };
    const Damage cases[] = {
        {"garbage", character("{not json"), "\"_characterData\"", "{not json", gold},
        {"gold that is no number", character(R"({"Gold":"12abc"})"), "\"_characterData\"", R"({"Gold":"12abc"})", gold},
        {"a member of the wrong type", character(R"({"Gold":"5","CurStageLevel":"x"})"), "\"_characterData\"",
         R"({"Gold":"5","CurStageLevel":"x"})", gold},
        {"a truncated skill file", file(skillFile), "'" + skillFile + "'", R"({"SkillDic":{"1001":{"skillLv":7,"cu)", skill},
        {"a skill file without SkillDic", file(skillFile), "'" + skillFile + "'", R"({"Skills":{}})", skill},
        {"a skill record missing a member", file(skillFile), "'" + skillFile + "'", R"({"SkillDic":{"1001":{"skillLv":7}}})", skill},
        {"a skill id that is no number", file(skillFile), "'" + skillFile + "'", R"({"SkillDic":{"x1":{}}})", skill},
        {"an empty boost file", file(shopFile), "'" + shopFile + "'", "", shop},
    };
    for (const bool previous : {true, false}) {
        for (const Damage& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (previous ? " with a previous copy" : " alone"));
            TempDir dir;
            fs::copy(run.prefsFile().parent_path(), dir.path(), fs::copy_options::recursive);
            PlayerData again(dir.path(), PlayerData::kNow + 1);
            again.End();
            std::string where = c.where;
            const std::string original = run.prefsFile().parent_path().string();
            if (const size_t at = where.find(original); at != std::string::npos) where.replace(at, original.size(), dir.path().string());
            std::string path = where.substr(1, where.size() - 2);
            if (where.front() == '\'') {
                file(path)(again, c.text);
                if (!previous) fs::remove(path + ".previous");
            }
            again.Begin(PlayerData::kNow + 1);
            if (where.front() == '"') {
                c.put(again, c.text);
                if (!previous) again.prefs().SetString(path + ".previous", "");
            }
            eng::log::Capture capture;
            DataMgr& data = again.Start();
            c.check(data, previous);
            EXPECT_TRUE(capture.Contains("[E] saved data " + where + " is unreadable and was set aside")) << capture.text();
            if (where.front() == '\'') {
                EXPECT_EQ(PlayerData::Read(path + ".unreadable"), c.text) << "kept untouched";
            } else {
                EXPECT_EQ(again.prefs().GetString(path + ".unreadable"), c.text) << "kept untouched";
            }
            again.End();
        }
    }
}

// A record edited by hand loads with each impossible value brought into its range and a warning
// naming it; the game then plays on it (buying and drawing the attack must not overflow).
TEST(TamperedSaveTest, ValuesOutOfRangeAreClampedAndLogged) {
    eng::log::SetQuiet(true);
    struct Case {
        const char* what;
        const char* character;  // the "_characterData" record
        const char* account;
        const char* skill;  // skill 1002 in SkillDic.json
        const char* boost;  // boost 2 in ShopDic.json
        const char* warning;
        std::function<void(DataMgr&)> check;
    };
    const std::string skill = R"({"skillLv":3,"curAtk":1,"isGet":true,"learnTime":0,"costUnit":1,"nextLvUpCost":1,"newxtLvUpUnit":1})";
    const std::string boost = R"({"itemID":2,"isActive":true,"itemActiveTime":1700000000,"COUNTDOWN_TIME":60,"atkMultiple":2})";
    auto with = [](std::string text, const std::string& key, const std::string& value) {
        const size_t at = text.find("\"" + key + "\":") + key.size() + 3;
        return text.replace(at, text.find_first_of(",}", at) - at, value);
    };
    const std::string level = with(skill, "skillLv", "2147483647"), unit = with(skill, "costUnit", "2147483647"),
                      learning = with(skill, "learnTime", "-1700"), future = with(skill, "learnTime", "1800000000"),
                      multiple = with(boost, "atkMultiple", "2147483647"), length = with(boost, "COUNTDOWN_TIME", "-5"),
                      started = with(boost, "itemActiveTime", "1800000000");
    const auto skill1002 = [](DataMgr& d) { return d.GetSkillData().getSkillInfo(1002); };
    const Case cases[] = {
        {"negative gold", R"({"Gold":"-5000"})", nullptr, nullptr, nullptr, "Gold -5000 is out of range, kept as 0",
         [](DataMgr& d) { EXPECT_EQ(d.GoldValue(), 0); }},
        {"stage -1", R"({"CurStageLevel":-1})", nullptr, nullptr, nullptr, "CurStageLevel -1 is out of range, kept as 1",
         [](DataMgr& d) { EXPECT_EQ(d.getCurStageLevel(), 1); }},
        {"stage 0", R"({"CurStageLevel":0})", nullptr, nullptr, nullptr, "CurStageLevel 0 is out of range, kept as 1",
         [](DataMgr& d) { EXPECT_EQ(d.getCurStageLevel(), 1); }},
        {"stage past the chapter", R"({"CurStageLevel":2147483647})", nullptr, nullptr, nullptr,
         "CurStageLevel 2147483647 is out of range, kept as 50", [](DataMgr& d) { EXPECT_EQ(d.getCurStageLevel(), 50); }},
        {"diamonds that overflow their sum", nullptr, R"({"PayedDiamond":2147483647,"FreeDiamond":2147483647})", nullptr,
         nullptr, "FreeDiamond 2147483647 is out of range, kept as 1000000000",
         [](DataMgr& d) { EXPECT_EQ(d.GetTotalDiamondInt(), 2'000'000'000); }},
        {"negative diamonds", nullptr, R"({"FreeDiamond":-7})", nullptr, nullptr, "FreeDiamond -7 is out of range, kept as 0",
         [](DataMgr& d) { EXPECT_EQ(d.GetTotalDiamondInt(), 0); }},
        {"a level past the top", nullptr, nullptr, level.c_str(), nullptr, "skillLv 2147483647 is out of range, kept as 300",
         [&](DataMgr& d) { EXPECT_EQ(skill1002(d).skillLv, 300); }},
        {"a unit far past the table", nullptr, nullptr, unit.c_str(), nullptr, "costUnit 2147483647 is out of range, kept as 1",
         [&](DataMgr& d) { EXPECT_EQ(skill1002(d).costUnit, 1); }},
        {"a learning pushed below -1", nullptr, nullptr, learning.c_str(), nullptr, "learnTime -1700 is out of range, kept as -1",
         [&](DataMgr& d) { EXPECT_EQ(skill1002(d).learnTime, -1); }},
        {"a learning started in the future", nullptr, nullptr, future.c_str(), nullptr,
         "learnTime 1800000000 is out of range, kept as 1700000000",
         [&](DataMgr& d) { EXPECT_EQ(skill1002(d).learnTime, 1'700'000'000); }},
        {"a huge multiplier", nullptr, nullptr, nullptr, multiple.c_str(), "atkMultiple 2147483647 is out of range, kept as 1000",
         [](DataMgr& d) { EXPECT_EQ(d.atkMultiple, 1000); }},
        {"a negative length", nullptr, nullptr, nullptr, length.c_str(), "COUNTDOWN_TIME -5 is out of range, kept as 0",
         [](DataMgr& d) { EXPECT_EQ(d.atkMultiple, 1); }},
        {"a boost started in the future", nullptr, nullptr, nullptr, started.c_str(),
         "itemActiveTime 1800000000 is out of range, kept as 1700000000", [](DataMgr& d) {
             EXPECT_EQ(d.GetShopData().getShopItemInfo(2).LeftAt(1'700'000'000), 60);
         }},
    };
    for (const Case& c : cases) {
        PlayerData run;
        run.Start();
        run.End();
        run.Begin(PlayerData::kNow);
        if (c.character) run.prefs().SetString("_characterData", c.character);
        if (c.account) run.prefs().SetString("_accountData", c.account);
        if (c.skill) PlayerData::Write(run.documents() / "SkillDic.json", std::string(R"({"SkillDic":{"1002":)") + c.skill + "}}");
        if (c.boost) PlayerData::Write(run.documents() / "ShopDic.json", std::string(R"({"ShopDic":{"2":)") + c.boost + "}}");
        eng::log::Capture capture;
        DataMgr& data = run.Start();
        EXPECT_TRUE(capture.Contains(c.warning)) << c.what << "\n" << capture.text();
        c.check(data);
        // The game goes on with the record: prices, the attack and a purchase stay within range.
        data.AddGold("1000000000000");
        SkillData& skills = data.GetSkillData();
        const auto ability = ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(1002, "Ability"));
        const SkillOffer offer = skills.GetOffer(ability, 10);
        if (offer.affordable) skills.BuyOffer(ability, offer);
        EXPECT_GE(data.GoldValue(), 0) << c.what;
        EXPECT_FALSE(data.GetCurrentAtk().empty()) << c.what;
    }
}

TEST(SavedFloatTest, FloatsReadBackExactlyAndPrintShort) {
    const float cases[] = {0.1f, 1.0f / 3, 1e-7f, 123456.789f, 3.4e38f, std::numeric_limits<float>::denorm_min(), 16777217.0f, 2.2f};
    for (const float f : cases) {
        const std::string text = nlohmann::ordered_json(JsonFloat(f)).dump();
        EXPECT_EQ(FloatOf(nlohmann::ordered_json::parse(text)), f) << text;
    }
    EXPECT_EQ(nlohmann::ordered_json(JsonFloat(0.1f)).dump(), "0.1");
    EXPECT_EQ(nlohmann::ordered_json(JsonFloat(2.2f)).dump(), "2.2");

    // Through the skill file, with attacks a game reaches (their total must stay finite).
    eng::log::SetQuiet(true);
    PlayerData run;
    DataMgr& data = run.Start();
    const float saved[] = {0.1f, 1.0f / 3, 1e-7f, 123456.789f, 16777217.0f, 2.2f, std::numeric_limits<float>::denorm_min()};
    MySkillInfo info;
    for (size_t i = 0; i < std::size(saved); ++i) {
        info.curAtk = saved[i];
        info.nextLvUpCost = saved[(i + 1) % std::size(saved)];
        data.GetSkillData().saveSkillInfo(2000 + static_cast<int32_t>(i), info);
    }
    SkillData& again = run.Restart().GetSkillData();
    for (size_t i = 0; i < std::size(saved); ++i) {
        EXPECT_EQ(again.getSkillInfo(2000 + static_cast<int32_t>(i)).curAtk, saved[i]);
        EXPECT_EQ(again.getSkillInfo(2000 + static_cast<int32_t>(i)).nextLvUpCost, saved[(i + 1) % std::size(saved)]);
    }
}

// A child changes gold and skill progress and saves in a loop, telling the parent after each
// completed save; the parent kills it with SIGKILL at a random moment, then loads what is stored.
TEST(CrashTest, EveryRestartAfterAKillLoadsAValidProfileNoOlderThanTheLastCompletedSave) {
    eng::log::SetQuiet(true);
    TempDir dir;
    std::mt19937 random(20261223);
    int64_t highestGold = 0, highestLevel = 0;
    for (int round = 0; round < 200; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(channel[0]);
            PlayerData child(dir.path(), PlayerData::kNow);
            DataMgr& data = child.Start();
            for (;;) {
                data.AddGold("1");
                data.SaveOnDevice();
                // The attack counts the saves: a level would soon pass the top, which loading clamps.
                MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
                skill.curAtk += 1;
                data.GetSkillData().saveSkillInfo(1001, skill);
                const int64_t done[] = {std::stoll(data.GetCharacterData().Gold), static_cast<int64_t>(skill.curAtk)};
                if (write(channel[1], done, sizeof done) != sizeof done) _exit(1);
            }
        }
        close(channel[1]);
        usleep(std::uniform_int_distribution<useconds_t>(2000, 60000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Without a report the last check's values stand: nothing may go back behind them.
        int64_t reported[2] = {highestGold, highestLevel};
        for (int64_t done[2]; read(channel[0], done, sizeof done) == sizeof done;) std::copy(done, done + 2, reported);
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        eng::log::Capture capture;
        PlayerData check(dir.path(), PlayerData::kNow);
        DataMgr& data = check.Start();
        // A save that was under way may have landed too: the stored values are at least the reported.
        highestGold = std::stoll(data.GetCharacterData().Gold);
        highestLevel = static_cast<int64_t>(data.GetSkillData().getSkillInfo(1001).curAtk);
        ASSERT_GE(highestGold, reported[0]) << "round " << round;
        ASSERT_GE(highestLevel, reported[1]) << "round " << round;
        ASSERT_FALSE(capture.Contains("unreadable")) << "round " << round << ": " << capture.text();
        data.Dispose();
        check.End();
    }
    EXPECT_GT(highestGold, 200) << "the children got to save";
}

}  // namespace
}  // namespace FrameWork
