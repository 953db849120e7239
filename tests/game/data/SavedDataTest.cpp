#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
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
                MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
                ++skill.skillLv;
                data.GetSkillData().saveSkillInfo(1001, skill);
                const int64_t done[] = {std::stoll(data.GetCharacterData().Gold), skill.skillLv};
                if (write(channel[1], done, sizeof done) != sizeof done) _exit(1);
            }
        }
        close(channel[1]);
        // The kill's moment is drawn from the child's first completed save on, so a busy machine
        // that is slow to start the child does not turn the round into a kill before any save.
        int64_t reported[2] = {highestGold, highestLevel};
        ASSERT_EQ(read(channel[0], reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "round " << round;
        usleep(std::uniform_int_distribution<useconds_t>(0, 60000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (int64_t done[2]; read(channel[0], done, sizeof done) == sizeof done;) std::copy(done, done + 2, reported);
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        eng::log::Capture capture;
        PlayerData check(dir.path(), PlayerData::kNow);
        DataMgr& data = check.Start();
        // A save that was under way may have landed too: the stored values are at least the reported.
        highestGold = std::stoll(data.GetCharacterData().Gold);
        highestLevel = data.GetSkillData().getSkillInfo(1001).skillLv;
        ASSERT_GE(highestGold, reported[0]) << "round " << round;
        ASSERT_GE(highestLevel, reported[1]) << "round " << round;
        ASSERT_FALSE(capture.Contains("unreadable")) << "round " << round << ": " << capture.text();
        data.Dispose();
        check.End();
    }
    EXPECT_GE(highestGold, 200) << "every child completed a save";
}

}  // namespace
}  // namespace FrameWork
