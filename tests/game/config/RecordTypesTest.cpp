/*
 * Holds the expected columns of each record type in one list and checks the records and the table
 * registry against it. For each entry, CheckRecord compares the declared schema, fills a row with
 * distinct cells, reads it through ConfigMgr::DicToObject and compares each member. The second
 * test checks that ConfigRecordTables lists exactly the entries that name a table, with the same
 * columns in the same order. A column added to a record must therefore be added here at the same
 * position.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/config/ADMultipleItemInfo.h"
#include "game/config/AbilityExInfo.h"
#include "game/config/AbilityInfo.h"
#include "game/config/AbilityNameInfo.h"
#include "game/config/ActionConfigInfo.h"
#include "game/config/ActionLinkInfo.h"
#include "game/config/BuffInfo.h"
#include "game/config/ChapterInfo.h"
#include "game/config/ComboSkillInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigRecordTables.h"
#include "game/config/ConfigSettingsInfo.h"
#include "game/config/EquipInfo.h"
#include "game/config/EquipSkillInfo.h"
#include "game/config/GlobalInfo.h"
#include "game/config/GroupInfo.h"
#include "game/config/HeroInfo.h"
#include "game/config/ItemInfo.h"
#include "game/config/LanguageInfo.h"
#include "game/config/MissileInfo.h"
#include "game/config/MissionInfo.h"
#include "game/config/MonsterInfo.h"
#include "game/config/MonsterResInfo.h"
#include "game/config/PlayLvInfo.h"
#include "game/config/RankInfo.h"
#include "game/config/ResourcesInfo.h"
#include "game/config/RewardGroupInfo.h"
#include "game/config/ShopInfo.h"
#include "game/config/SigninInfo.h"
#include "game/config/SkillGroupInfo.h"
#include "game/config/SkillInfo.h"
#include "game/config/StageInfo.h"
#include "game/config/SystemIDInfo.h"
#include "game/config/UnitInfo.h"

namespace {

using FrameWork::ConfigMgr;
using FrameWork::ConfigRecordTables;
using FrameWork::ConfigRow;

// The defaulted comparison lets whole column lists be compared in one expectation, covering name,
// type and order.
struct Column {
    std::string name;
    bool integer;
    bool operator==(const Column&) const = default;
};

// "#Id Name" -> Id an integer column, Name a text column.
std::vector<Column> ParseColumns(std::string_view text) {
    std::vector<Column> columns;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        // A word read by the stream has at least one character, so front() is valid.
        bool integer = word.front() == '#';
        columns.push_back({integer ? word.substr(1) : word, integer});
    }
    return columns;
}

// Distinct cells per column: integers with blanks around them (some negative), text with blanks
// and a quote that must survive as written.
std::string IntCell(size_t i) { return " " + std::to_string(i % 2 ? -11 * int(i) : 11 * int(i) + 3) + " "; }
// The value that IntCell writes for the same index; the two formulas must change together. Indexes
// 0 to 3 give 3, -11, 25 and -33, so no two columns share a value and a mix-up shows.
int32_t IntValue(size_t i) { return i % 2 ? -11 * int32_t(i) : 11 * int32_t(i) + 3; }
// The index makes each text unique. The outer blanks and the lone quote would be lost if reading
// trimmed or unquoted the cell.
std::string TextCell(size_t i) { return " \"text " + std::to_string(i) + " "; }

// Byte distance of a member from the start of its record. The schema holds pointers to members of
// two types, int32_t and string, which cannot be compared with each other, so their positions are
// compared instead.
template <class T>
ptrdiff_t OffsetOf(const T& record, const typename FrameWork::RecordFields<T>::Member& member) {
    auto at = [](const auto& x) { return reinterpret_cast<const char*>(&x); };
    return std::visit([&](auto m) { return at(record.*m) - at(record); }, member);
}

// Runs all checks for one record type. The names, types and order come from the expected list, and
// the members are reached through the schema's own pointers.
template <class T>
void CheckRecord(const std::vector<Column>& expected) {
    std::vector<std::string> names;
    for (const Column& c : expected) names.push_back(c.name);
    EXPECT_EQ(std::vector<std::string>(T::Columns().begin(), T::Columns().end()), names);

    const auto& fields = T::Schema().Ordered();
    // Asserted because the loops below index both lists together. A failure leaves only this
    // function, so the remaining record types are still checked.
    ASSERT_EQ(fields.size(), expected.size());
    const T blank{};
    ConfigRow row;
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(std::holds_alternative<int32_t T::*>(fields[i].member), expected[i].integer);
        // Members in column order catch a column bound to another column's member.
        if (i > 0) {
            // Reading the row back cannot reveal two swapped bindings of the same type, because
            // the cell is written and read through the same pointer. Offsets can: members are laid
            // out in declaration order, so each column's member must lie after the previous one.
            EXPECT_LT(OffsetOf(blank, fields[i - 1].member), OffsetOf(blank, fields[i].member));
        }
        // Integer cells carry blanks on both sides, such as " 25 " for index 2, so the read also
        // shows that they are accepted there.
        row.try_emplace(expected[i].name, expected[i].integer ? IntCell(i) : TextCell(i));
    }

    const T record = ConfigMgr::DicToObject<T>(row);
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // Here m points to the stored member pointer, so one star fetches that pointer and the
        // other applies it to the record.
        if (auto m = std::get_if<int32_t T::*>(&fields[i].member)) {
            EXPECT_EQ(record.**m, IntValue(i));
        } else {
            EXPECT_EQ(record.*std::get<std::string T::*>(fields[i].member), TextCell(i));
        }
    }

    // The row was accepted just before, so this extra column is the only possible cause of the
    // exception.
    row.try_emplace("Unlisted", "1");
    EXPECT_THROW(ConfigMgr::DicToObject<T>(row), std::out_of_range);
}

// One record type with its type parameter hidden behind check, so that all types fit in one list.
// The two views refer to string literals, which outlive the list.
struct RecordCase {
    std::string_view table;  // empty for the records that no table fills
    std::string_view text;
    std::vector<Column> columns;
    std::function<void(const std::vector<Column>&)> check;
};

// Takes the column text once and stores it twice: as written, for failure traces, and parsed, for
// the checks.
template <class T>
RecordCase Case(std::string_view table, std::string_view columns) {
    return {table, columns, ParseColumns(columns), &CheckRecord<T>};
}

// Every record type with its columns in declared order; "#" marks an integer column.
const std::vector<RecordCase> kRecords = {
    Case<AbilityInfo>("Ability", "#Id Icon #BaseCost #CostUnit #BaseAtk #AtkUnit #LearnTime #NeedStage #ActionLink"),
    Case<AbilityExInfo>("AbilityEx", "#LvStart #LvEnd #Cost #BaseVal #ExVal #Reward"),
    Case<ActionConfigInfo>("ActionConfig",
                           "Id #ActGroup #ActType #HitFrame #RecruitFrame #Pause #TotalFrame EffectName"),
    Case<ActionLinkInfo>("ActionLink", "#Id #ActGroup ActList"),
    Case<ADMultipleItemInfo>("ADMultipleItem", "#ID Name Decs #Multiple #Time Icon"),
    Case<BuffInfo>("Buff", "#Id Name #Icon BuffSpell TextureId #AttSource AttSourceID #EffectValPer EffectType "
                      "#EffectVal #Duration #Rate #IsGood #OverlayType #ReflashType #MorphyId"),
    Case<ChapterInfo>("Chapter", "#Id Name Icon BGId #StageStartId #StageCount"),
    Case<EquipInfo>("Equip", "#Id EquipName #EquipType #Quality IconId SourceID BaseVal #LvMax LvUpVal RndVal "
                      "SuccessRate #LvUpPer LvUpGold LvUpChip AdditionalId #ActionID"),
    Case<HeroInfo>("Hero", "#Id Name Honor #Gender #AvatarType #Health #Attack #Defense #MoveSpeed #AtkId #AtkRange "
                      "ChargeId #Skill1Id #Skill2Id #StartSkill #DeadSkill Prefab #Radius #BarPos #Scale"),
    Case<MissileInfo>("Missile", "#Id MissilePrefab Warning HitEffect #FlySpeed #Delay #LifeTime #Time #StartPos "
                      "#FindSpeed"),
    Case<MonsterInfo>("Monster", "#Lv #HpUnit #Scale #Health"),
    Case<MonsterResInfo>("MonsterRes", "#ID Prefab #BrokeType #BarPos #BarRot EffectBroke EffectDead #DeadTime"),
    Case<ShopInfo>("Shop", "#ShopId #Type Name Icon Decs #Price #Time ItemID"),
    Case<SigninInfo>("Signin", "#Id Name Decs #MissionType Reward #AdPower #Fmission Icon_min Icon_max"),
    Case<SkillInfo>("Skill", "#Id Name #Ascription Des #Lv #SkillType #Trigger #TriggerNum #IsNormalAtk #SkillChange "
                      "#UseRule #TriggerProb #IsHit #TargSelect #StartCD #SkillCD #AtkRangeType #TargetType "
                      "#AtkRange #DamRange #Distance #Missile #Multiple #MultDelay #Buff1Id #Skill_Ref "
                      "SpellEffect SkillIcon SkillImage #ActionId #Shake"),
    Case<UnitInfo>("Unit", "#UnitID Abbreviation"),
    Case<AbilityNameInfo>("AbilityName", "#Id Name"),
    Case<ConfigSettingsInfo>("ConfigSettings", "#Id ConfigName"),
    Case<GlobalInfo>("Global", "name value"),
    Case<ComboSkillInfo>("", "#Id Name Desc IconId #UnlockID NeedItem #SkillID"),
    Case<EquipSkillInfo>("", "#Id EquipSkillDecs #SkillGroup #Weight SkillVal #BaseSkill SkillUpLv #SkillUpVal"),
    Case<GroupInfo>("", "#Id Name #Interval MosterId"),
    Case<ItemInfo>("", "#Id #ItemType ItemName #Quality #CostChip #Price IconId Desc Tips Content UpgradeDesc "
                      "UpgradeTips"),
    Case<LanguageInfo>("", "#Id name value"),
    Case<MissionInfo>("", "#Id Name Decs #MissionType #Fmission MissionTime #OpenChapter Reward ExReward #Chance "
                      "#AdPower"),
    Case<PlayLvInfo>("", "#Id #Exp #Vitality #LvUpExVit"),
    Case<RankInfo>("", "#Id Name #explain reward ExtraReward1 ExtraReward2"),
    Case<ResourcesInfo>("", "#ID Name"),
    Case<RewardGroupInfo>("", "#Id RewardInfo"),
    Case<SkillGroupInfo>("", "#Id Name #Lv1chapter #Lv2chapter #Lv3chapter"),
    Case<StageInfo>("", "#Id #GroupLv #Reward #GoldReward #Exp GroupId"),
    Case<SystemIDInfo>("", "#Id Name #OpenCondition"),
};

TEST(ConfigRecords, EachReadsARowOfItsFullColumnSetAndRejectsAColumnItLacks) {
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(std::string(c.table) + ": " + std::string(c.text));
        // The failure trace names the table and its columns, since check itself does not tell
        // which record type it runs.
        c.check(c.columns);
    }
}

TEST(ConfigRecordTables, ListsEveryTableReadIntoARecordWithItsColumnsInOrder) {
    size_t tables = 0;
    for (const RecordCase& c : kRecords) {
        // Records without a table have no entry to look up and must not add to the count compared
        // at the end.
        if (c.table.empty()) continue;
        ++tables;
        SCOPED_TRACE(c.table);
        const ConfigRecordTables::Table* table = ConfigRecordTables::Find(c.table);
        // Stops the test at a missing table, because the entry is dereferenced below.
        ASSERT_NE(table, nullptr);
        std::vector<Column> columns;
        // Copies the registry's columns into the test's own type so that both lists can be
        // compared as a whole.
        for (const auto& column : table->columns) columns.push_back({std::string(column.name), column.integer});
        EXPECT_EQ(columns, c.columns);
    }
    // Each named table was found above, so equal counts mean that the registry holds no table
    // absent from this list.
    EXPECT_EQ(ConfigRecordTables::All().size(), tables);
    // A name that is not in the registry gives null, not an exception.
    EXPECT_EQ(ConfigRecordTables::Find("UISettings"), nullptr);
}

}  // namespace
