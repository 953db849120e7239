/*
 * Checks the player's records from first start to reload: amounts and their events, the stored
 * text, when saves happen and what survives a restart. Changes go to records in memory, are
 * written to the preferences store at the end of a frame at most once a second, and reach the
 * document files later still. Pausing, quitting and SaveOnDevice save at once. PlayerData runs the
 * game, and Restart ends one run and loads the next from what was stored, so values read after it
 * have passed through a save and a load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/data/DigitText.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/OfflineDate.h"
#include "tests/game/data/PlayerData.h"

namespace FrameWork {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

class DataMgrTest : public ::testing::Test {
protected:
    DataMgrTest() { eng::log::SetQuiet(true); }

    // Reads the store, not the live records, so it shows what was last saved. An empty text makes
    // parse throw, so the key must have been written before.
    nlohmann::json Stored(const std::string& key) { return nlohmann::json::parse(run.prefs().GetString(key)); }

    eng::log::Capture capture;
    PlayerData run;
};

TEST_F(DataMgrTest, AFirstStartGivesTheNewPlayersRecordsAndTheFirstSkill) {
    DataMgr& data = run.Start();
    // The new skill is saved when its frame ends, so the SkillDic.json text can be checked below
    // without an explicit save.
    run.engine().StepFixed();
    EXPECT_EQ(data.GetCharacterData().Gold, "0");
    EXPECT_EQ(data.getCurSelectedChapterID(), 1001);
    EXPECT_EQ(data.getCurStageLevel(), 1);
    EXPECT_EQ(data.GetTotalDiamondInt(), 5) << "the first tier's reward, granted with level 1";
    EXPECT_EQ(data.GetCurrentAtk(), "2");
    EXPECT_EQ(data.GetCurrentDps(), "2/s");
    EXPECT_EQ(run.prefs().GetString("SkillDic.json"),
              R"({"SkillDic":{"1001":{"skillLv":1,"curAtk":2.0,"isGet":true,"learnTime":0,"costUnit":0,)"
              R"("nextLvUpCost":1.2,"newxtLvUpUnit":0}}})");
    EXPECT_TRUE(capture.Contains("SkillDic not found in  " + (run.documents() / "SkillDic.json").string()));
    EXPECT_TRUE(capture.Contains("shopDic not found in  " + (run.documents() / "ShopDic.json").string()));

    data.SaveOnDevice();
    // The pattern leaves just the fraction of the second open. Member order, defaults and the
    // escaped quotes inside OfflineRecord must match exactly, as this text is the save format.
    EXPECT_THAT(run.prefs().GetString("_characterData"),
                ::testing::MatchesRegex(R"(\{"Id":0,"NickName":"","HeadImage":\{"instanceID":0\},"Level":1,"WatchVideoTime":0,)"
                                        R"("Gold":"0","CurSelectedChapterID":1001,"CurStageLevel":1,"OfflineMinite":0,)"
                                        R"("OfflineHour":0,"OfflineSecond":0,"OfflineRecord":"\\"2023-11-14T22:13:20\.[0-9]+Z\\"",)"
                                        R"("CombatSkills":\[\],"CombatSkillPicks":0,)"
                                        R"("_equipedList":\[\],"_equipList":\[\],"_itemList":\[\]\})"));
    EXPECT_EQ(run.prefs().GetString("_accountData"), R"({"Account":"","OpenId":"","PayedDiamond":0,"FreeDiamond":5})");

    // A second start finds level 1 and grants nothing again.
    EXPECT_EQ(run.Restart().GetTotalDiamondInt(), 5);
}

// The rows share one account, so gold carries over from row to row. The second argument scales the
// amount by thousands: 1.5 with 1 gives 1500, then -2.25 with 1 takes 2250 and leaves -750, so the
// balance may go below zero. Events are written as id:payload. A gold change raises 3001 even for
// zero, preceded by 30 for a gain or 31 for a loss; a diamond change of zero raises nothing.
TEST_F(DataMgrTest, GoldAndDiamondChangesRaiseTheirEvents) {
    DataMgr& data = run.Start();
    EventLog events;
    struct Case {
        std::function<void()> change;
        const char* gold;
        Strings raised;
    };
    const Case cases[] = {
        {[&] { data.AddGold(1.5f, 1); }, "1500", {"30:1500", "3001:0"}},
        {[&] { data.AddGold(-2.25f, 1); }, "-750", {"31:-2250", "3001:0"}},
        {[&] { data.AddGold("0"); }, "-750", {"3001:0"}},
        {[&] { data.AddGold(mpz_class("1000000000000000000000")); }, "999999999999999999250", {"30:1000000000000000000000", "3001:0"}},
        {[&] { data.AddFreeDiamond(0); }, "999999999999999999250", {}},
        {[&] { data.AddFreeDiamond(7); }, "999999999999999999250", {"32:7"}},
        {[&] { data.AddFreeDiamond(-3); }, "999999999999999999250", {"33:-3"}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(data.GetCharacterData().Gold, c.gold);
        EXPECT_EQ(events.Take(), c.raised) << c.gold;
    }
    // The 5 granted at the first start, plus 7, minus 3.
    EXPECT_EQ(data.GetTotalDiamond(), "9");
    EXPECT_THROW(data.AddGold("12abc"), std::invalid_argument);
    EXPECT_EQ(data.GetCharacterData().Gold, "999999999999999999250") << "a refused amount changes nothing";
}

// A double ends near 1.8e308, so these amounts pass only if adding, comparing, saving and loading
// all stay with whole digits.
TEST_F(DataMgrTest, GoldFarBeyondTenToTheThreeThousandAddsComparesAndAbbreviates) {
    DataMgr& data = run.Start();
    LargeNumberModel::Init();
    const std::string huge = "3" + std::string(3100, '0');
    data.AddGold(huge);
    data.AddGold(huge);
    EXPECT_EQ(data.GoldValue(), DigitText::Parse("6" + std::string(3100, '0')));
    EXPECT_GT(data.GoldValue(), DigitText::Parse(huge));
    // The sum is 6 followed by 3100 zeros. The exponent is shown as a multiple of three, so 6e3100
    // becomes 60e3099.
    EXPECT_EQ(data.GetCurrentGold(), "60e3099");
    data.AddGold("-" + huge);
    EXPECT_EQ(run.Restart().GetCharacterData().Gold, huge) << "kept as digits through a save and a load";
}

// Three stages are told apart here: the value in memory, the text in the preferences store and the
// copy in the documents folder. commits() counts writes of the store, so a difference of one means
// that a whole batch of changes went out together.
TEST_F(DataMgrTest, ChangesAreSavedOnceAFrameAndASecondAndNothingIsWrittenWhileNothingChanges) {
    DataMgr& data = run.Start();
    const auto gold = [&] { return Stored("_characterData").value("Gold", std::string()); };
    const auto commits = [&] { return run.prefs().commits(); };
    run.engine().StepFixed();
    EXPECT_EQ(Stored("SkillDic.json")["SkillDic"]["1001"]["skillLv"], 1) << "the first skill is saved at the end of its frame";
    uint64_t saved = commits();
    run.RunSeconds(DataMgr::kFlushSeconds);
    EXPECT_EQ(commits(), saved + 1) << "the periodic save takes that save to the disk";
    saved = commits();
    run.RunSeconds(60);
    EXPECT_EQ(commits(), saved) << "nothing changed: nothing written, nothing flushed";

    // A frame of purchases: gold paid, levels bought, the row's price refreshed twice.
    SkillData& skills = data.GetSkillData();
    data.AddGold("500");
    // Three rounds take the skill from level 1 to 4 and the gold from 500 to 200. The skill is a
    // local copy, so a raised level counts only once saveSkillInfo hands it back.
    for (int i = 0; i < 3; ++i) {
        MySkillInfo skill = skills.getSkillInfo(1001);
        ++skill.skillLv;
        skills.saveSkillInfo(1001, skill);
        data.AddGold("-100");
    }
    data.AddShopItem(2);
    data.AddFreeDiamond(7);
    run.engine().StepFixed();
    EXPECT_EQ(commits(), saved + 1) << "one write for the whole frame";
    EXPECT_EQ(gold(), "200");
    EXPECT_EQ(Stored("_accountData")["FreeDiamond"], 12) << "the account, unchanged at the saves before, is written again";
    EXPECT_EQ(Stored("SkillDic.json")["SkillDic"]["1001"]["skillLv"], 4);
    // True when the document file holds the same text as the store. It lags behind after an
    // ordinary save and catches up on a flush or a pause.
    const auto fileFollows = [&] {
        return PlayerData::Read(run.documents() / "SkillDic.json") == run.prefs().GetString("SkillDic.json");
    };
    EXPECT_FALSE(fileFollows()) << "the file waits for a save that waits for the disk";
    EXPECT_TRUE(Stored("ShopDic.json")["ShopDic"].contains("2"));

    // Changes going on: they wait until a second after the last write.
    saved = commits();
    // At 30 frames a second this is one and a half seconds, with a coin spent in each frame. The
    // second after the last write ends with the thirtieth frame, when 200 has fallen to 170; the
    // fifteen coins spent after that stay unsaved when the loop ends.
    for (int frame = 0; frame < 45; ++frame) {
        data.AddGold("-1");
        run.engine().StepFixed();
        if (frame == 25) {
            EXPECT_EQ(commits(), saved) << "within the second";
        }
    }
    EXPECT_EQ(commits(), saved + 1);
    EXPECT_EQ(gold(), std::to_string(200 - 30)) << "saved at the end of the frame a second after the last write";

    data.AddGold("7");
    // Takes 12 diamonds back to 5, a value the account was saved with earlier. The comparison has
    // to be with the latest save, or this change would be taken for none.
    data.AddFreeDiamond(-7);
    run.engine().SetPaused(true);
    EXPECT_EQ(gold(), std::to_string(200 - 45 + 7)) << "the pause saves at once";
    EXPECT_EQ(Stored("_accountData")["FreeDiamond"], 5) << "the diamonds back where an earlier save had them";
    EXPECT_TRUE(fileFollows()) << "and brings the file up to the store";
    run.engine().SetPaused(false);
    // No frame is stepped after this, so only the save on quitting inside Restart can carry these
    // 5: 200 - 45 + 12 is 167.
    data.AddGold("5");
    EXPECT_EQ(run.Restart().GetCharacterData().Gold, std::to_string(200 - 45 + 12)) << "the quit saves";
}

// The files are written behind the game: a write that fails there is told by the next save that
// goes to the disk, tried again every second, and lands once it can.
TEST_F(DataMgrTest, AFileWriteThatFailsBehindTheGameIsToldByTheNextFlushAndLandsOnceItCan) {
    DataMgr& data = run.Start();
    data.SaveOnDevice();
    const std::filesystem::path file = run.documents() / "SkillDic.json";
    // Confirms that file and store agree before the fault is set up, so the difference checked
    // later comes from the failed write.
    ASSERT_EQ(PlayerData::Read(file), run.prefs().GetString("SkillDic.json")) << "a copy of the save waits for the files";
    // A folder where the file's previous copy goes: replacing the file fails.
    PlayerData::Write(run.documents() / "SkillDic.json.previous" / "keep", "x");
    const auto skillUp = [&data] {
        MySkillInfo skill = data.GetSkillData().getSkillInfo(1001);
        ++skill.skillLv;
        data.GetSkillData().saveSkillInfo(1001, skill);
    };
    // A step is a thirtieth of a second, so this runs thirty frames for each second asked.
    const auto runFor = [this](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) run.engine().StepFixed();
    };
    skillUp();
    runFor(DataMgr::kFlushSeconds + 1);  // the minute's flush hands the file over
    EXPECT_FALSE(capture.Contains("failed: ")) << "nothing waits for the file";
    runFor(DataMgr::kFlushSeconds);  // the next flush takes up its fault
    EXPECT_THAT(capture.text(), HasSubstr("DataMgr periodic save failed: cannot write '" + file.string() + "'"));
    // The store already has the raised level while the file still has the old one: a failed file
    // write does not hold up the save itself.
    EXPECT_NE(PlayerData::Read(file), run.prefs().GetString("SkillDic.json"));

    std::filesystem::remove_all(run.documents() / "SkillDic.json.previous");
    runFor(3);  // a retry hands it over again, the next finds it landed
    EXPECT_TRUE(capture.Contains("saving works again"));
    // Pausing waits for the files, so the file can be compared at once, without running more
    // frames.
    run.engine().SetPaused(true);
    EXPECT_EQ(PlayerData::Read(file), run.prefs().GetString("SkillDic.json")) << "the pause waits for the files";
    EXPECT_THAT(capture.text(), ::testing::Not(HasSubstr("save on pause failed")));
}

TEST_F(DataMgrTest, SavingWritesTheTimeOfTheSaveToTheTenthOfAMicrosecond) {
    DataMgr& data = run.Start();
    data.SaveOnDevice();
    const std::string first = Stored("_characterData")["OfflineRecord"];
    run.engine().StepFixed();
    data.SaveOnDevice();
    const std::string second = Stored("_characterData")["OfflineRecord"];
    EXPECT_NE(first, second) << "two saves within one second differ";
    // One step lies between the two saves, so the first time is a thirtieth of a second behind the
    // clock. Near 1.7 billion seconds neighbouring doubles are about 0.24 microseconds apart,
    // which is why the tolerance is a microsecond and not the tenth that is stored.
    EXPECT_NEAR(*OfflineDate::Parse(first), run.engine().clock().Now() - 1.0 / 30, 1e-6);
    EXPECT_NEAR(*OfflineDate::Parse(second), run.engine().clock().Now(), 1e-6);
}

TEST(OfflineDateTest, FormatsAndParsesTheStoredDateText) {
    // The fractions are sums of powers of two, which a double holds exactly, so both directions
    // can be compared with plain equality. The quotes belong to the stored text, and the fraction
    // is written without trailing zeros.
    const std::pair<double, const char*> cases[] = {
        {0, "\"1970-01-01T00:00:00Z\""},
        {1614834367.5, "\"2021-03-04T05:06:07.5Z\""},
        {1614834367.25, "\"2021-03-04T05:06:07.25Z\""},
        {951782400 + 0.125, "\"2000-02-29T00:00:00.125Z\""},
        {86399.0625, "\"1970-01-01T23:59:59.0625Z\""},
        {4102444799, "\"2099-12-31T23:59:59Z\""},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(OfflineDate::Format(seconds), text);
        EXPECT_EQ(OfflineDate::Parse(text), seconds) << text;
    }
    // Text without the surrounding quotes is accepted too, here with all seven decimals.
    EXPECT_EQ(OfflineDate::Parse("2021-03-04T05:06:07.1234567Z"), 1614834367.1234567);
    // Refused in turn: no text, nothing between the quotes, a space for the T, month 13, no
    // closing Z, and a point with no digits after it.
    for (const char* bad : {"", "\"\"", "2021-03-04 05:06:07Z", "2021-13-04T05:06:07Z", "2021-03-04T05:06:07", "2021-03-04T05:06:07.Z"})
        EXPECT_EQ(OfflineDate::Parse(bad), std::nullopt) << bad;
}

TEST_F(DataMgrTest, ClearDataCacheStartsTheCharacterOverAndKeepsDiamondsAndSkills) {
    DataMgr& data = run.Start();
    data.AddGold("900");
    data.setCurStageLevel(12);
    data.AddFreeDiamond(10);
    data.SaveOnDevice();
    data.SaveOnDevice();
    data.ClearDataCache();
    EXPECT_EQ(run.prefs().GetString("_characterData"), "");
    DataMgr& again = run.Restart();
    EXPECT_EQ(again.GetCharacterData().Gold, "0");
    EXPECT_EQ(again.getCurStageLevel(), 1);
    // The 5 from the first start plus 10. The first reward is not granted again, because the skill
    // that brought it is still at level 1.
    EXPECT_EQ(again.GetTotalDiamondInt(), 15);
    EXPECT_EQ(again.GetSkillData().getSkillInfo(1001).skillLv, 1);
}

TEST_F(DataMgrTest, VibrationIsOnUntilTurnedOff) {
    DataMgr& data = run.Start();
    EXPECT_TRUE(data.getVibrate());
    data.setVibrate(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(run.prefs().GetInt("VIBRATE", -1), 0);
    EXPECT_FALSE(run.Restart().getVibrate());
}

TEST_F(DataMgrTest, AnUninitialisedServiceNeverSavesDefaultsOverThePlayersRecords) {
    run.Start().AddGold("777");
    DataMgr& data = run.Restart();
    EXPECT_EQ(data.GetCharacterData().Gold, "777");
    data.Dispose();
    run.RunSeconds(0.1);
    DataMgr::Instance();  // made, never initialised, then gone with the run
    // The instance made above has not loaded anything, so its records are still defaults. Quitting
    // normally saves, and saving here would replace the stored 777.
    run.engine().Quit();
    EXPECT_EQ(Stored("_characterData")["Gold"], "777");
}

}  // namespace
}  // namespace FrameWork

namespace FrameWork {
namespace {

// Keys in the save are the member names exactly as spelled, tripled letters included, so renaming
// a member would break the match with existing saves.
TEST(CharacterRecordTest, ItemsAndEquipmentKeepTheSavedShape) {
    CharacterData data;
    ItemModel item;
    item.Id = 4;
    item.Name = "Shard";
    item.CurrrentShard = 2;
    data._itemList.push_back(item);
    EquipModel worn;
    worn.ConfigId = 9;
    worn.Name = "Belt";
    worn.currrentLv = 150;
    data._equipList.push_back(worn);
    // Moves the entry with ConfigId 9 from the equip list to the equipped list, so it is not held
    // in both.
    data.SetIsEquiped(9, true);
    ASSERT_EQ(data.EquipedList().size(), 1u);
    EXPECT_TRUE(data.EquipList().empty());

    // ordered_json keeps members in the order they were written; plain json would sort them by
    // name and the texts below would differ.
    const nlohmann::ordered_json saved = data;
    EXPECT_EQ(saved["_itemList"].dump(), R"([{"Id":4,"Name":"Shard","CurrrentShard":2}])");
    EXPECT_EQ(saved["_equipedList"].dump(), R"([{"ConfigId":9,"Name":"Belt","currrentLv":150}])");

    nlohmann::ordered_json text = saved;
    // A key the record does not know must be ignored on loading, not refused.
    text["Unknown"] = 1;
    text.erase("CurStageLevel");
    CharacterData loaded = text.get<CharacterData>();
    EXPECT_EQ(loaded.CurStageLevel, 1) << "a missing member keeps its default";
    // The saved text above still holds 150. The accessor is called before the field is looked at,
    // because that read is what brings the level down to 99.
    EXPECT_EQ(loaded._equipedList[0].CurrrentLv(), 99) << "reading clamps";
    EXPECT_EQ(loaded._equipedList[0].currrentLv, 99) << "and stores the clamped level";
}

}  // namespace
}  // namespace FrameWork
