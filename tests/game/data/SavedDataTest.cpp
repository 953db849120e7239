/*
 * Loads saves that are damaged, hold impossible values or were cut short by a kill, and checks
 * what a restart makes of them. A run is played and closed, the test changes records in the
 * preferences store or files in the documents folder, and the next Start loads the result. Loading
 * happens inside Start, so both the changes and the log capture have to be in place before it. The
 * crash test spreads this over two processes, with a pipe that tells the parent how much the child
 * had saved. The float test restarts an undamaged save and compares numbers exactly.
 */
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
    // The order of gains and saves decides what the previous copies hold. Gold ends at 42 with 40
    // behind it, and the later saves, which leave the character record unchanged, must not push 42
    // into the previous copy: the checks expect 40.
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

    // The first character of where picks the route: a double quote means a key in the preferences
    // store, a single quote a path in the documents folder. The log must name the place with those
    // same quotes.
    struct Damage {
        const char* what;
        // Called for store cases only. The file cases are bound to a path in the original run, so
        // the loop writes to the copied folder itself.
        std::function<void(PlayerData&, const std::string&)> put;  // stores text where the damage goes
        std::string where;                                        // what the log and the aside copy are named after
        std::string text;
        std::function<void(DataMgr&, bool)> check;  // with and without a previous copy
    };

    PlayerData run;
};

void PutPrefs(PlayerData& run, const std::string& key, const std::string& text) { run.prefs().SetString(key, text); }

// All cases run with a previous copy and then again without one, each on its own copy of the saved
// folder, so one damage cannot reach the next. Three things must hold: the fallback is loaded, an
// error names the place, and the damaged text is kept under the same name with .unreadable added.
TEST_F(DamagedSaveTest, AnUnreadableCopyIsSetAsideLoggedAndThePreviousOneLoaded) {
    const std::string skillFile = (run.documents() / "SkillDic.json").string();
    const std::string shopFile = (run.documents() / "ShopDic.json").string();
    const auto character = [](const std::string& text) {
        return [text](PlayerData& r, const std::string&) { PutPrefs(r, "_characterData", text); };
    };
    const auto file = [](const std::string& path) {
        return [path](PlayerData&, const std::string& text) { PlayerData::Write(path, text); };
    };
    // The current record holds 42, so neither 40 nor 0 can have come from it.
    const auto gold = [](DataMgr& d, bool previous) { EXPECT_EQ(d.GetCharacterData().Gold, previous ? "40" : "0"); };
    // Level 1 is right both times: the previous file was saved before the skill rose to 7, and a
    // start without skill data grants 1001 at level 1.
    const auto skill = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetSkillData().getSkillInfo(1001).skillLv, 1) << (previous ? "the previous file" : "granted again");
    };
    // A stored document has one more fallback than a file: with no previous copy in the store the
    // file in the documents folder is read, and that one holds level 7.
    const auto storedSkill = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetSkillData().getSkillInfo(1001).skillLv, previous ? 1 : 7) << (previous ? "the previous copy" : "the file");
    };
    // The previous file was saved between the two boosts, so it holds boost 3 alone.
    const auto shop = [](DataMgr& d, bool previous) {
        EXPECT_EQ(d.GetShopData().shopDataDic().ShopDic.size(), previous ? 1u : 0u);
        EXPECT_EQ(d.atkMultiple, previous ? 3 : 1);
    };
    // The texts fail at different depths: no JSON at all, JSON cut off, a missing member, a wrong
    // type, a string or id that is no number. Each must reject the whole document and not load the
    // part that could be read: the case with Gold 5 and a bad stage has to end at 40 or 0, not at
    // 5.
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
            // Closed again before the files are touched; Begin and Start below then meet them
            // already damaged.
            again.End();
            std::string where = c.where;
            const std::string original = run.prefsFile().parent_path().string();
            // File cases name a path in the original run. Moved into the copy, it is both the file
            // to damage and the name the log should give. Store keys do not contain the folder and
            // stay as they are.
            if (const size_t at = where.find(original); at != std::string::npos) where.replace(at, original.size(), dir.path().string());
            std::string path = where.substr(1, where.size() - 2);
            if (where.front() == '\'') {
                file(path)(again, c.text);
                if (!previous) fs::remove(path + ".previous");
            }
            again.Begin(PlayerData::kNow + 1);
            if (where.front() == '\'') {
                // The store's copies of a document are preferred to its file, so both are deleted;
                // otherwise the damaged file would not be read.
                const std::string key = fs::path(path).filename().string();
                again.prefs().DeleteKey(key);
                again.prefs().DeleteKey(key + ".previous");
            }
            if (where.front() == '"') {
                c.put(again, c.text);
                if (!previous) again.prefs().SetString(path + ".previous", "");
            }
            // Opened after the damage is done, so the messages it holds come from loading.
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
    // A null text leaves that record as the fresh run saved it, so each case disturbs a single
    // record.
    struct Case {
        const char* what;
        const char* character;  // the "_characterData" record
        const char* account;
        const char* skill;  // skill 1002 in the saved SkillDic.json
        const char* boost;  // boost 2 in the saved ShopDic.json
        const char* warning;
        std::function<void(DataMgr&)> check;
    };
    const std::string skill = R"({"skillLv":3,"curAtk":1,"isGet":true,"learnTime":0,"costUnit":1,"nextLvUpCost":1,"newxtLvUpUnit":1})";
    const std::string boost = R"({"itemID":2,"isActive":true,"itemActiveTime":1700000000,"COUNTDOWN_TIME":60,"atkMultiple":2})";
    // Replaces one member's value in flat JSON text. The value begins key.size() + 3 after the
    // match, past two quotes and a colon, and ends at the next comma or brace. For skillLv the
    // match is at 1, so at becomes 1 + 7 + 3 = 11, where the 3 stands. The key has to be present,
    // and its value must contain no comma or brace.
    auto with = [](std::string text, const std::string& key, const std::string& value) {
        const size_t at = text.find("\"" + key + "\":") + key.size() + 3;
        return text.replace(at, text.find_first_of(",}", at) - at, value);
    };
    // The cases keep c_str() pointers into these strings, so the strings must outlive the table.
    const std::string level = with(skill, "skillLv", "2147483647"), unit = with(skill, "costUnit", "2147483647"),
                      learning = with(skill, "learnTime", "-1700"), future = with(skill, "learnTime", "1800000000"),
                      multiple = with(boost, "atkMultiple", "2147483647"), length = with(boost, "COUNTDOWN_TIME", "-5"),
                      started = with(boost, "itemActiveTime", "1800000000");
    const auto skill1002 = [](DataMgr& d) { return d.GetSkillData().getSkillInfo(1002); };
    // Two diamond counts of 1000000000 add up to 2000000000, which still fits in 32 bits (at most
    // 2147483647). That total also proves the clamp of PayedDiamond, which the expected warning
    // does not mention.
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
             // The start was moved to the very second asked about, so none of the 60 s has passed.
             EXPECT_EQ(d.GetShopData().getShopItemInfo(2).LeftAt(1'700'000'000), 60);
         }},
    };
    for (const Case& c : cases) {
        PlayerData run;
        // A complete run first leaves a valid save. Begin then opens the store without loading the
        // game data, which is the moment to put the edited texts in.
        run.Start();
        run.End();
        run.Begin(PlayerData::kNow);
        if (c.character) run.prefs().SetString("_characterData", c.character);
        if (c.account) run.prefs().SetString("_accountData", c.account);
        // The documents' saved copies live in the store beside the records.
        if (c.skill) run.prefs().SetString("SkillDic.json", std::string(R"({"SkillDic":{"1002":)") + c.skill + "}}");
        if (c.boost) run.prefs().SetString("ShopDic.json", std::string(R"({"ShopDic":{"2":)") + c.boost + "}}");
        eng::log::Capture capture;
        DataMgr& data = run.Start();
        EXPECT_TRUE(capture.Contains(c.warning)) << c.what << "\n" << capture.text();
        c.check(data);
        // The game goes on with the record: prices, the attack and a purchase stay within range.
        data.AddGold("1000000000000");
        SkillData& skills = data.GetSkillData();
        const auto ability = ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(1002, "Ability"));
        const SkillOffer offer = skills.GetOffer(ability, 10);
        // A skill clamped to level 300 has no level left to sell, so its offer is not affordable
        // and nothing is bought.
        if (offer.affordable) skills.BuyOffer(ability, offer);
        EXPECT_GE(data.GoldValue(), 0) << c.what;
        EXPECT_FALSE(data.GetCurrentAtk().empty()) << c.what;
    }
}

// The values include fractions with no exact binary form, numbers near both ends of the range, and
// 16777217, which no float can hold: the literal is already 16777216.
TEST(SavedFloatTest, FloatsReadBackExactlyAndPrintShort) {
    const float cases[] = {0.1f, 1.0f / 3, 1e-7f, 123456.789f, 3.4e38f, std::numeric_limits<float>::denorm_min(), 16777217.0f, 2.2f};
    for (const float f : cases) {
        const std::string text = nlohmann::ordered_json(JsonFloat(f)).dump();
        EXPECT_EQ(FloatOf(nlohmann::ordered_json::parse(text)), f) << text;
    }
    // The text has to be the shortest that gives the same float again. Widened to double, 0.1f
    // would print as 0.10000000149011612.
    EXPECT_EQ(nlohmann::ordered_json(JsonFloat(0.1f)).dump(), "0.1");
    EXPECT_EQ(nlohmann::ordered_json(JsonFloat(2.2f)).dump(), "2.2");

    // Through the skill file, with attacks a game reaches (their total must stay finite).
    eng::log::SetQuiet(true);
    PlayerData run;
    DataMgr& data = run.Start();
    const float saved[] = {0.1f, 1.0f / 3, 1e-7f, 123456.789f, 16777217.0f, 2.2f, std::numeric_limits<float>::denorm_min()};
    MySkillInfo info;
    // The cost takes the value after the attack's and wraps round, so the last record pairs
    // denorm_min with 0.1 and each value passes through both members. Ids from 2000 up stay clear
    // of the fixture's skills.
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

// What a restart shows of the crash runs below: every purchase takes one gold and adds one to skill
// 1001's attack, so gold plus attack stays what it was whenever each purchase is saved together
// with its price. (The attack counts, not the level: loading keeps levels to the top tier.)
struct Profile {
    // Profiles travel through a pipe as raw bytes, so the members must stay plain data without
    // pointers.
    int64_t gold = 0;
    int64_t atk = 0;
};

// Reads the stored records and not the data manager, so it shows what is saved, not what is in
// memory. Gold is stored as a decimal string, the attack as a number that is rounded here. A
// missing record gives -1 for both, which the checks on the starting gold and on the sum reject.
Profile StoredProfile(eng::Prefs& prefs) {
    const std::string character = prefs.GetString("_characterData");
    const std::string skills = prefs.GetString("SkillDic.json");
    if (character.empty() || skills.empty()) return {-1, -1};
    return {std::stoll(nlohmann::json::parse(character)["Gold"].get<std::string>()),
            std::llround(nlohmann::json::parse(skills)["SkillDic"]["1001"]["curAtk"].get<double>())};
}

// A child plays on the folder: every frame it makes one such purchase, and the game saves as in
// play. After each frame it reports what its store holds. It is killed at a random moment, or
// kills itself right after a purchase; some runs play while writes fail. A restart then must show
// each purchase with its price or neither, and nothing older than the last report.
TEST(CrashTest, ARestartAfterAKillShowsEachPurchaseWithItsPriceOrNeitherAndNothingOlderThanTheLastSave) {
    // The forty rounds of a case share one folder: each child goes on from what the last kill
    // left, so a loss in one round is carried into the next.
    eng::log::SetQuiet(true);
    struct Case {
        const char* what;
        bool killsItself;  // right after a purchase, in a random frame
        // Called in the child, so a limit set on its own process does not reach the parent that
        // checks the save.
        std::function<void(const fs::path& documents)> fault;
    };
    // The file named keep makes the folder non-empty, so a plain remove cannot clear it out of the
    // way.
    const Case cases[] = {
        {"killed at a random moment", false, nullptr},
        {"killed right after a purchase", true, nullptr},
        {"the skill file's previous copy is a folder", false,
         [](const fs::path& documents) { PlayerData::Write(documents / "SkillDic.json.previous" / "keep", "x"); }},
        {"the disk fills up", false, [](const fs::path&) { LimitFileSize(96 * 1024); }},
    };
    // The fixed seed repeats the frame counts from run to run; where in a frame the parent's
    // signal lands still varies.
    std::mt19937 random(20261223);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Profile first;
        {
            // The inner scope closes this player before the first fork, so no child shares the
            // folder with it.
            PlayerData player(dir.path(), PlayerData::kNow);
            player.Start().AddGold("1000000");
            player.engine().StepFixed();
            first = StoredProfile(player.prefs());
        }
        ASSERT_GT(first.gold, 0) << "the starting gold is saved";
        Profile last = first;
        for (int round = 0; round < 40; ++round) {
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            // Drawn before the fork so that the parent's generator advances; a draw made in the
            // child would be lost with it and repeat in the next round.
            const int dieAfter = std::uniform_int_distribution<int>(1, 120)(random);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(channel[0]);
                // Each child starts an hour after the one before, and the checking restart comes
                // half an hour in, so the clock moves forward through the whole case.
                PlayerData child(dir.path(), PlayerData::kNow + round * 3600);
                if (c.fault) c.fault(child.documents());
                DataMgr& data = child.Start();
                for (int frame = 0;; ++frame) {
                    data.AddGold("-1");
                    MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
                    skill.curAtk += 1;
                    data.GetSkillData().saveSkillInfo(1001, skill);
                    // This falls between the purchase and the frame's save. With dieAfter at 5,
                    // frames 0 to 4 were reported and frame 5 was not.
                    if (c.killsItself && frame == dieAfter) raise(SIGKILL);
                    child.engine().StepFixed();
                    const Profile stored = StoredProfile(child.prefs());
                    // A report of 16 bytes is below PIPE_BUF, so it enters the pipe whole and a
                    // kill cannot leave half of one. _exit skips the test code and destructors
                    // inherited from the parent, and the parent then fails the round because no
                    // signal ended the child.
                    if (write(channel[1], &stored, sizeof stored) != sizeof stored) _exit(1);
                }
            }
            // With its own writing end open, the parent would wait forever in read after the
            // child's death instead of reaching the end of the pipe.
            close(channel[1]);
            // The kill is counted in the child's frames, not in time: every round saves however busy
            // the machine is, and the kill lands somewhere in the frame after the last one counted.
            Profile reported = last;
            const int killAfter = std::uniform_int_distribution<int>(1, 40)(random);
            int frames = 0;
            while (frames < killAfter && read(channel[0], &reported, sizeof reported) == sizeof reported) ++frames;
            if (!c.killsItself) kill(pid, SIGKILL);
            int status = 0;
            // Waiting before the pipe is drained works because a child that kills itself sends at
            // most 120 reports, 1920 bytes, which fit in the pipe's buffer. A child blocked on a
            // full pipe would not get to its kill.
            waitpid(pid, &status, 0);
            // Reports sent between the last one counted and the kill are still in the pipe, and
            // the newest of them sets the bound.
            for (Profile done; read(channel[0], &done, sizeof done) == sizeof done;) reported = done;
            close(channel[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

            eng::log::Capture capture;
            PlayerData check(dir.path(), PlayerData::kNow + round * 3600 + 1800);
            check.Start();
            const Profile stored = StoredProfile(check.prefs());
            // From 1000000 gold and attack 2 the sum is 1000002, and five purchases later it is
            // 999995 + 7. A price saved without its attack lowers it, an attack without its price
            // raises it.
            ASSERT_EQ(stored.gold + stored.atk, first.gold + first.atk)
                << "round " << round << ": gold " << stored.gold << ", attack " << stored.atk;
            // The attack only rises, so it tells the age of a save. It may be ahead of the last
            // report when the kill came after the save but before the report.
            ASSERT_GE(stored.atk, reported.atk) << "round " << round;
            ASSERT_FALSE(capture.Contains("unreadable")) << "round " << round << ": " << capture.text();
            // The bound for the next round, should its child die before it reports.
            last = stored;
            check.End();
            if (c.fault) fs::remove_all(dir.path() / "documents" / "SkillDic.json.previous");
        }
        // If nothing were saved, the checks above would still pass; more than one purchase a round
        // on average shows that they had something to test.
        EXPECT_GT(last.atk - first.atk, 40) << "the children got to save";
    }
}

}  // namespace
}  // namespace FrameWork
