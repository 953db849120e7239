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
#include "tests/engine/storage/ChildProcess.h"
#include "tests/game/data/PlayerData.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;

// Damaged saves: each record and document has a current and a previous good copy. The run earns 40
// gold and saves, then 2 more and saves; skill 1001 goes from level 1 to 7; boost 3, a save, then 2.
// A damaged file is met in saves from before the store kept the documents, which have only files.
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
        data.SaveOnDevice();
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
    const auto storedSkill = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetSkillData().getSkillInfo(1001).skillLv, previous ? 1 : 7) << (previous ? "the previous copy" : "the file");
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
        {"a truncated stored skill document",
         [](PlayerData& r, const std::string& text) { PutPrefs(r, "SkillDic.json", text); }, "\"SkillDic.json\"",
         R"({"SkillDic":{"1001":{"skillLv":7,"cu)", storedSkill},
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
            if (where.front() == '\'') {
                const std::string key = fs::path(path).filename().string();
                again.prefs().DeleteKey(key);
                again.prefs().DeleteKey(key + ".previous");
            }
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

// What a restart shows of the crash runs below: every level was bought for one gold, so gold plus
// level stays 1 whenever each purchase is saved together with its price.
struct Profile {
    int64_t gold = 0;
    int64_t level = 0;
};

Profile StoredProfile(eng::Prefs& prefs) {
    const std::string character = prefs.GetString("_characterData");
    const std::string skills = prefs.GetString("SkillDic.json");
    if (character.empty() || skills.empty()) return {0, 1};  // nothing saved yet: the new player
    return {std::stoll(nlohmann::json::parse(character)["Gold"].get<std::string>()),
            nlohmann::json::parse(skills)["SkillDic"]["1001"]["skillLv"].get<int64_t>()};
}

// A child plays on the folder: every frame it buys a level of skill 1001 for one gold, and the game
// saves as in play. After each frame it reports what its store holds. It is killed at a random
// moment, or kills itself right after a purchase; some runs play while writes fail. A restart then
// must show each purchase with its price or neither, and nothing older than the last report.
TEST(CrashTest, ARestartAfterAKillShowsEachPurchaseWithItsPriceOrNeitherAndNothingOlderThanTheLastSave) {
    eng::log::SetQuiet(true);
    struct Case {
        const char* what;
        bool killsItself;  // right after a purchase, in a random frame
        std::function<void(const fs::path& documents)> fault;
    };
    const Case cases[] = {
        {"killed at a random moment", false, nullptr},
        {"killed right after a purchase", true, nullptr},
        {"the skill file's previous copy is a folder", false,
         [](const fs::path& documents) { PlayerData::Write(documents / "SkillDic.json.previous" / "keep", "x"); }},
        {"the disk fills up", false, [](const fs::path&) { LimitFileSize(96 * 1024); }},
    };
    std::mt19937 random(20261223);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        int64_t highestLevel = 1;
        for (int round = 0; round < 40; ++round) {
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            const int dieAfter = std::uniform_int_distribution<int>(1, 120)(random);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(channel[0]);
                PlayerData child(dir.path(), PlayerData::kNow + round * 3600);
                if (c.fault) c.fault(child.documents());
                DataMgr& data = child.Start();
                for (int frame = 0;; ++frame) {
                    data.AddGold("-1");
                    MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
                    ++skill.skillLv;
                    data.GetSkillData().saveSkillInfo(1001, skill);
                    if (c.killsItself && frame == dieAfter) raise(SIGKILL);
                    child.engine().StepFixed();
                    const Profile stored = StoredProfile(child.prefs());
                    if (write(channel[1], &stored, sizeof stored) != sizeof stored) _exit(1);
                }
            }
            close(channel[1]);
            // The kill waits for the first frame, so that every round saves however busy the machine is.
            Profile reported{1 - highestLevel, highestLevel};
            if (read(channel[0], &reported, sizeof reported) == sizeof reported && !c.killsItself) {
                usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
                kill(pid, SIGKILL);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            for (Profile done; read(channel[0], &done, sizeof done) == sizeof done;) reported = done;
            close(channel[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

            eng::log::Capture capture;
            PlayerData check(dir.path(), PlayerData::kNow + round * 3600 + 1800);
            check.Start();
            const Profile stored = StoredProfile(check.prefs());
            ASSERT_EQ(stored.gold + stored.level, 1) << "round " << round << ": gold " << stored.gold << ", level " << stored.level;
            ASSERT_GE(stored.level, reported.level) << "round " << round;
            ASSERT_FALSE(capture.Contains("unreadable")) << "round " << round << ": " << capture.text();
            highestLevel = stored.level;
            check.End();
            if (c.fault) fs::remove_all(dir.path() / "documents" / "SkillDic.json.previous");
        }
        EXPECT_GT(highestLevel, 40) << "the children got to save";
    }
}

}  // namespace
}  // namespace FrameWork
