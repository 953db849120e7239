/*
 * Holds the direct JSON writers used for saves to the text that nlohmann's ordered_json dumps, and
 * whole records to pinned texts. JsonObjectText is tested by itself, SavedText on full records,
 * and SavedIdMap::Text on a map that changes between calls while it keeps text from earlier ones.
 * The comparisons are between exact strings, so member order, escapes and number format count as
 * much as the values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/AccountData.h"
#include "game/data/CharacterData.h"
#include "game/data/JsonObjectText.h"
#include "game/data/MySkillInfo.h"
#include "game/data/SavedIdMap.h"
#include "game/data/ShopItemInfo.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(JsonObjectTextTest, WritesWhatTheLibraryDumps) {
    // Quotes, backslashes and control characters have to be escaped, while UTF-8 text and the DEL
    // byte pass through unchanged.
    const std::string strings[] = {"", "plain text 123", "\"2026-12-23T05:26:40Z\"", "back\\slash", "line\nbreak",
                                   "tab\tand\x01", "Zo\xc3\xab \xe2\x9c\x93", "del\x7f"};
    for (const std::string& value : strings) {
        // The extra parentheses stop the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_EQ(JsonObjectText().String("k", value).Finish(), (Json{{"k", value}}.dump())) << value;
    }
    // The lowest int64_t has no positive counterpart, so a writer that negates before printing
    // digits would overflow on it.
    for (const int64_t value : {int64_t{0}, int64_t{-1}, int64_t{1000}, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(JsonObjectText().Int("k", value).Finish(), (Json{{"k", value}}.dump())) << value;
    }
    EXPECT_EQ(JsonObjectText().Array("a", std::vector<int32_t>{}).Int("b", 2).Array("c", std::vector<int32_t>{3, -4}).Finish(),
              R"({"a":[],"b":2,"c":[3,-4]})");
    // The byte 0xff cannot occur in UTF-8, so the writer has to throw instead of producing text
    // that a parser would refuse.
    EXPECT_THROW(JsonObjectText().String("k", "bad \xff byte"), Json::type_error) << "as dump() refuses it";
}

// Pinned texts: saves written by earlier versions must read the same and be written alike.
TEST(SavedTextTest, RecordsKeepTheirSavedText) {
    CharacterData character;
    character.Gold = "4488";
    character.CurStageLevel = 12;
    character.OfflineRecord = "\"2026-12-23T05:26:40Z\"";
    character.CombatSkills = {3, 1};
    ItemModel item;
    item.Id = 4;
    item.Name = "Shard";
    character._itemList.push_back(item);
    // Members not set above appear with their defaults. Keys are pinned as they are spelled, since
    // a renamed one would no longer match the saves already written.
    EXPECT_EQ(SavedText(character),
              R"({"Id":0,"NickName":"","HeadImage":{"instanceID":0},"Level":1,"WatchVideoTime":0,"Gold":"4488",)"
              R"("CurSelectedChapterID":1001,"CurStageLevel":12,"OfflineMinite":0,"OfflineHour":0,"OfflineSecond":0,)"
              R"("OfflineRecord":"\"2026-12-23T05:26:40Z\"","CombatSkills":[3,1],"CombatSkillPicks":0,)"
              R"("_equipedList":[],"_equipList":[],"_itemList":[{"Id":4,"Name":"Shard","CurrrentShard":0}]})");
    // The tree and the direct text are two routes to the same record, and a member added to one of
    // them alone shows here.
    EXPECT_EQ(Json(character).dump(), SavedText(character));

    AccountData account;
    account.OpenId = "o\"1";
    account.FreeDiamond = 5;
    EXPECT_EQ(SavedText(account), R"({"Account":"","OpenId":"o\"1","PayedDiamond":0,"FreeDiamond":5})");
}

// The map's text as a tree dumps it, to hold the kept texts to.
template <class V>
std::string TreeText(const char* member, const IdOrderedMap<V>& map) {
    // Starting from an object makes an empty map print as {}, where a default Json would print
    // null.
    Json records = Json::object();
    for (const auto& [id, record] : map) records[std::to_string(id)] = record;
    return Json{{member, std::move(records)}}.dump();
}

// Each step changes the map the way play does; a record whose kept text was not dropped shows here.
TEST(SavedIdMapTest, TextFollowsEveryChangeOfTheMap) {
    IdOrderedMap<MySkillInfo> skills;
    // One writer serves all the steps, so text kept from the last call is there when the next
    // change comes.
    SavedIdMap::Text<MySkillInfo> text("SkillDic");
    const auto record = [](int32_t lv, float atk) {
        MySkillInfo info;
        info.skillLv = lv;
        info.curAtk = atk;
        return info;
    };
    // Changes through Find reach the record without telling the writer. 0 and -0 are equal under
    // == but print differently, so comparing values that way would keep stale text. The erase and
    // clear steps show that a removed record's text is not written again.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"empty", [] {}},
        {"three added", [&] { for (int32_t id : {1001, 1002, 1003}) skills.Put(id, record(1, 0.5f)); }},
        {"the middle one levels", [&] { skills.Find(1002)->skillLv = 2; }},
        {"an attack turns to -0", [&] { skills.Find(1003)->curAtk = -0.0f; }},
        {"back to 0", [&] { skills.Find(1003)->curAtk = 0.0f; }},
        {"a cost changes", [&] { skills.Find(1001)->nextLvUpCost = 53.5f; }},
        {"the first erased", [&] { skills.Erase(1001); }},
        {"one added at the end", [&] { skills.Put(1004, record(7, 1e30f)); }},
        {"replaced in place", [&] { skills.Put(1002, record(9, 2.25f)); }},
        {"all erased", [&] { skills.Clear(); }},
        {"one again", [&] { skills.Put(1001, record(1, 1.0f)); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(text(skills), TreeText("SkillDic", skills)) << what;
    }

    IdOrderedMap<ShopItemInfo> boosts;
    SavedIdMap::Text<ShopItemInfo> shopText("ShopDic");
    boosts.Put(101, ShopItemInfo{});
    EXPECT_EQ(shopText(boosts), TreeText("ShopDic", boosts));
    // The same change in place for the second record type, after its text was already kept once.
    boosts.Find(101)->COUNTDOWN_TIME = 600;
    EXPECT_EQ(shopText(boosts), TreeText("ShopDic", boosts));
}

}  // namespace
